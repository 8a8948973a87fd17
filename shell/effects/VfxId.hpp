// The id asset naming one pooled effect (content kind "VfxId"). Ids compare
// by GUID; the asset's name is what content refers to it by.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/ScriptableId.hpp"
#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Brinewisp::Vfx {

class VfxId : public Platform::IdAsset, public Utils::Persistence::ScriptableId {
public:
    VfxId(std::string name, std::string kind, const Platform::Guid& guid);
    // An asset of the content kind, for code and tests.
    static std::shared_ptr<const VfxId> Create(std::string name, const Platform::Guid& guid);

    using Utils::Persistence::ScriptableId::ToString;
};

using VfxIdRef = std::shared_ptr<const VfxId>;

} // namespace Brackwell::Brinewisp::Vfx
