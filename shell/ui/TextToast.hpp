// A pooled world-space toast that floats a short text up and fades it.
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Text.hpp"
#include "shell/ui/gameplay/TweenToastAnimation.hpp"

namespace Brackwell::Dockmere::Ui {

class TextToast : public Platform::ComponentBase<TextToast> {
public:
    void SetText(std::string text);
    void Show();

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Text> _label;
    Platform::Handle<TweenToastAnimation> _animation;
};

} // namespace Brackwell::Dockmere::Ui
