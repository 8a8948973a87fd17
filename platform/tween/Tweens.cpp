/*
 * Builds ready-made tweens for values, transforms and alpha, and registers each with the current
 * engine's runner. A factory makes a Tweener from closures around a shared state block: begin
 * fills it at the first update, and apply reads it at each update after that. Transforms are
 * reached through a handle to their GameObject, looked up anew on each call, so a destroyed object
 * yields null instead of a stale pointer. The target recorded for bulk kills is the address of the
 * Transform or alpha target, not of the GameObject.
 */
#include "platform/tween/Tweens.hpp"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/TweenRunner.hpp"

namespace Brackwell::Platform {

namespace {

// Last step of the Tweener factories. The runner shares ownership, so the caller may drop the
// result and the tween still plays. Throws InvalidOperation when no engine runs on this thread.
std::shared_ptr<Tweener> Start(std::shared_ptr<Tweener> tween, const void* target) {
    tween->SetTarget(target);
    TweenRunner::Current().Add(tween);
    return tween;
}

// A value tween of T: the start is read at the first update, the end is
// endValue (or start + endValue when relative), and the value at a position
// is the unclamped interpolation at the tween's ease.
template <class T, class Get, class Set>
std::shared_ptr<Tweener> Value(Get get, Set set, T endValue, float duration, Tweener::AliveFn alive,
                               const void* target) {
    // Held by a shared pointer because begin and apply are separate closures, and std::function
    // may copy them; each copy must see the same start and end.
    struct State {
        T Start{};
        T End{};
    };
    auto state = std::make_shared<State>();
    auto tween = std::make_shared<Tweener>(
        duration,
        [state, get, endValue](Tweener& t) {
            // Reading the start here rather than at creation means a delayed tween starts from
            // where the value is when the delay ends. The relative flag is read here too, so
            // SetRelative chained on the returned tween still counts. From 2 with endValue 5, a
            // relative tween ends at 7, an absolute one at 5.
            state->Start = get();
            state->End = t.IsRelative() ? state->Start + endValue : endValue;
        },
        [state, set](Tweener& t, float position) {
            // An ease that overshoots gives fractions outside 0 to 1, and the value follows: from
            // 2 to 7, a fraction of 1.1 shows 7.5.
            const float a = t.EasedAt(position);
            set(state->Start + (state->End - state->Start) * a);
        },
        std::move(alive));
    return Start(std::move(tween), target);
}

Tweener::AliveFn AliveWhile(Transform& transform) {
    // The closure holds a handle and not the transform reference, so asking whether the object
    // lives never touches freed memory.
    Handle<GameObject> object(transform.GetGameObject());
    return [object] { return object.IsAlive(); };
}

// Transform accessors that go through a handle, so a tween of a freed object
// never touches it (the alive check kills it first; these are the backstop).
struct TransformRef {
    Handle<GameObject> Object;
    // Callers must test the result for null on each call and not keep it between updates.
    Transform* Get() const {
        GameObject* o = Object.Get();
        return o ? &o->GetTransform() : nullptr;
    }
};

TransformRef Ref(Transform& transform) { return TransformRef{Handle<GameObject>(transform.GetGameObject())}; }

template <class Read, class Write>
std::shared_ptr<Tweener> VectorTween(Transform& transform, const Vector3& endValue, float duration, Read read,
                                     Write write) {
    auto ref = Ref(transform);
    // The zero vector is only a fallback for an object that has gone; the write then does nothing.
    // The last argument makes the transform's address the target, so that address is what finds
    // this tween in Tweens::Kill and IsTweening.
    return Value<Vector3>([ref, read] { auto* t = ref.Get(); return t ? read(*t) : Vector3(0.0f); },
                          [ref, write](const Vector3& v) { if (auto* t = ref.Get()) write(*t, v); }, endValue,
                          duration, AliveWhile(transform), &transform);
}

// One axis of a position; the other axes keep whatever they are at each update.
template <class Read, class Write>
std::shared_ptr<Tweener> AxisTween(Transform& transform, int axis, float endValue, float duration, Read read,
                                   Write write) {
    auto ref = Ref(transform);
    return Value<float>([ref, read, axis] { auto* t = ref.Get(); return t ? read(*t)[axis] : 0.0f; },
                        [ref, read, write, axis](float v) {
                            if (auto* t = ref.Get()) {
                                // The position is read afresh and one component replaced, so a
                                // MoveX and a MoveY can run on one transform together. Writing
                                // back a position saved at the start would make each undo the
                                // other.
                                Vector3 p = read(*t);
                                p[axis] = v;
                                write(*t, p);
                            }
                        },
                        endValue, duration, AliveWhile(transform), &transform);
}

// Accessor pairs handed to the templates above, so that one body serves world position, local
// position and scale. They capture nothing and can be copied freely into the closures.
const auto ReadPosition = [](const Transform& t) { return t.Position(); };
const auto WritePosition = [](Transform& t, const Vector3& v) { t.SetPosition(v); };
const auto ReadLocalPosition = [](const Transform& t) { return t.LocalPosition(); };
const auto WriteLocalPosition = [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); };
const auto ReadScale = [](const Transform& t) { return t.LocalScale(); };
const auto WriteScale = [](Transform& t, const Vector3& v) { t.SetLocalScale(v); };

// Turns along the arc between two orientations. The local flag picks the rotation space for both
// reading and writing; mixing the two would make a child of a rotated parent jump at the first
// update.
std::shared_ptr<Tweener> QuaternionTween(Transform& transform, const Quaternion& endValue, float duration, bool local) {
    struct State {
        Quaternion Start = Math::Identity;
        Quaternion End = Math::Identity;
    };
    auto state = std::make_shared<State>();
    auto ref = Ref(transform);
    auto tween = std::make_shared<Tweener>(
        duration,
        [state, ref, endValue, local](Tweener& t) {
            auto* tr = ref.Get();
            if (!tr) return;
            state->Start = local ? tr->LocalRotation() : tr->Rotation();
            // Multiplying on the right turns about the start rotation's own axes; the other order
            // would turn about the axes of the space that rotation is given in.
            state->End = t.IsRelative() ? state->Start * endValue : endValue;
        },
        [state, ref, local](Tweener& t, float position) {
            auto* tr = ref.Get();
            if (!tr) return;
            const Quaternion q = Math::SlerpUnclamped(state->Start, state->End, t.EasedAt(position));
            if (local) {
                tr->SetLocalRotation(q);
            } else {
                tr->SetRotation(q);
            }
        },
        AliveWhile(transform));
    return Start(std::move(tween), &transform);
}

std::shared_ptr<Tweener> EulerTween(Transform& transform, const Vector3& euler, float duration, RotateMode mode,
                                    bool local) {
    // Fast mode reduces the angles to one orientation, and an orientation holds no count of turns:
    // 360 about an axis ends where 0 does. Full spins need the other path.
    if (mode == RotateMode::Fast) return QuaternionTween(transform, Math::Euler(euler), duration, local);
    // Keeps angles as well as the rotation, because the absolute case interpolates each angle by
    // itself while the relative case builds on the rotation.
    struct State {
        Quaternion StartRotation = Math::Identity;
        Vector3 StartEuler{0.0f};
        bool Relative = false;
    };
    auto state = std::make_shared<State>();
    auto ref = Ref(transform);
    auto tween = std::make_shared<Tweener>(
        duration,
        [state, ref, local](Tweener& t) {
            auto* tr = ref.Get();
            if (!tr) return;
            state->StartRotation = local ? tr->LocalRotation() : tr->Rotation();
            // Several sets of angles describe one orientation, so these may differ from the
            // numbers last used to set it. The absolute path starts from whichever set comes back
            // here.
            state->StartEuler = Math::EulerAngles(state->StartRotation);
            state->Relative = t.IsRelative();
        },
        [state, ref, euler, local](Tweener& t, float position) {
            auto* tr = ref.Get();
            if (!tr) return;
            // With a fraction of 0.5, a relative turn of 360 stands at 180 from the start, and an
            // absolute turn from 30 to 90 stands at 60.
            const float a = t.EasedAt(position);
            // Relative turns add to the start rotation about its own axes, so
            // a spin of 360 about forward goes all the way round.
            const Quaternion q = state->Relative ? state->StartRotation * Math::Euler(euler * a)
                                                 : Math::Euler(state->StartEuler + (euler - state->StartEuler) * a);
            if (local) {
                tr->SetLocalRotation(q);
            } else {
                tr->SetRotation(q);
            }
        },
        AliveWhile(transform));
    return Start(std::move(tween), &transform);
}

// Swings the value out by punch and back to where it began. The relative flag plays no part, as
// punch is an offset already.
template <class Read, class Write>
std::shared_ptr<Tweener> PunchTween(Transform& transform, const Vector3& punch, float duration, Read read, Write write) {
    auto start = std::make_shared<Vector3>(0.0f);
    auto ref = Ref(transform);
    auto tween = std::make_shared<Tweener>(
        duration,
        [start, ref, read](Tweener&) {
            if (auto* tr = ref.Get()) *start = read(*tr);
        },
        [start, ref, punch, write](Tweener& t, float position) {
            auto* tr = ref.Get();
            if (!tr) return;
            // Ends on the exact start value: the sine of a float pi is not quite zero, and
            // repeated punches would otherwise drift. A zero duration also lands here at once, so
            // it shows no punch.
            if (position >= t.Duration()) {
                write(*tr, *start);
                return;
            }
            const float a = t.EasedAt(position);
            // Half a sine wave over the eased fraction: 0.25 gives about 0.71 of the punch, 0.5
            // all of it. Under the default OutQuad ease the peak comes early, at about 29% of the
            // duration. A fraction above 1 turns the sine negative and dips past the start on the
            // other side.
            write(*tr, *start + punch * std::sin(std::numbers::pi_v<float> * a));
        },
        AliveWhile(transform));
    return Start(std::move(tween), &transform);
}

} // namespace

std::shared_ptr<Tweener> Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                                    float duration) {
    // Checked here because Value wraps both functions in closures, so the Tweener's own check on
    // apply would not notice an empty setter.
    if (!getter) throw ArgumentNull("getter");
    if (!setter) throw ArgumentNull("setter");
    // With no target, kills by target cannot find this tween unless the caller sets one; an id
    // works too. With no alive check, whatever the two functions touch must outlive the tween.
    return Value<float>(std::move(getter), std::move(setter), endValue, duration, nullptr, nullptr);
}

std::shared_ptr<Tweener> Tweens::Alpha(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                                       float duration) {
    return To(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<Tweener> Tweens::Fade(IAlphaTarget& target, float endValue, float duration) {
    Handle<IAlphaTarget> handle(target);
    IAlphaTarget* raw = &target;
    // A target that is no scene component has no liveness; its owner keeps it
    // alive for the tween.
    const bool tracked = handle.IsSet();
    // The choice between handle and raw pointer is fixed at creation. A tracked target that has
    // died must give null here and not fall back to the raw pointer, which would then dangle.
    auto get = [handle, raw, tracked] {
        IAlphaTarget* t = tracked ? handle.Get() : raw;
        return t ? t->Alpha() : 0.0f;
    };
    auto set = [handle, raw, tracked](float a) {
        if (IAlphaTarget* t = tracked ? handle.Get() : raw) t->SetAlpha(a);
    };
    Tweener::AliveFn alive = nullptr;
    if (tracked) alive = [handle] { return handle.IsAlive(); };
    // The target is the address of the IAlphaTarget part, which under multiple inheritance can
    // differ from the address of the whole object. Kill with an IAlphaTarget pointer to match it.
    return Value<float>(get, set, endValue, duration, std::move(alive), &target);
}

std::shared_ptr<Tweener> Tweens::Move(Transform& transform, const Vector3& endValue, float duration) {
    return VectorTween(transform, endValue, duration, ReadPosition, WritePosition);
}
std::shared_ptr<Tweener> Tweens::MoveX(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, 0, endValue, duration, ReadPosition, WritePosition);
}
std::shared_ptr<Tweener> Tweens::MoveY(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, 1, endValue, duration, ReadPosition, WritePosition);
}
std::shared_ptr<Tweener> Tweens::MoveZ(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, 2, endValue, duration, ReadPosition, WritePosition);
}
// The local variants write relative to the parent, so the object still follows a parent that moves
// during the tween; the world variants above hold it to a world path.
std::shared_ptr<Tweener> Tweens::LocalMove(Transform& transform, const Vector3& endValue, float duration) {
    return VectorTween(transform, endValue, duration, ReadLocalPosition, WriteLocalPosition);
}
std::shared_ptr<Tweener> Tweens::LocalMoveX(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, 0, endValue, duration, ReadLocalPosition, WriteLocalPosition);
}
std::shared_ptr<Tweener> Tweens::LocalMoveY(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, 1, endValue, duration, ReadLocalPosition, WriteLocalPosition);
}
std::shared_ptr<Tweener> Tweens::LocalMoveZ(Transform& transform, float endValue, float duration) {
    return AxisTween(transform, 2, endValue, duration, ReadLocalPosition, WriteLocalPosition);
}

std::shared_ptr<Tweener> Tweens::Rotate(Transform& transform, const Quaternion& endValue, float duration) {
    return QuaternionTween(transform, endValue, duration, false);
}
std::shared_ptr<Tweener> Tweens::LocalRotate(Transform& transform, const Quaternion& endValue, float duration) {
    return QuaternionTween(transform, endValue, duration, true);
}
std::shared_ptr<Tweener> Tweens::Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                                        RotateMode mode) {
    return EulerTween(transform, eulerDegrees, duration, mode, false);
}
std::shared_ptr<Tweener> Tweens::LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                                             RotateMode mode) {
    return EulerTween(transform, eulerDegrees, duration, mode, true);
}

std::shared_ptr<Tweener> Tweens::Scale(Transform& transform, const Vector3& endValue, float duration) {
    return VectorTween(transform, endValue, duration, ReadScale, WriteScale);
}
// Uniform form: the one number becomes all three components.
std::shared_ptr<Tweener> Tweens::Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, Vector3(endValue), duration);
}

std::shared_ptr<Tweener> Tweens::PunchScale(Transform& transform, const Vector3& punch, float duration) {
    return PunchTween(transform, punch, duration, ReadScale, WriteScale);
}
std::shared_ptr<Tweener> Tweens::PunchPosition(Transform& transform, const Vector3& punch, float duration) {
    return PunchTween(transform, punch, duration, ReadLocalPosition, WriteLocalPosition);
}

// Moves the local position along straight lines through random offsets that shrink over time, then
// back to the start. The path is drawn once in begin; apply only looks up a place on it.
std::shared_ptr<Tweener> Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                               std::uint32_t seed) {
    struct State {
        Vector3 Start{0.0f};
        std::vector<Vector3> Points; // offsets at each shake, the last one zero
    };
    auto state = std::make_shared<State>();
    auto ref = Ref(transform);
    // vibrato is shakes per second: 10 over 0.5 seconds gives 5. Zero, a negative value or a very
    // short duration still gives one shake.
    const int shakes = std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    auto tween = std::make_shared<Tweener>(
        duration,
        [state, ref, shakes, strength, seed](Tweener&) {
            if (auto* tr = ref.Get()) state->Start = tr->LocalPosition();
            // Seeding a generator of its own makes the path repeatable: with the same standard
            // library, the same seed and shake count give the same directions.
            std::mt19937 random(seed);
            std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
            // The zero offset in front makes the motion leave from the start position without a
            // jump. With the closing zero, 5 shakes make 7 points and 6 segments.
            state->Points.assign(1, Vector3(0.0f));
            for (int k = 0; k < shakes; ++k) {
                Vector3 d(unit(random), unit(random), unit(random));
                const float length = glm::length(d);
                // A draw at the origin has no direction to normalise: use up.
                d = length > 1e-6f ? d / length : Math::Up;
                // Fades by shake number: with 5 shakes the factors are 1, 0.8, 0.6, 0.4 and 0.2.
                // As d has length 1, a strength of 2 puts the fourth point 0.8 from the start.
                const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(shakes);
                state->Points.push_back(d * strength * fade);
            }
            state->Points.push_back(Vector3(0.0f));
        },
        [state, ref](Tweener& t, float position) {
            auto* tr = ref.Get();
            // Fewer than two points make no segment, and the unsigned size minus 2 below would
            // wrap round.
            if (!tr || state->Points.size() < 2) return;
            const float d = t.Duration();
            // Clamped, unlike the other tweens, because the fraction picks an array index and an
            // overshooting ease would run off the path. A zero duration goes straight to the last
            // point, which is the start position.
            const float u = d > 0 ? Math::Clamp01(t.EasedAt(position)) : 1.0f;
            const float scaled = u * static_cast<float>(state->Points.size() - 1);
            // With 7 points, 0.4 scales to 2.4: segment 2, 0.4 of the way along. At 1 it scales to
            // 6, which has no next point, so the index is held at 5 and f becomes 1, landing on
            // the closing zero.
            const auto index = std::min(static_cast<std::size_t>(scaled), state->Points.size() - 2);
            const float f = scaled - static_cast<float>(index);
            const Vector3 offset = state->Points[index] + (state->Points[index + 1] - state->Points[index]) * f;
            tr->SetLocalPosition(state->Start + offset);
        },
        AliveWhile(transform));
    // Replaces the OutQuad default so that the shakes are evenly spaced in time. A SetEase on the
    // returned tween still overrides it.
    tween->SetEase(Ease::Linear);
    return Start(std::move(tween), &transform);
}

std::shared_ptr<Tweener> Tweens::Custom(float duration, Tweener::BeginFn begin, Tweener::ApplyFn apply,
                                        Tweener::AliveFn alive, const void* target) {
    // An empty apply or a bad duration throws in the constructor, before the runner has taken
    // anything.
    return Start(std::make_shared<Tweener>(duration, std::move(begin), std::move(apply), std::move(alive)), target);
}

std::shared_ptr<Sequence> Tweens::MakeSequence() {
    auto sequence = std::make_shared<Sequence>();
    // Registered while still empty; the caller fills it afterwards, before the runner's next step.
    // No target is set here.
    TweenRunner::Current().Add(sequence);
    return sequence;
}

std::shared_ptr<Sequence> Tweens::PunchScaleLoop(GameObject& object, const Vector3& punch, float duration, int count,
                                                 float interval, Ease ease) {
    auto sequence = MakeSequence();
    for (int i = 0; i < count; ++i) {
        // PunchScale has already registered the bounce with the runner, which passes over it and
        // prunes it once it is nested in the sequence.
        auto bounce = PunchScale(object.GetTransform(), punch, duration);
        bounce->SetEase(ease);
        sequence->Append(bounce);
    }
    // One pause after the whole group, not between bounces: 3 bounces of 0.2 seconds and an
    // interval of 1 make a cycle of 1.6 seconds. A count of zero or less leaves only the pause.
    sequence->AppendInterval(interval);
    // Endless loops never finish by themselves, so the link is what ends this with its object.
    // Kills by the transform's address skip the nested bounces and do not match the sequence, so
    // to stop it sooner keep the returned pointer or set a target or an id.
    sequence->SetLoops(-1).SetLink(object, LinkBehaviour::PauseOnDisableResumeOnEnable);
    return sequence;
}

// These act on the runner of the engine current on this thread, and throw InvalidOperation when
// there is none.
int Tweens::Kill(const void* target, bool complete) { return TweenRunner::Current().KillByTarget(target, complete); }
int Tweens::KillById(const TweenId& id, bool complete) { return TweenRunner::Current().KillById(id, complete); }
bool Tweens::IsTweening(const void* target) { return TweenRunner::Current().IsTweening(target); }

} // namespace Brackwell::Platform
