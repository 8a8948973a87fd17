// A drawn string with its font size, colour and alignment. Labels do not take
// pointers unless told to, so they never shadow the button under them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ComponentBase.hpp"
#include "platform/ui/Graphic.hpp"

namespace Brackwell::Platform {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

inline constexpr std::array<std::string_view, 9> TextAlignmentNames{
    "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};
std::string_view ToString(TextAlignment alignment);
// Null when the name is not one of TextAlignmentNames.
std::optional<TextAlignment> ParseTextAlignment(std::string_view name);

class Text : public ComponentBase<Text, Graphic> {
public:
    Text() : ComponentBase<Text, Graphic>(false) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::Center;
};

} // namespace Brackwell::Platform
