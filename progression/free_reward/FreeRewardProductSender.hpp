// A cash machine: a level object where the player claims the free reward.
// It does nothing (both views hidden) until the free-reward service runs.
// Then its zone is open only while a reward is available; each character in
// it is tracked on its own, and while the player stands in it a fill grows
// over StartRewardedVideoDelay seconds and a video is offered after each
// delay. The player's exit resets the fill and ends the player's claim only;
// other characters (passengers, assistants) never start a claim or end one.
// While no reward is available the waiting view counts down to the next.
#pragma once

#include <memory>
#include <vector>

#include "level/level/LevelObjectBehaviourBase.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/free_reward/FreeRewardProductSenderConfig.hpp"
#include "progression/free_reward/FreeRewardProductSenderView.hpp"
#include "progression/free_reward/FreeRewardProductSenderWaitingView.hpp"
#include "progression/free_reward/FreeRewardService.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardProductSender : public Platform::ComponentBase<FreeRewardProductSender, Level::LevelObjectBehaviourBase>,
                                public Platform::IInjectable {
public:
    FreeRewardProductSender() = default;
    // A copy keeps its scene references, not its run-time state.
    FreeRewardProductSender(const FreeRewardProductSender& other);

    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<FreeRewardService> freeRewardService);

    // Deactivates the machine's visible object (the disabled feature's look).
    void HideLevelObject();

    Platform::ReadOnlyReactiveProperty<float> ProgressProp() const { return _progress.AsReadOnly(); }
    // Characters in the zone now, the player's claim among them.
    int TrackedCharacterCount() const { return static_cast<int>(_inside.size()); }

    // "View", "WaitingView", "Trigger" (a CharacterTrigger) and "LevelObject"
    // (the machine's visible object), all required.
    template <class V>
    void Fields(V& v);

protected:
    void OnInit() override;
    void OnRun() override;

private:
    struct Occupant {
        Platform::Handle<Gameplay::Characters::CharacterIdsProvider> Character;
        bool IsPlayer = false;
        std::unique_ptr<Platform::CancellationTokenSource> ClaimCts;
        Platform::Disposable Frame;
    };

    void StartLifecycles();
    void OnCharacterEntered(Gameplay::Characters::CharacterIdsProvider& character);
    void OnCharacterExited(Gameplay::Characters::CharacterIdsProvider& character);
    void EndOccupant(Occupant& occupant);
    Platform::Task<> ClaimLoopAsync(Platform::CancellationToken ct);
    void ShowAvailability(bool available);

    Platform::Handle<FreeRewardProductSenderView> _view;
    Platform::Handle<FreeRewardProductSenderWaitingView> _waitingView;
    Platform::Handle<Gameplay::Triggers::CharacterTrigger> _trigger;
    Platform::Handle<Platform::GameObject> _levelObject;

    std::shared_ptr<FreeRewardService> _freeRewardService;
    std::shared_ptr<const FreeRewardProductSenderConfig> _config;
    Platform::ReactiveProperty<float> _progress{0.0f};
    std::vector<std::unique_ptr<Occupant>> _inside;
    bool _started = false;
};

} // namespace Brackwell::Dockmere::FreeReward
