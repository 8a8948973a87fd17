// Binds one SoundService for its scope with the game's sound list, playlist
// and source settings; the scope disposes it when it ends.
#pragma once

#include "foundation/sounds/PlaylistData.hpp"
#include "foundation/sounds/SoundServiceParams.hpp"
#include "foundation/sounds/SoundsData.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Utils::Sounds {

class SoundInstaller : public Platform::IInstaller {
public:
    SoundInstaller(SoundsData sounds, PlaylistData playlist, SoundServiceParams params)
        : _sounds(std::move(sounds)), _playlist(std::move(playlist)), _params(std::move(params)) {}

    void InstallBindings(Platform::Container& container) override;

private:
    SoundsData _sounds;
    PlaylistData _playlist;
    SoundServiceParams _params;
};

} // namespace Brackwell::Utils::Sounds
