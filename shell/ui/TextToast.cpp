#include "shell/ui/TextToast.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, TextToast, "TextToast");

void TextToast::SetParts(Handle<Text> label, Handle<TweenToastAnimation> animation) {
    _label = std::move(label);
    _animation = std::move(animation);
}

void TextToast::SetText(std::string text) {
    if (Text* label = _label.Get()) label->SetText(std::move(text));
}

void TextToast::Show() {
    if (auto* animation = _animation.Get()) animation->Show();
}

void TextToast::ReadFields(FieldReader& reader) { reader.Field("_label", _label).Field("_animation", _animation); }

void TextToast::RemapHandles(CloneContext& context) {
    context.RemapInPlace(_label);
    context.RemapInPlace(_animation);
}

} // namespace Brackwell::Dockmere::Ui
