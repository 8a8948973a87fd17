/*
 * Passes calls on to the pad's three scene references and holds no state of its own. Each call
 * looks its handle up again; when the target is gone, setters do nothing and queries answer 0 or
 * false, so callers need no check.
 */
#include "level/departures/DepartureButton.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureButton, "DepartureButton");

void DepartureButton::SetFillAmount(float amount) {
    if (auto* fill = _buttonFill.Get()) fill->SetFillAmount(amount);
}

float DepartureButton::FillAmount() const {
    const auto* fill = _buttonFill.Get();
    return fill ? fill->FillAmount() : 0.0f;
}

// A missing trigger counts as nobody standing there, so the presenter drains the pad instead of
// filling it.
bool DepartureButton::HasTriggeringCharacter() const {
    const auto* trigger = _characterTrigger.Get();
    return trigger && trigger->HasEnteredObjects();
}

void DepartureButton::SetShowing(bool isShowing, bool animated) {
    if (auto* root = _showHideRoot.Get()) root->SetShowing(isShowing, animated);
}

template <class V>
void DepartureButton::Fields(V& v) {
    v.Required("ButtonFill", _buttonFill)
        .Required("CharacterTrigger", _characterTrigger)
        .Required("ShowHideRoot", _showHideRoot);
}

DOCKMERE_FIELDS(DepartureButton);

} // namespace Brackwell::Dockmere::Level::Departures
