// The reward labels' one placeholder: "{0}" in the label's own text is
// replaced by the amount's short form, so a label never fails to format and
// braces an editor wrote elsewhere show as written.
#pragma once

#include <string>
#include <string_view>

namespace Brackwell::Dockmere::FreeReward {

inline std::string FormatRewardLabel(std::string_view pattern, std::string_view value) {
    static constexpr std::string_view Placeholder = "{0}";
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(Placeholder); at != std::string_view::npos; at = pattern.find(Placeholder, from)) {
        text.append(pattern.substr(from, at - from));
        text.append(value);
        from = at + Placeholder.size();
    }
    text.append(pattern.substr(from));
    return text;
}

} // namespace Brackwell::Dockmere::FreeReward
