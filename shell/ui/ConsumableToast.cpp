#include "shell/ui/ConsumableToast.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/CloneContext.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ConsumableToast, "ConsumableToast");

void ConsumableToast::SetParts(Handle<Image> iconImage, Handle<Text> label,
                               Handle<TweenToastAnimation> animation, std::string labelFormat) {
    _iconImage = std::move(iconImage);
    _label = std::move(label);
    _animation = std::move(animation);
    _labelFormat = std::move(labelFormat);
}

void ConsumableToast::SetIconSprite(const std::string& sprite) {
    if (Image* icon = _iconImage.Get()) icon->SetSprite(sprite);
}

void ConsumableToast::SetAmount(int amount) {
    if (Text* label = _label.Get())
        label->SetText(CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _labelFormat, amount));
}

void ConsumableToast::Show() {
    if (auto* animation = _animation.Get()) animation->Show();
}

void ConsumableToast::ReadFields(FieldReader& reader) {
    reader.Field("_iconImage", _iconImage)
        .Field("_label", _label)
        .Field("_labelFormat", _labelFormat)
        .Field("_animation", _animation);
    try {
        (void)CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _labelFormat, 0);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("_labelFormat"), "'" + _labelFormat + "' cannot show an amount: " + e.what());
    }
}

void ConsumableToast::RemapHandles(CloneContext& context) {
    context.RemapInPlace(_iconImage);
    context.RemapInPlace(_label);
    context.RemapInPlace(_animation);
}

} // namespace Brackwell::Dockmere::Ui
