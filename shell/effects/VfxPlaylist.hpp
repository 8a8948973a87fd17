// The effects the game plays by name (content fields "UpgradeBoatPuff",
// "PlayerStackAddItemPuff").
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "shell/effects/VfxId.hpp"

namespace Brackwell::Brinewisp::Vfx {

class VfxPlaylist : public Platform::ComponentBase<VfxPlaylist> {
public:
    template <class V>
    void Fields(V& v);

    VfxIdRef UpgradeBoatPuff;
    VfxIdRef PlayerStackAddItemPuff;
};

} // namespace Brackwell::Brinewisp::Vfx
