// A pooled world-space toast that floats a short text up and fades it.
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Text.hpp"
#include "shell/ui/gameplay/TweenToastAnimation.hpp"

namespace Brackwell::Platform {
class CloneContext;
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Ui {

class TextToast : public Platform::ComponentBase<TextToast> {
public:
    void SetParts(Platform::Handle<Platform::Text> label, Platform::Handle<TweenToastAnimation> animation);

    void SetText(std::string text);
    void Show();

    void ReadFields(Platform::FieldReader& reader);
    void RemapHandles(Platform::CloneContext& context) override;

private:
    Platform::Handle<Platform::Text> _label;
    Platform::Handle<TweenToastAnimation> _animation;
};

} // namespace Brackwell::Dockmere::Ui
