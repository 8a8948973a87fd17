// A departure area's level screen: the money counter, the current and the
// next plane (a picture per plane skin and a title with the level), the
// flight reward and the cargo conditions as current and next values, the
// price of the next level on the buy button, and a close button. At the top
// level the maximum look replaces the next values.
// Content: "MoneyCounter", "CurrentAircraftViews" [{"Image", "TitleLabel"}],
// "NextAircraftView", "AircraftMaxStateView", "AircraftSprites" (one sprite
// name per plane skin, at least one), "AircraftTitleLabelFormat"
// (placeholder 0: the level, from 1), "NumberUpgradeItemValueFormat"
// (placeholder 0: the value; every item view's format),
// "FlightRewardItemView" and "ProductConditionViews"
// [{"ProductPersistenceId", "ItemView", "ActivationRoot", "NotNewRoot", "NewRoot"}]
// where an item view is {"CurrentValueLabels", "NextValueLabel", "MaxStateView"},
// "UpgradeButton", "HideButton", "HideAnimation".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/departures/DepartureAreaUpgradesScreenHideAnimation.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/ui/CommonProductCounterView.hpp"
#include "shell/upgrades/MaxStateView.hpp"
#include "shell/upgrades/UpgradeButton.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaLevelUpgradeScreen : public Platform::ComponentBase<DepartureAreaLevelUpgradeScreen> {
public:
    struct AircraftView {
        Platform::Handle<Platform::Image> Image;
        Platform::Handle<Platform::Text> TitleLabel;

        void SetSprite(const std::string& sprite) const;
        void SetTitle(const std::string& title) const;

        template <class V>
        void Fields(V& v);
    };

    // A value row: the current value on every current label, the next value
    // on the next label, each through the label format ("ACR" included).
    struct NumberUpgradeItemView {
        std::vector<Platform::Handle<Platform::Text>> CurrentValueLabels;
        Platform::Handle<Platform::Text> NextValueLabel;
        Platform::Handle<Upgrades::MaxStateView> MaxStateView;
        std::string LabelFormat = "{0:ACR}";

        void SetCurrentValue(int value) const;
        void SetNextValue(int value) const;
        void SetMaximized(bool isMaximized) const;

        template <class V>
        void Fields(V& v);
    };

    // The row of one cargo product.
    struct ProductConditionView {
        std::shared_ptr<const Products::ProductPersistenceId> ProductPersistenceId;
        NumberUpgradeItemView ItemView;
        Platform::Handle<Platform::GameObject> ActivationRoot;
        Platform::Handle<Platform::GameObject> NotNewRoot;
        Platform::Handle<Platform::GameObject> NewRoot;

        void SetActive(bool isActive) const;
        // Nothing without either root; else the new root shows exactly when
        // isNew and the not-new root exactly when not.
        void SetNewIfPossible(bool isNew) const;

        template <class V>
        void Fields(V& v);
    };

    // Gives every item view (the product rows' then the reward's) the
    // screen's value format.
    void Init();

    Ui::CommonProductCounterView* MoneyCounter() const { return _moneyCounter.Get(); }
    const std::vector<AircraftView>& CurrentAircraftViews() const { return _currentAircraftViews; }
    const AircraftView& NextAircraftView() const { return _nextAircraftView; }
    Upgrades::MaxStateView* AircraftMaxStateView() const { return _aircraftMaxStateView.Get(); }
    const std::vector<std::string>& AircraftSprites() const { return _aircraftSprites; }
    const std::string& AircraftTitleLabelFormat() const { return _aircraftTitleLabelFormat; }
    const NumberUpgradeItemView& FlightRewardItemView() const { return _flightRewardItemView; }
    const std::vector<ProductConditionView>& ProductConditionViews() const { return _productConditionViews; }
    // The product rows' item views, then the reward's.
    std::vector<const NumberUpgradeItemView*> AllNumberUpgradeItemViews() const;
    Upgrades::UpgradeButton* UpgradeButton() const { return _upgradeButton.Get(); }
    DepartureAreaUpgradesScreenHideAnimation* HideAnimation() const { return _hideAnimation.Get(); }
    // The close button's clicks; never fires without a button.
    Platform::Observable<Platform::Unit> OnHideButtonClickAsObservable() const;
    Platform::Button* HideButton() const { return _hideButton.Get(); }

    std::string FormatAircraftTitle(int shownLevel) const;

    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    Platform::Handle<Ui::CommonProductCounterView> _moneyCounter;
    std::vector<AircraftView> _currentAircraftViews;
    AircraftView _nextAircraftView;
    Platform::Handle<Upgrades::MaxStateView> _aircraftMaxStateView;
    std::vector<std::string> _aircraftSprites;
    std::string _aircraftTitleLabelFormat = "Level {0}";
    std::string _numberUpgradeItemValueFormat = "{0:ACR}";
    NumberUpgradeItemView _flightRewardItemView;
    std::vector<ProductConditionView> _productConditionViews;
    Platform::Handle<Upgrades::UpgradeButton> _upgradeButton;
    Platform::Handle<Platform::Button> _hideButton;
    Platform::Handle<DepartureAreaUpgradesScreenHideAnimation> _hideAnimation;
};

} // namespace Brackwell::Dockmere::Level::Departures
