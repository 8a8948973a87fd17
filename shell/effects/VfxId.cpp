/*
 * Builds effect ids, handing the GUID both to the asset base's constructor and to SetGuid, and
 * registers the content kind that Create also gives ids made in code.
 */
#include "shell/effects/VfxId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(IdKind, VfxId, "VfxId");

VfxId::VfxId(std::string name, std::string kind, const Platform::Guid& guid)
    : IdAsset(std::move(name), std::move(kind), guid) {
    SetGuid(guid);
}

std::shared_ptr<const VfxId> VfxId::Create(std::string name, const Platform::Guid& guid) {
    return std::make_shared<VfxId>(std::move(name), "VfxId", guid);
}

} // namespace Brackwell::Brinewisp::Vfx
