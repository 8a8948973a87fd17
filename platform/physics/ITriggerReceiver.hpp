// What a component implements to hear the trigger reports of the colliders on
// its own object. Reports go to every enabled receiver on an active object,
// in add order; each call runs inside the error guard.
#pragma once

namespace Brackwell::Platform {

class Collider;

class ITriggerReceiver {
public:
    virtual ~ITriggerReceiver() = default;
    // A collider of this object started to overlap `other`.
    virtual void OnTriggerEnter(Collider& other) {}
    // ... stopped overlapping it: it moved away, or one of the two was
    // disabled, deactivated or destroyed.
    virtual void OnTriggerExit(Collider& other) {}
    // Once per physics step, after that step's reports, while a collider of
    // this object overlaps anything.
    virtual void OnStepStay() {}
};

} // namespace Brackwell::Platform
