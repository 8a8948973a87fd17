// Shows a departure area's upgrade badge exactly while the paying currency
// covers the next level's price of at least one watched upgrade kind (a kind
// at its top level counts as not affordable), refreshed at every change of
// the money or of a watched level.
#pragma once

#include <memory>
#include <vector>

#include "level/assistants/DepartureAreaUpgradeNotificationView.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Level {

class DepartureAreaUpgradeNotificationPresenter : public Platform::IDisposable {
public:
    DepartureAreaUpgradeNotificationPresenter(Platform::Handle<DepartureAreaUpgradeNotificationView> view,
                                              std::vector<Configs::DepartureAreaUpgradeKind> upgradeKinds,
                                              std::shared_ptr<const Configs::IDepartureAreaConfig> config,
                                              Platform::ReadOnlyReactiveProperty<int> upgradeProductAmountProp,
                                              std::shared_ptr<Departures::DepartureAreaUpgrades> upgrades);
    ~DepartureAreaUpgradeNotificationPresenter() override { Dispose(); }

    void Run();
    void Dispose() override { _disposable.Dispose(); }

private:
    std::vector<int> Prices(Configs::DepartureAreaUpgradeKind kind) const;

    Platform::CompositeDisposable _disposable;
    Platform::Handle<DepartureAreaUpgradeNotificationView> _view;
    std::vector<Configs::DepartureAreaUpgradeKind> _upgradeKinds;
    std::shared_ptr<const Configs::IDepartureAreaConfig> _config;
    Platform::ReadOnlyReactiveProperty<int> _upgradeProductAmountProp;
    std::shared_ptr<Departures::DepartureAreaUpgrades> _upgrades;
};

} // namespace Brackwell::Dockmere::Level
