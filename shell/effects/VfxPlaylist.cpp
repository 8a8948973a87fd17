#include "shell/effects/VfxPlaylist.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(Component, VfxPlaylist, "VfxPlaylist");

void VfxPlaylist::ReadFields(Platform::FieldReader& reader) {
    reader.Field("UpgradeBoatPuff", UpgradeBoatPuff, Platform::FieldRule::Required())
        .Field("PlayerStackAddItemPuff", PlayerStackAddItemPuff, Platform::FieldRule::Required());
}

} // namespace Brackwell::Brinewisp::Vfx
