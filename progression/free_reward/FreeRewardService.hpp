// The free reward: once enough departures have started overall, a reward
// becomes claimable for Duration seconds after every Cooldown seconds of game
// time. A claim (from the heads-up button or a cash machine) shows a rewarded
// video; a watched one pays the common reward times the multiplier, plays
// the money effect and starts a full cooldown. One claim runs at a time
// across every source; a claim that ends in any way, cancellation included,
// lets the next one in.
#pragma once

#include <memory>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Time.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/free_reward/FreeRewardConfig.hpp"
#include "progression/free_reward/FreeRewardServiceParams.hpp"
#include "progression/free_reward/FreeRewardSource.hpp"
#include "progression/rewards/CommonReward.hpp"
#include "progression/rewards/ICommonRewardService.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardService : public Platform::IDisposable {
public:
    static constexpr const char* ActivatedEvent = "FreeRewardActivated";
    static constexpr const char* DeactivatedEvent = "FreeRewardDeactivated";
    static constexpr const char* IncomeEvent = "FreeRewardIncome";

    DOCKMERE_INJECT(FreeRewardService, std::shared_ptr<const FreeRewardConfig>, FreeRewardServiceParams,
                    std::shared_ptr<Utils::Ads::IRewardedVideoService>, std::shared_ptr<Products::ICommonProductStorage>,
                    std::shared_ptr<Utils::Analytics::IAnalyticsService>,
                    std::shared_ptr<Gameplay::Player::IPlayerCharacterService>,
                    std::shared_ptr<Departures::TotalDeparturesStartedService>,
                    std::shared_ptr<Rewards::ICommonRewardService>, std::shared_ptr<Platform::Time>)
    FreeRewardService(std::shared_ptr<const FreeRewardConfig> config, FreeRewardServiceParams params,
                      std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService,
                      std::shared_ptr<Products::ICommonProductStorage> commonProductStorage,
                      std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService,
                      std::shared_ptr<Gameplay::Player::IPlayerCharacterService> playerCharacterService,
                      std::shared_ptr<Departures::TotalDeparturesStartedService> totalDeparturesStartedService,
                      std::shared_ptr<Rewards::ICommonRewardService> commonRewardService,
                      std::shared_ptr<Platform::Time> time);
    ~FreeRewardService() override { Dispose(); }
    FreeRewardService(const FreeRewardService&) = delete;
    FreeRewardService& operator=(const FreeRewardService&) = delete;

    Platform::ReadOnlyReactiveProperty<bool> IsRunningProp() const { return _isRunning.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<float> TimeUntilRewardProp() const { return _timeUntilReward.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<bool> IsRewardAvailableProp() const { return _isRewardAvailable.AsReadOnly(); }
    Platform::ReadOnlyReactiveProperty<bool> IsRewardedVideoAvailableProp() const {
        return _isRewardedVideoAvailable.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<bool> IsRewardRequestedProp() const { return _isRewardRequested.AsReadOnly(); }

    // Starts the feature without awaiting it: it waits for enough departures,
    // then runs until disposed.
    void Run();
    Platform::Task<> RunAsync(Platform::CancellationToken ct);

    // One claim: false at once unless a reward and a video are available and
    // no other claim runs; then true only for a watched video.
    Platform::Task<bool> TryGiveRewardAsync(FreeRewardSource source, Platform::CancellationToken ct);

    // The params' currency and the common reward times the multiplier,
    // truncated toward zero.
    Rewards::CommonReward CalcFreeRewardAmount();

    void Dispose() override;

private:
    void RestartCycle();
    void UpdateFrame();
    Platform::Task<> CycleAsync(Platform::CancellationToken ct);
    void ReportEmpty(const char* eventKey);

    std::shared_ptr<const FreeRewardConfig> _config;
    FreeRewardServiceParams _params;
    std::shared_ptr<Utils::Ads::IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<Products::ICommonProductStorage> _commonProductStorage;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analyticsService;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> _playerCharacterService;
    std::shared_ptr<Departures::TotalDeparturesStartedService> _totalDeparturesStartedService;
    std::shared_ptr<Rewards::ICommonRewardService> _commonRewardService;
    std::shared_ptr<Platform::Time> _time;

    Platform::ReactiveProperty<bool> _isRunning{false};
    Platform::ReactiveProperty<float> _timeUntilReward{0.0f};
    Platform::ReactiveProperty<bool> _isRewardAvailable{false};
    Platform::ReactiveProperty<bool> _isRewardedVideoAvailable{false};
    Platform::ReactiveProperty<bool> _isRewardRequested{false};

    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
    std::unique_ptr<Platform::CancellationTokenSource> _cycleCts;
    Platform::Disposable _frameSubscription;
};

} // namespace Brackwell::Dockmere::FreeReward
