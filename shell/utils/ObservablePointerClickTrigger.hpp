// The click-reporting component OnPointerClickAsObservable adds to a UI
// element: every pointer click on the element goes out on its stream, which
// completes when the element is destroyed.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/ui/IPointerClickHandler.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace Brackwell::Utils {

class ObservablePointerClickTrigger : public Platform::ComponentBase<ObservablePointerClickTrigger>,
                                      public Platform::IPointerClickHandler {
public:
    ObservablePointerClickTrigger() = default;
    // A copy has its own, empty stream.
    ObservablePointerClickTrigger(const ObservablePointerClickTrigger& other) : ComponentBase(other) {}

    Platform::Observable<Platform::PointerEventData> OnPointerClickAsObservable() const { return _clicks; }

    void OnPointerClick(const Platform::PointerEventData& eventData) override { _clicks.OnNext(eventData); }
    void OnDestroy() override { _clicks.OnCompleted(); }

private:
    Platform::Subject<Platform::PointerEventData> _clicks;
};

} // namespace Brackwell::Utils
