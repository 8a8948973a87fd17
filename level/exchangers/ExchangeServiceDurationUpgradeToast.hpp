// The toast over a service counter that shows the new service time after the
// player's service-duration upgrade: the label takes the duration in seconds
// through the label format, then the animation plays.
// Content: "Animation" (ToastAnimation), "Label" (Text), both {"ref": ...}
// and required; "LabelFormat" (default "{0:F1}s"; must take a float).
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Text.hpp"
#include "shell/ui/ToastAnimation.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Level {

class ExchangeServiceDurationUpgradeToast : public Platform::ComponentBase<ExchangeServiceDurationUpgradeToast> {
public:
    static constexpr const char* DefaultLabelFormat = "{0:F1}s";

    void Show(float duration);

    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    Platform::Handle<Ui::ToastAnimation> _animation;
    Platform::Handle<Platform::Text> _label;
    std::string _labelFormat = DefaultLabelFormat;
};

} // namespace Brackwell::Dockmere::Level
