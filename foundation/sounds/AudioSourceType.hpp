// Which audio source plays a sound: one of its own, the shared music source,
// or the shared effects source as a one-shot.
#pragma once

#include <optional>
#include <string_view>

namespace Brackwell::Utils::Sounds {

enum class AudioSourceType : int { None = 0, Music = 1, OneShot = 2 };

// "None", "Music", "OneShot"; "" for a value outside the kinds.
std::string_view ToString(AudioSourceType type);
std::optional<AudioSourceType> ParseAudioSourceType(std::string_view name);

} // namespace Brackwell::Utils::Sounds
