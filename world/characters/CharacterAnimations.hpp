// The animator-driven character body: the "IsRunning" and "HasStack" bools,
// the "Flex" and "Equip" triggers, and the clips' events: each step emits the
// world position of the foot that stepped; the flex and equip end events
// complete every call waiting for them, and the body's destruction cancels
// the calls still waiting.
// Content: "Animator", "LeftStepAnchor", "RightStepAnchor" ({"ref": ...}).
#pragma once

#include <optional>

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "world/characters/CharacterAnimationsBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterAnimations : public Platform::ComponentBase<CharacterAnimations, CharacterAnimationsBase>,
                            public Platform::IAnimationEventReceiver {
public:
    CharacterAnimations() = default;
    // A copy has the same parts and nothing pending.
    CharacterAnimations(const CharacterAnimations& other)
        : ComponentBase(other), _animator(other._animator), _leftStepAnchor(other._leftStepAnchor),
          _rightStepAnchor(other._rightStepAnchor) {}

    void SetRunning(bool isRunning) override;
    void SetHasStack(bool hasStack) override;
    Platform::Observable<Platform::Vector3> OnStepAsObservable() const override { return _stepsSubject.AsObservable(); }
    // Calls before the end event share one completion; cancelling a call ends
    // only that call's task.
    Platform::Task<> PlayFlexAsync(Platform::CancellationToken ct) override;
    Platform::Task<> PlayEquipAsync(Platform::CancellationToken ct) override;

    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnStepLeft() { EmitStep(_leftStepAnchor); }
    void OnStepRight() { EmitStep(_rightStepAnchor); }
    void OnFlexCompleted() { Complete(_flexCompletion); }
    void OnEquipCompleted() { Complete(_equipCompletion); }

    // Ends the step stream, and every call still waiting for a flex or equip
    // end as cancelled: no end event comes once the body is gone.
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Task<> Play(std::optional<Platform::CompletionSource<>>& pending, const char* trigger,
                          Platform::CancellationToken ct);
    static Platform::Task<> Await(Platform::CompletionSource<> source, Platform::CancellationToken ct);
    static std::optional<Platform::CompletionSource<>> Take(std::optional<Platform::CompletionSource<>>& pending);
    static void Complete(std::optional<Platform::CompletionSource<>>& pending);
    static void Cancel(std::optional<Platform::CompletionSource<>>& pending);
    void EmitStep(const Platform::Handle<Platform::GameObject>& anchor);

    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::GameObject> _leftStepAnchor;
    Platform::Handle<Platform::GameObject> _rightStepAnchor;
    Platform::Subject<Platform::Vector3> _stepsSubject;
    std::optional<Platform::CompletionSource<>> _flexCompletion;
    std::optional<Platform::CompletionSource<>> _equipCompletion;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
