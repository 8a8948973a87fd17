// A place that spawns world objects: its ids to choose from (content field
// "ObjectIds") and its own pose, where each new object appears. It spawns
// only while CanGenerate, which is false unless a derived generator says so.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/WorldObjectId.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class TId>
    requires std::is_base_of_v<WorldObjectId, TId>
class WorldObjectsGenerator : public Platform::Component {
public:
    using IdRef = std::shared_ptr<const TId>;

    const std::vector<IdRef>& ObjectIds() const { return _objectIds; }
    void SetObjectIds(std::vector<IdRef> ids) { _objectIds = std::move(ids); }

    virtual bool CanGenerate() const { return false; }

    template <class V>
    void Fields(V& v) {
        v.Field("ObjectIds", _objectIds, Platform::FieldRule::Required());
    }
    void CheckFields(Platform::FieldReader& reader) const {
        if (_objectIds.empty()) reader.Fail(reader.FieldPath("ObjectIds"), "names no id to generate");
    }

private:
    std::vector<IdRef> _objectIds;
};

} // namespace Brackwell::Dockmere::Gameplay::World
