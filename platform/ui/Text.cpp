#include "platform/ui/Text.hpp"

namespace Brackwell::Platform {

std::string_view ToString(TextAlignment alignment) {
    // Empty for a value outside the enumeration (name lookups probe such values).
    const auto index = static_cast<std::size_t>(alignment);
    return index < TextAlignmentNames.size() ? TextAlignmentNames[index] : std::string_view{};
}

std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
    for (std::size_t i = 0; i < TextAlignmentNames.size(); ++i) {
        if (TextAlignmentNames[i] == name) return static_cast<TextAlignment>(i);
    }
    return std::nullopt;
}

} // namespace Brackwell::Platform
