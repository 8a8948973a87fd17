/*
 * Forwards the tween hooks to stored functions, of which only apply is required: without begin
 * nothing is captured, and without alive the target counts as alive.
 */
#include "platform/tween/Tweener.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

Tweener::Tweener(float duration, BeginFn begin, ApplyFn apply, AliveFn alive)
    : _duration(duration), _begin(std::move(begin)), _apply(std::move(apply)), _alive(std::move(alive)) {
    // NaN fails every comparison, so the finite check is what rejects it.
    if (!std::isfinite(duration) || duration < 0) {
        throw ArgumentOutOfRange("duration", std::to_string(duration), "A tween's duration must be finite and not negative");
    }
    if (!_apply) throw ArgumentNull("apply");
}

void Tweener::Begin() {
    if (_begin) _begin(*this);
}

void Tweener::Render(int, float position) { _apply(*this, position); }

bool Tweener::TargetAlive() const { return !_alive || _alive(); }

} // namespace Brackwell::Platform
