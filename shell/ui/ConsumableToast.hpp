// A pooled world-space toast for an amount of a stackable product: its icon
// and the amount through the label format (default "+{0:ACR}").
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/ui/gameplay/TweenToastAnimation.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Ui {

class ConsumableToast : public Platform::ComponentBase<ConsumableToast> {
public:
    static constexpr const char* DefaultLabelFormat = "+{0:ACR}";

    void SetIconSprite(const std::string& sprite);
    void SetAmount(int amount);
    void Show();

    // The format must take an int amount.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    Platform::Handle<Platform::Image> _iconImage;
    Platform::Handle<Platform::Text> _label;
    std::string _labelFormat = DefaultLabelFormat;
    Platform::Handle<TweenToastAnimation> _animation;
};

} // namespace Brackwell::Dockmere::Ui
