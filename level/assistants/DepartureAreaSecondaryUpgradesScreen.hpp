// A departure area's assistant-upgrades screen: the wallet's money counter,
// one row per assistant upgrade (buy with money or a rewarded video, the
// maximum look at the top level, a level label) and a hide button. It hides
// with its animator's "Hide" trigger; the clip's end event
// ("Animator_Internal_OnHidden") ends the hide HideAsync awaits.
// Content: "Animator", "HideButton", "MoneyCounter" (refs), "LabelFormats"
// {"AbsoluteValueFormat" (one placeholder: the level shown), "FromToValueFormat"
// (two: the assistant count and the largest one)}, "NumberUpgradeEntries"
// [{"UpgradeKind", "Button", "MaxStateView", "LevelLabel"}].
#pragma once

#include <string>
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
#include "platform/ui/Text.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/ui/CommonProductCounterView.hpp"
#include "shell/upgrades/MaxStateView.hpp"
#include "shell/upgrades/RewardedVideoUpgradeButton.hpp"

namespace Brackwell::Dockmere::Level {

// How level labels read; filled in the editor.
struct DepartureAreaSecondaryUpgradeLabelFormats {
    std::string AbsoluteValueFormat = "Lv {0}";
    std::string FromToValueFormat = "{0}/{1}";

    std::string Absolute(int level) const;
    std::string FromTo(int count, int largest) const;

    template <class V>
    void Fields(V& v);
};

class DepartureAreaSecondaryUpgradesScreen : public Platform::ComponentBase<DepartureAreaSecondaryUpgradesScreen>,
                                             public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* HideTrigger = "Hide";

    struct NumberUpgradeEntry {
        Configs::DepartureAreaUpgradeKind UpgradeKind = Configs::DepartureAreaUpgradeKind::AssistantCount;
        Platform::Handle<Upgrades::RewardedVideoUpgradeButton> Button;
        Platform::Handle<Upgrades::MaxStateView> MaxStateView;
        Platform::Handle<Platform::Text> LevelLabel;

        void SetLevelLabelText(const std::string& text) const;

        template <class V>
        void Fields(V& v);
    };

    DepartureAreaSecondaryUpgradesScreen() = default;
    // A copy waits for its own hide.
    DepartureAreaSecondaryUpgradesScreen(const DepartureAreaSecondaryUpgradesScreen& other);

    Ui::CommonProductCounterView* MoneyCounter() const { return _moneyCounter.Get(); }
    const std::vector<NumberUpgradeEntry>& Entries() const { return _entries; }
    const DepartureAreaSecondaryUpgradeLabelFormats& LabelFormats() const { return _labelFormats; }
    // The hide button's clicks; never fires without a button.
    Platform::Observable<Platform::Unit> OnHideButtonClickAsObservable() const;
    // Starts the hide and ends once it has played (at once without an animator).
    Platform::Task<> HideAsync(Platform::CancellationToken ct);

    void Animator_Internal_OnHidden();
    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken ct);

    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::Button> _hideButton;
    Platform::Handle<Ui::CommonProductCounterView> _moneyCounter;
    DepartureAreaSecondaryUpgradeLabelFormats _labelFormats;
    std::vector<NumberUpgradeEntry> _entries;
    Platform::CompletionSource<> _hidden;
};

} // namespace Brackwell::Dockmere::Level
