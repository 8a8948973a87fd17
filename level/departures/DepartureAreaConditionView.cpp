/*
 * Formats a condition's two values into one text and writes it to the row's label and, with the
 * title in front, to the world label. The text and the title are both stored, so either can change
 * first and the world label is rebuilt from the pair.
 */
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
    ShowOnWorldLabel();
}

void DepartureAreaConditionView::SetTitle(std::string title) {
    _title = std::move(title);
    ShowOnWorldLabel();
}

void DepartureAreaConditionView::ShowOnWorldLabel() {
    // With the title "Fish" and values 3 and 5, the default format gives "Fish 3/5" here, while
    // the plain label shows "3/5".
    if (WorldLabel* label = _worldLabel.Get()) label->SetText(_title.empty() ? _shownText : _title + " " + _shownText);
}

template <class V>
void DepartureAreaConditionView::Fields(V& v) {
    v.Field("Label", _label).Field("LabelFormat", _labelFormat).Field("WorldLabel", _worldLabel).Field("Title", _title);
}

// A trial run with two zeros reports a broken format against its field, before SetState has to use
// it.
void DepartureAreaConditionView::CheckFields(FieldReader& reader) const {
    try {
        (void)CompositeFormat::Format(_labelFormat, 0, 0);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("LabelFormat"), "'" + _labelFormat + "' cannot show a condition: " + e.what());
    }
}

DOCKMERE_FIELDS(DepartureAreaConditionView);

} // namespace Brackwell::Dockmere::Level::Departures
