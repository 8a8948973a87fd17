/*
 * Shrinks the object to nothing over HideDuration once a hide is asked for, then signals and
 * completes one shared observable.
 */
#include "level/unlockers/UnlockPointerIndicator.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, UnlockPointerIndicator, "UnlockPointerIndicator");

Observable<Unit> UnlockPointerIndicator::HideAnimatedAsObservable() {
    // A repeated call neither restarts the shrink nor samples a half-shrunk scale; every caller
    // gets the same observable.
    if (!_hiding) {
        _hiding = true;
        _elapsed = 0;
        _startScale = GetGameObject().GetTransform().LocalScale().x;
    }
    return *_hidden;
}

void UnlockPointerIndicator::Update() {
    if (!_hiding || _done) return;
    _elapsed += GetEngine().GetTime().DeltaTime();
    // The clamp stops a long frame from giving a negative scale. From a start of 2, half the
    // duration gives t = 0.5 and a scale of 1.
    const float t = std::clamp(_elapsed / HideDuration, 0.0f, 1.0f);
    GetGameObject().GetTransform().SetLocalScale(Vector3(_startScale * (1 - t)));
    if (t < 1) return;
    // Set before the signal, so an Update reached from a handler cannot signal twice.
    _done = true;
    _hidden->OnNext(Unit{});
    _hidden->OnCompleted();
}

} // namespace Brackwell::Dockmere::Level
