/*
 * Converts ease values to their text names and back by a linear search through one constant table,
 * so both directions read the same rows.
 */
#include "platform/tween/Ease.hpp"

#include <array>
#include <utility>

namespace Brackwell::Platform {

namespace {
// Holds one row for each of the 31 enumerators. The size is fixed, so a new ease needs both its
// row and a larger count; without a row it has no name and cannot be parsed.
constexpr std::array<std::pair<Ease, std::string_view>, 31> Names{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};
} // namespace

std::string_view EaseName(Ease ease) {
    for (auto& [e, name] : Names) {
        if (e == ease) return name;
    }
    // This text is not in the table, so ParseEase does not read it back.
    return "Unknown";
}

std::optional<Ease> ParseEase(std::string_view name) {
    // The match is exact and case-sensitive: "InQuad" parses, "inquad" gives nullopt.
    for (auto& [e, n] : Names) {
        if (n == name) return e;
    }
    return std::nullopt;
}

} // namespace Brackwell::Platform
