// The sound ids that game code itself asks for.
#pragma once

#include <memory>

#include "foundation/sounds/SoundId.hpp"

namespace Brackwell::Utils::Sounds {

struct PlaylistData {
    // The level's music, started by the gameplay start-up.
    std::shared_ptr<SoundId> Level;
    std::shared_ptr<SoundId> CashIncome;
    std::shared_ptr<SoundId> Unlock;
    std::shared_ptr<SoundId> StackPush;
    std::shared_ptr<SoundId> StackPop;
    std::shared_ptr<SoundId> LaunchButtonAppear;
};

} // namespace Brackwell::Utils::Sounds
