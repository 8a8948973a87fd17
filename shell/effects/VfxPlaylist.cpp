/*
 * Registers the playlist component and reads its effect ids, each field being required so that a
 * playlist lacking one is refused at load.
 */
#include "shell/effects/VfxPlaylist.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(Component, VfxPlaylist, "VfxPlaylist");

template <class V>
void VfxPlaylist::Fields(V& v) {
    v.Field("UpgradeBoatPuff", UpgradeBoatPuff, Platform::FieldRule::Required())
        .Field("PlayerStackAddItemPuff", PlayerStackAddItemPuff, Platform::FieldRule::Required());
}

DOCKMERE_FIELDS(VfxPlaylist);

} // namespace Brackwell::Brinewisp::Vfx
