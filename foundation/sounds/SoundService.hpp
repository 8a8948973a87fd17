// The bound sound service: the base service plus the playlist of ids that
// game code asks for.
#pragma once

#include "foundation/sounds/PlaylistData.hpp"
#include "foundation/sounds/SoundServiceBase.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Sounds {

class SoundService : public SoundServiceBase {
public:
    DOCKMERE_INJECT(SoundService, PlaylistData, SoundsData, SoundServiceParams, std::shared_ptr<Prefs::IPrefsService>)
    SoundService(PlaylistData playlist, SoundsData sounds, SoundServiceParams params,
                 std::shared_ptr<Prefs::IPrefsService> prefs, Platform::Random& random = Platform::Random::Shared())
        : SoundServiceBase(std::move(sounds), std::move(params), std::move(prefs), random),
          _playlist(std::move(playlist)) {}

    const PlaylistData& Playlist() const { return _playlist; }

private:
    PlaylistData _playlist;
};

} // namespace Brackwell::Utils::Sounds
