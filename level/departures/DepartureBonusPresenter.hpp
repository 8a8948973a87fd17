// The departure bonus, switched on: after a flight's reward (from the third
// departure of the game on), the crate beside the plane offers the flight's
// bonus for 30 seconds. A tap on the crate or its button asks for a rewarded
// video; a watched one opens the crate and its items dissolve one by one
// into the reward pile, each paying its share, until the whole bonus is on
// the pile and in its saved count. Without a watched video in time the crate
// dissolves and pays nothing. Clicks, the show, the payment and the skip are
// reported to analytics with the flight's message.
// An area has one crate: a claim that begins while an earlier one still runs
// is refused with one warning and leaves the running offer as it is.
// Disposing cancels a running claim where it stands.
#pragma once

#include <memory>
#include <string>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/departures/DepartureBonusView.hpp"
#include "level/departures/IDepartureBonusPresenter.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level::Departures {

struct DepartureBonusPresenterArgs {
    Platform::Handle<DepartureBonusView> View;
    Platform::Handle<ItemsStacking::ProductsStack> ProductsStack;
    std::shared_ptr<const Products::ProductPersistenceId> ProductPersistenceId;
    std::shared_ptr<Persistence::ProductPersistentComponent> ProductPersistentComponent;
    std::string RewardedVideoPlacement;
    std::shared_ptr<Utils::Ads::IRewardedVideoService> RewardedVideoService;
    std::shared_ptr<Dockmere::Departures::TotalDeparturesStartedService> TotalDeparturesStartedService;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> AnalyticsService;
};

class DepartureBonusPresenter : public IDepartureBonusPresenter, public Platform::IDisposable {
public:
    // The first departures of a game that get no bonus.
    static constexpr int MinDeparturesStarted = 3;
    static constexpr float OfferSeconds = 30.0f;

    // Throws ArgumentNull for any missing part.
    explicit DepartureBonusPresenter(DepartureBonusPresenterArgs args);
    ~DepartureBonusPresenter() override { Dispose(); }

    void Init() override;
    // n items worth rewardMultiplier each; the message is the flight's
    // analytics message ("Name", "Amount", "Level").
    Platform::Task<> ClaimBonusIfPossibleAsync(int notMultipliedRewardAmount, int rewardMultiplier,
                                               Utils::Analytics::AnalyticsMessage analyticsMessage) override;
    bool IsClaiming() const { return _claiming; }
    void Dispose() override;

private:
    static Platform::Task<> ClaimAsync(DepartureBonusPresenter* self, int n, int multiplier,
                                       Utils::Analytics::AnalyticsMessage message, Platform::CancellationToken ct);
    static Platform::Task<bool> WaitPermissionAsync(DepartureBonusPresenter* self, Platform::CancellationToken ct);
    static Platform::Task<> OpenAndPayAsync(DepartureBonusPresenter* self, int n, Platform::CancellationToken ct);
    DepartureBonusView& View() const;

    DepartureBonusPresenterArgs _args;
    Platform::CancellationTokenSource _cts;
    bool _claiming = false;
    bool _disposed = false;
};

} // namespace Brackwell::Dockmere::Level::Departures
