/*
 * On each update this looks at the object's animator, decides whether the state was just entered
 * or is still playing, and then picks or advances _position before writing it to the animator
 * parameter. Entry is detected from _inState and the state time remembered from the previous
 * update.
 */
#include "foundation/extensions/RandomStateEntryPosition.hpp"

#include <cmath>

#include "platform/animation/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/text/Random.hpp"

namespace Brackwell::Utils {

DOCKMERE_REGISTER(Component, RandomStateEntryPosition, "RandomStateEntryPosition");

template <class V>
void RandomStateEntryPosition::Fields(V& v) {
    v.Required("StateName", StateName).Required("StateProgressParameter", StateProgressParameter);
}

DOCKMERE_FIELDS(RandomStateEntryPosition);

void RandomStateEntryPosition::Update() {
    auto* animator = GetGameObject().GetComponent<Platform::Animator>();
    if (animator == nullptr || !animator->IsInState(StateName)) {
        // Clearing the flag makes the next update inside the state count as an entry and draw a
        // new position.
        _inState = false;
        return;
    }
    const double stateTime = animator->StateTime();
    // A state time lower than last time means the state restarted without an update seeing the
    // animator outside it.
    if (!_inState || stateTime < _lastStateTime) {
        // Entered (or re-entered) the state.
        _position = Platform::Random::Shared().Range(0.0f, 0.75f);
        _inState = true;
    } else {
        // Stays 0 when there is no controller or it has no such state, which holds the position
        // still.
        float length = 0;
        const auto& controller = animator->Controller();
        if (controller) {
            if (auto index = controller->StateIndex(StateName)) length = controller->States()[*index].Length;
        }
        const float dt = GetEngine().GetTime().DeltaTime();
        // A zero-length state has no progress to make; the position stays put.
        if (length > 0 && std::isfinite(length)) {
            _position += dt / length;
            // Keeps only the fraction, even after a step of several lengths: 0.9 + 2.2 becomes 3.1
            // and then 0.1.
            _position -= std::floor(_position);
        }
    }
    _lastStateTime = stateTime;
    animator->SetFloat(StateProgressParameter, _position);
}

} // namespace Brackwell::Utils
