// A stream of pointer presses on its object, for code that needs to know when
// an element is pressed down (a button's own stream only tells of clicks).
// Like every pointer handler it takes the press only when it is the first
// down handler on the element; put it on an element without another one.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/IPointerDownHandler.hpp"

namespace Brackwell::Dockmere::Ui {

class PointerDownTrigger : public Platform::ComponentBase<PointerDownTrigger>, public Platform::IPointerDownHandler {
public:
    PointerDownTrigger() = default;
    // A copy has its own, empty stream.
    PointerDownTrigger(const PointerDownTrigger& other) : Platform::ComponentBase<PointerDownTrigger>(other) {}

    Platform::Observable<Platform::Unit> OnPointerDownAsObservable() const { return _presses; }

    void OnPointerDown(const Platform::PointerEventData& eventData) override { _presses.OnNext(); }
    // Subscribers learn that the element is gone.
    void OnDestroy() override { _presses.OnCompleted(); }

private:
    Platform::Subject<Platform::Unit> _presses;
};

} // namespace Brackwell::Dockmere::Ui
