// Sound requests of the departure cycle that never end it: a sound the sound
// list does not hold (or a service that is not there) is reported once as a
// warning and skipped, so a missing clip cannot stop a flight or a reward.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "foundation/sounds/SoundId.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureSounds {
public:
    // True when the sound was requested.
    static bool TryPlay(Utils::Sounds::SoundService* service, const Utils::Sounds::SoundId* id, std::string_view what) {
        if (!service || !id) {
            Platform::Log::Warning("[DepartureSounds] No sound for " + std::string(what));
            return false;
        }
        if (!service->SourceOf(*id)) {
            Platform::Log::Warning("[DepartureSounds] The sound list has no sound " + std::string(id->Name()) + " for " +
                                   std::string(what));
            return false;
        }
        try {
            service->RequestSoundPlay(*id);
        } catch (const std::exception& error) {
            Platform::Log::Warning("[DepartureSounds] " + std::string(what) + ": " + error.what());
            return false;
        }
        return true;
    }
};

} // namespace Brackwell::Dockmere::Level::Departures
