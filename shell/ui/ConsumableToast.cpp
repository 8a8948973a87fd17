/*
 * Fills in and plays a toast. The icon and the amount have to be set before Show, which starts the
 * animation and leaves the contents alone; a reused toast therefore keeps its former contents
 * until they are set again. The icon, the label and the animation may each be missing, and the
 * matching call then does nothing.
 */
#include "shell/ui/ConsumableToast.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ConsumableToast, "ConsumableToast");

void ConsumableToast::SetIconSprite(const std::string& sprite) {
    if (Image* icon = _iconImage.Get()) icon->SetSprite(sprite);
}

void ConsumableToast::SetAmount(int amount) {
    // The plus in the default format is literal text, so it is written whatever the sign of the
    // amount.
    if (Text* label = _label.Get())
        label->SetText(CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _labelFormat, amount));
}

void ConsumableToast::Show() {
    if (auto* animation = _animation.Get()) animation->Show();
}

template <class V>
void ConsumableToast::Fields(V& v) {
    v.Field("IconImage", _iconImage)
        .Field("Label", _label)
        .Field("LabelFormat", _labelFormat)
        .Field("Animation", _animation);
}

void ConsumableToast::CheckFields(Platform::FieldReader& reader) const {
    // A trial run with an int, as in SetAmount, moves a format error from the first toast to the
    // load of the scene.
    try {
        (void)CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _labelFormat, 0);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("LabelFormat"), "'" + _labelFormat + "' cannot show an amount: " + e.what());
    }
}

DOCKMERE_FIELDS(ConsumableToast);

} // namespace Brackwell::Dockmere::Ui
