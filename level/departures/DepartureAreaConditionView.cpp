#include "level/departures/DepartureAreaConditionView.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaConditionView, "DepartureAreaConditionView");

void DepartureAreaConditionView::SetState(const DepartureConditionState& state) {
    _shownText = CompositeFormat::Format(_labelFormat, state.CurrentValue(), state.TargetValue());
    if (Text* label = _label.Get()) label->SetText(_shownText);
}

template <class V>
void DepartureAreaConditionView::Fields(V& v) {
    v.Field("Label", _label).Field("LabelFormat", _labelFormat);
}

void DepartureAreaConditionView::CheckFields(FieldReader& reader) const {
    try {
        (void)CompositeFormat::Format(_labelFormat, 0, 0);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("LabelFormat"), "'" + _labelFormat + "' cannot show a condition: " + e.what());
    }
}

DOCKMERE_FIELDS(DepartureAreaConditionView);

} // namespace Brackwell::Dockmere::Level::Departures
