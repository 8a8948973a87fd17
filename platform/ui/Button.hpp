// A clickable UI element: a pointer click on it (or Click() from code and
// tests) emits on its click stream while it is interactable. How a button
// looks (say, a "not available" state) is up to its views and never stops it
// from clicking.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/IPointerClickHandler.hpp"

namespace Brackwell::Platform {

class Button : public ComponentBase<Button>, public IPointerClickHandler {
public:
    Button() = default;
    // A copy has its own, empty click stream.
    Button(const Button& other) : ComponentBase<Button>(other), _interactable(other._interactable) {}
    // Subscribers learn that the button is gone rather than waiting forever.
    void OnDestroy() override;

    Observable<Unit> OnClickAsObservable() const { return _clicks; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable, active and enabled, and no canvas group above it turns
    // interaction off.
    bool IsInteractable() const;

    // Presses the button as a tap would; returns whether it clicked.
    bool Click();
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Subject<Unit> _clicks;
    bool _interactable = true;
};

} // namespace Brackwell::Platform
