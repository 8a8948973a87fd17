/*
 * Passes a text to the label and starts the toast's animation; a part whose handle is empty is
 * skipped, so a toast without a label still animates.
 */
#include "shell/ui/TextToast.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, TextToast, "TextToast");

void TextToast::SetText(std::string text) {
    if (Text* label = _label.Get()) label->SetText(std::move(text));
}

void TextToast::Show() {
    if (auto* animation = _animation.Get()) animation->Show();
}

template <class V>
void TextToast::Fields(V& v) { v.Field("Label", _label).Field("Animation", _animation); }

DOCKMERE_FIELDS(TextToast);

} // namespace Brackwell::Dockmere::Ui
