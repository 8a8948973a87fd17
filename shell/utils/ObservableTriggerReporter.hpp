// The trigger-reporting component ObservableTriggerExtensions adds to an
// object: the colliders entering and leaving its own colliders go out on two
// streams, which complete when the object is destroyed.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ITriggerReceiver.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"

namespace Brackwell::Utils {

class ObservableTriggerReporter : public Platform::ComponentBase<ObservableTriggerReporter>,
                                  public Platform::ITriggerReceiver {
public:
    ObservableTriggerReporter() = default;
    // A copy has its own, empty streams.
    ObservableTriggerReporter(const ObservableTriggerReporter& other) : ComponentBase(other) {}

    // The other collider of each report; alive while its handlers run.
    Platform::Observable<Platform::Collider*> OnTriggerEnterAsObservable() const { return _enters; }
    Platform::Observable<Platform::Collider*> OnTriggerExitAsObservable() const { return _exits; }

    void OnTriggerEnter(Platform::Collider& other) override { _enters.OnNext(&other); }
    void OnTriggerExit(Platform::Collider& other) override { _exits.OnNext(&other); }
    void OnDestroy() override {
        _enters.OnCompleted();
        _exits.OnCompleted();
    }

private:
    Platform::Subject<Platform::Collider*> _enters;
    Platform::Subject<Platform::Collider*> _exits;
};

} // namespace Brackwell::Utils
