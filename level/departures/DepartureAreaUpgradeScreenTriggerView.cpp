/*
 * Passes show and hide calls on to the zone's show/hide root and reads the view's two fields from
 * content, the root being optional and the trigger required.
 */
#include "level/departures/DepartureAreaUpgradeScreenTriggerView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DOCKMERE_REGISTER(Component, DepartureAreaUpgradeScreenTriggerView, "DepartureAreaUpgradeScreenTriggerView");

void DepartureAreaUpgradeScreenTriggerView::SetShowing(bool isShowing, bool animated) {
    // The handle is looked up on each call, so an empty one simply skips the change.
    if (auto* root = _showHideRoot.Get()) root->SetShowing(isShowing, animated);
}

template <class V>
void DepartureAreaUpgradeScreenTriggerView::Fields(V& v) {
    v.Field("ShowHideRoot", _showHideRoot).Required("Trigger", _trigger);
}

DOCKMERE_FIELDS(DepartureAreaUpgradeScreenTriggerView);

} // namespace Brackwell::Dockmere::Level::Departures
