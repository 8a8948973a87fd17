// The player-upgrade screen: the wallet's money counter, one row per upgrade
// kind (buy with money or with a rewarded video, maximum state at the top
// level) and a close button. It hides with its animator's "Hide" trigger;
// the hide clip's end event ("Animator_Internal_OnHidden") completes the
// hide that HideAsync awaits before the caller destroys the screen.
#pragma once

#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Button.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/ui/CommonProductCounterView.hpp"
#include "shell/upgrades/MaxStateView.hpp"
#include "shell/upgrades/RewardedVideoUpgradeButton.hpp"

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradesScreen : public Platform::ComponentBase<GameplayUpgradesScreen>,
                               public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* HideTrigger = "Hide";

    // One row: the kind it sells and its button and maximum look.
    struct Entry {
        Configs::GameplayUpgradeKind UpgradeKind = Configs::GameplayUpgradeKind::PlayerStackCapacity;
        Platform::Handle<Upgrades::RewardedVideoUpgradeButton> UpgradeButton;
        Platform::Handle<Upgrades::MaxStateView> MaxStateView;

        template <class V>
        void Fields(V& v);
    };

    GameplayUpgradesScreen() = default;
    // A copy waits for its own hide.
    GameplayUpgradesScreen(const GameplayUpgradesScreen& other);

    Ui::CommonProductCounterView* MoneyCounter() const { return _moneyCounter.Get(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    // The close button's clicks; a stream that never fires when the screen has none.
    Platform::Observable<Platform::Unit> OnCloseButtonClickAsObservable() const;
    // Starts the hide and ends when it has ended (at once without an
    // animator). Cancelling ct abandons the wait; a screen destroyed first
    // ends it with OperationCanceled.
    Platform::Task<> HideAsync(Platform::CancellationToken ct);

    void Animator_Internal_OnHidden();
    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken ct);

    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::Button> _closeButton;
    Platform::Handle<Ui::CommonProductCounterView> _moneyCounter;
    std::vector<Entry> _entries;
    Platform::CompletionSource<> _hidden;
};

} // namespace Brackwell::Dockmere::Progression
