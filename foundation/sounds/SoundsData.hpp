// The list of sound bindings, filled from the game's data files.
#pragma once

#include <vector>

#include "foundation/sounds/SoundBinding.hpp"

namespace Brackwell::Utils::Sounds {

class SoundsData {
public:
    SoundsData() = default;
    explicit SoundsData(std::vector<SoundBinding> sounds) : _sounds(std::move(sounds)) {}

    const std::vector<SoundBinding>& Sounds() const { return _sounds; }
    // The first binding whose id has the same GUID; null when none has.
    const SoundBinding* GetSound(const SoundId& id) const;

private:
    std::vector<SoundBinding> _sounds;
};

} // namespace Brackwell::Utils::Sounds
