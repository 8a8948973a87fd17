/*
 * Converts between source kinds and their names by searching one table, so both directions agree
 * and a new kind needs just one new row here.
 */
#include "foundation/sounds/AudioSourceType.hpp"

#include <array>
#include <utility>

namespace Brackwell::Utils::Sounds {

namespace {
constexpr std::array<std::pair<AudioSourceType, std::string_view>, 3> Names{{
    {AudioSourceType::None, "None"},
    {AudioSourceType::Music, "Music"},
    {AudioSourceType::OneShot, "OneShot"},
}};
} // namespace

std::string_view ToString(AudioSourceType type) {
    for (const auto& [kind, name] : Names) {
        if (kind == type) return name;
    }
    // Reached by a cast integer such as 3.
    return "";
}

std::optional<AudioSourceType> ParseAudioSourceType(std::string_view name) {
    for (const auto& [kind, text] : Names) {
        // The match is exact, so "music" yields nullopt.
        if (text == name) return kind;
    }
    return std::nullopt;
}

} // namespace Brackwell::Utils::Sounds
