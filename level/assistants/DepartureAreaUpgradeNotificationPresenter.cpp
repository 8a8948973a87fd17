/*
 * Each watched upgrade kind becomes a stream of yes or no by joining its level with the money, and
 * the joined streams switch the badge. Price lists are read once in Run and live inside the
 * callbacks, so later config changes are not seen. The one subscription lasts until Dispose.
 */
#include "level/assistants/DepartureAreaUpgradeNotificationPresenter.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"

namespace Brackwell::Dockmere::Level {

using Configs::DepartureAreaUpgradeKind;

DepartureAreaUpgradeNotificationPresenter::DepartureAreaUpgradeNotificationPresenter(
    Platform::Handle<DepartureAreaUpgradeNotificationView> view, std::vector<DepartureAreaUpgradeKind> upgradeKinds,
    std::shared_ptr<const Configs::IDepartureAreaConfig> config, Platform::ReadOnlyReactiveProperty<int> upgradeProductAmountProp,
    std::shared_ptr<Departures::DepartureAreaUpgrades> upgrades)
    : _view(std::move(view)), _upgradeKinds(std::move(upgradeKinds)), _config(std::move(config)),
      _upgradeProductAmountProp(std::move(upgradeProductAmountProp)), _upgrades(std::move(upgrades)) {
    if (!_config) throw Platform::ArgumentNull("config");
    if (!_upgrades) throw Platform::ArgumentNull("upgrades");
}

// The area level has its own config list; the other kinds share the number-upgrade one. In both,
// the index is the level.
std::vector<int> DepartureAreaUpgradeNotificationPresenter::Prices(DepartureAreaUpgradeKind kind) const {
    std::vector<int> prices;
    if (kind == DepartureAreaUpgradeKind::AreaLevel) {
        for (const auto& level : _config->GetLevelConfigs()) prices.push_back(level.UpgradePrice());
    } else {
        for (const auto& level : _config->GetNumberUpgradeConfigs(kind)) prices.push_back(level.UpgradePrice());
    }
    return prices;
}

// Call it once, as each call adds another subscription.
void DepartureAreaUpgradeNotificationPresenter::Run() {
    std::vector<Platform::Observable<bool>> availability;
    const Platform::Observable<int> money = _upgradeProductAmountProp;
    for (const DepartureAreaUpgradeKind kind : _upgradeKinds) {
        const Platform::Observable<int> levels = _upgrades->GetLevelProp(kind);
        availability.push_back(Platform::CombineLatest(levels, money, [prices = Prices(kind)](const int& level, const int& amount) {
            // The bounds check must come before the lookup. With prices {0, 50, 120} and 100
            // money, level 0 gives true (100 >= 50), level 1 gives false (100 < 120), and level 2
            // is the top, so false.
            const int next = level + 1;
            return next < static_cast<int>(prices.size()) && amount >= prices[static_cast<std::size_t>(next)];
        }));
    }
    Platform::Handle<DepartureAreaUpgradeNotificationView> view = _view;
    // With no kinds there is no stream to wait for, so the badge is hidden directly.
    if (availability.empty()) {
        if (auto* v = view.Get()) v->SetActive(false);
        return;
    }
    // The callback holds the handle rather than this presenter, and skips a view that has been
    // destroyed.
    _disposable.Add(Platform::CombineLatest(std::move(availability)).Subscribe([view](const std::vector<bool>& affordable) {
        if (auto* v = view.Get()) v->SetActive(std::any_of(affordable.begin(), affordable.end(), [](bool b) { return b; }));
    }));
}

} // namespace Brackwell::Dockmere::Level
