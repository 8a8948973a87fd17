// A tween of one value, built from three functions: begin (capture the start
// value, at the first update past the delay), apply (show the value at a
// position within a cycle) and alive (false once the animated thing is gone).
// The factories in Tweens.hpp build every kind from it; a custom evaluator is
// a Tweener made directly.
#pragma once

#include <functional>

#include "platform/tween/Tween.hpp"

namespace Brackwell::Platform {

class Tweener final : public Tween {
public:
    using BeginFn = std::function<void(Tweener&)>;
    using ApplyFn = std::function<void(Tweener&, float position)>;
    using AliveFn = std::function<bool()>;

    Tweener(float duration, BeginFn begin, ApplyFn apply, AliveFn alive = nullptr);

    float Duration() const override { return _duration; }
    // The ease of this tween at a position of its cycle: the fraction of the
    // way from start to end.
    float EasedAt(float position) const { return EaseAt(position); }

protected:
    void Begin() override;
    void Render(int cycle, float position) override;
    bool TargetAlive() const override;

private:
    float _duration;
    BeginFn _begin;
    ApplyFn _apply;
    AliveFn _alive;
};

} // namespace Brackwell::Platform
