// A departure area's assistant-upgrades screen: the wallet's money counter,
// one row per assistant upgrade (buy with money or a rewarded video, the
// maximum look at the top level, a level label) and a hide button. It hides
// through the upgrade screens' shared hide animation (its "Hide" clip).
// Content: "HideAnimation", "HideButton", "MoneyCounter" (refs), "LabelFormats"
// {"AbsoluteValueFormat" (one placeholder: the level shown), "FromToValueFormat"
// (two: the assistant count and the largest one)}, "NumberUpgradeEntries"
// [{"UpgradeKind", "Button", "MaxStateView", "LevelLabel"}].
#pragma once

#include <string>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "level/departures/DepartureAreaUpgradesScreenHideAnimation.hpp"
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

class DepartureAreaSecondaryUpgradesScreen : public Platform::ComponentBase<DepartureAreaSecondaryUpgradesScreen> {
public:

    struct NumberUpgradeEntry {
        Configs::DepartureAreaUpgradeKind UpgradeKind = Configs::DepartureAreaUpgradeKind::AssistantCount;
        Platform::Handle<Upgrades::RewardedVideoUpgradeButton> Button;
        Platform::Handle<Upgrades::MaxStateView> MaxStateView;
        Platform::Handle<Platform::Text> LevelLabel;

        void SetLevelLabelText(const std::string& text) const;

        template <class V>
        void Fields(V& v);
    };

    Ui::CommonProductCounterView* MoneyCounter() const { return _moneyCounter.Get(); }
    const std::vector<NumberUpgradeEntry>& Entries() const { return _entries; }
    const DepartureAreaSecondaryUpgradeLabelFormats& LabelFormats() const { return _labelFormats; }
    // The hide button's clicks; never fires without a button.
    Platform::Observable<Platform::Unit> OnHideButtonClickAsObservable() const;
    // Starts the hide and ends once it has played (at once without a hide
    // animation or its animator).
    Platform::Task<> HideAsync(Platform::CancellationToken ct);

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> Done();

    Platform::Handle<Departures::DepartureAreaUpgradesScreenHideAnimation> _hideAnimation;
    Platform::Handle<Platform::Button> _hideButton;
    Platform::Handle<Ui::CommonProductCounterView> _moneyCounter;
    DepartureAreaSecondaryUpgradeLabelFormats _labelFormats;
    std::vector<NumberUpgradeEntry> _entries;
};

} // namespace Brackwell::Dockmere::Level
