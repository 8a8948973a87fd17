/*
 * Formats a duration into a label and then starts the animation. The format string comes from
 * content and is tried out in CheckFields, so one that cannot take a float is reported under its
 * field path.
 */
#include "level/exchangers/ExchangeServiceDurationUpgradeToast.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ExchangeServiceDurationUpgradeToast, "ExchangeServiceDurationUpgradeToast");

template <class V>
void ExchangeServiceDurationUpgradeToast::Fields(V& v) {
    v.Required("Animation", _animation).Required("Label", _label).Field("LabelFormat", _labelFormat);
}

DOCKMERE_FIELDS(ExchangeServiceDurationUpgradeToast);

void ExchangeServiceDurationUpgradeToast::CheckFields(FieldReader& reader) const {
    // The sample is a float because Show passes one; the default format turns 1.5 into "1.5s".
    try {
        (void)CompositeFormat::Format(_labelFormat, 1.5f);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("LabelFormat"), "'" + _labelFormat + "' cannot show a duration: " + e.what());
    }
}

// The text is set first, so the animation starts with the new duration already in place.
void ExchangeServiceDurationUpgradeToast::Show(float duration) {
    if (Text* label = _label.Get()) label->SetText(CompositeFormat::Format(_labelFormat, duration));
    if (auto* animation = _animation.Get()) animation->Show();
}

} // namespace Brackwell::Dockmere::Level
