#include "platform/ui/Text.hpp"

namespace Brackwell::Platform {

std::string_view ToString(TextAlignment alignment) {
    return TextAlignmentNames.at(static_cast<std::size_t>(alignment));
}

std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
    for (std::size_t i = 0; i < TextAlignmentNames.size(); ++i) {
        if (TextAlignmentNames[i] == name) return static_cast<TextAlignment>(i);
    }
    return std::nullopt;
}

} // namespace Brackwell::Platform
