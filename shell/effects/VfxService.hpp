// The game's effects service: the pooled effects plus the playlist of the
// effects it plays by name.
#pragma once

#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/effects/VfxPlaylist.hpp"
#include "shell/effects/VfxServiceBase.hpp"

namespace Brackwell::Brinewisp::Vfx {

class VfxService final : public VfxServiceBase {
public:
    DOCKMERE_INJECT(VfxService, Platform::Handle<VfxPlaylist>, Platform::Handle<VfxPool>)
    VfxService(Platform::Handle<VfxPlaylist> playlist, Platform::Handle<VfxPool> pool)
        : VfxServiceBase(std::move(pool)), _playlist(std::move(playlist)) {}

    // Null once the playlist's object is gone.
    VfxPlaylist* Playlist() const { return _playlist.Get(); }

private:
    Platform::Handle<VfxPlaylist> _playlist;
};

} // namespace Brackwell::Brinewisp::Vfx
