// The in-world labels of an area's assistant upgrades: each follows its
// kind's level (the assistant count as "count of largest", the others as the
// level shown to the player), and they are shown one at a time, 2 s each, in
// turn, until the presenter is disposed.
#pragma once

#include <memory>
#include <vector>

#include "level/assistants/DepartureAreaSecondaryUpgradeView.hpp"
#include "level/assistants/DepartureAreaSecondaryUpgradesScreen.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Level {

class DepartureAreaSecondaryUpgradesPresenter : public Platform::IDisposable {
public:
    static constexpr double ShowSeconds = 2.0;

    DepartureAreaSecondaryUpgradesPresenter(std::vector<Platform::Handle<DepartureAreaSecondaryUpgradeView>> views,
                                            DepartureAreaSecondaryUpgradeLabelFormats labelFormats,
                                            std::shared_ptr<Departures::DepartureAreaUpgrades> upgrades,
                                            std::shared_ptr<const Configs::IDepartureAreaConfig> config);
    ~DepartureAreaSecondaryUpgradesPresenter() override { Dispose(); }

    void RunAsync();
    void Dispose() override;

private:
    static Platform::Task<> CycleAsync(DepartureAreaSecondaryUpgradesPresenter* self, Platform::CancellationToken ct);

    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
    std::vector<Platform::Handle<DepartureAreaSecondaryUpgradeView>> _views;
    DepartureAreaSecondaryUpgradeLabelFormats _labelFormats;
    std::shared_ptr<Departures::DepartureAreaUpgrades> _upgrades;
    std::shared_ptr<const Configs::IDepartureAreaConfig> _config;
};

} // namespace Brackwell::Dockmere::Level
