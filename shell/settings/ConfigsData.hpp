// The list of keyed configs: a level object, character kind or generator
// finds its tuning under its own id. The first entry with the id wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/ScriptableId.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/TypeName.hpp"
#include "platform/scene_io/DataAsset.hpp"
#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Configs {

class ConfigsData : public Platform::DataAsset {
public:
    ConfigsData() = default;
    explicit ConfigsData(std::vector<std::shared_ptr<const ConfigBase>> configs);

    // InvalidOperation when no config has the id; InvalidCast when the first
    // config with the id is not a T.
    template <class T>
    std::shared_ptr<const T> Get(const ::Brackwell::Utils::Persistence::ScriptableId& id) const {
        const auto& found = Find(id);
        auto typed = std::dynamic_pointer_cast<const T>(found);
        if (!typed) {
            throw Platform::InvalidCast("The config of id " + id.ToString() + " is a " +
                                        Platform::ShortTypeName(typeid(*found)) + ", not a " +
                                        Platform::ShortTypeName<T>());
        }
        return typed;
    }

    const std::vector<std::shared_ptr<const ConfigBase>>& Configs() const { return _configs; }

    // Entries are required; a null entry stops the load.
    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    const std::shared_ptr<const ConfigBase>& Find(const ::Brackwell::Utils::Persistence::ScriptableId& id) const;

    std::vector<std::shared_ptr<const ConfigBase>> _configs;
};

} // namespace Brackwell::Dockmere::Configs
