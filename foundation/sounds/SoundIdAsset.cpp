/*
 * Registers the sound id kind and gives both base classes the same name and GUID, moving name only
 * at its last use.
 */
#include "foundation/sounds/SoundIdAsset.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Utils::Sounds {

DOCKMERE_REGISTER(IdKind, SoundIdAsset, SoundIdAsset::KindName);

SoundIdAsset::SoundIdAsset(std::string name, std::string kind, Platform::Guid guid)
    : Platform::IdAsset(name, std::move(kind), guid) {
    SetName(std::move(name));
    SetGuid(guid);
}

} // namespace Brackwell::Utils::Sounds
