/*
 * Runs a timed cycle that makes a reward claimable, and pays that reward for a watched video. Run
 * waits for enough departures; after that a per-frame update publishes the countdown and video
 * availability, while CycleAsync switches the reward on and off by its own delays.
 * TryGiveRewardAsync is admitted by the flags those two set, and a paid claim restarts the cycle.
 * The cycle's token is linked to _disposeCts, so Dispose ends it too.
 */
#include "progression/free_reward/FreeRewardService.hpp"

#include <algorithm>
#include <exception>

#include "foundation/ads/RewardedVideoServiceExtension.hpp"
#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/Waits.hpp"
#include "progression/rewards/MoneyRewardEffect.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"

namespace Brackwell::Dockmere::FreeReward {

using namespace Brackwell::Platform;

FreeRewardService::FreeRewardService(std::shared_ptr<const FreeRewardConfig> config, FreeRewardServiceParams params,
                                     std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService,
                                     std::shared_ptr<Products::ICommonProductStorage> commonProductStorage,
                                     std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService,
                                     std::shared_ptr<Gameplay::Player::IPlayerCharacterService> playerCharacterService,
                                     std::shared_ptr<Departures::TotalDeparturesStartedService> totalDeparturesStartedService,
                                     std::shared_ptr<Rewards::ICommonRewardService> commonRewardService,
                                     std::shared_ptr<Time> time)
    : _config(std::move(config)),
      _params(std::move(params)),
      _rewardedVideoService(std::move(rewardedVideoService)),
      _commonProductStorage(std::move(commonProductStorage)),
      _analyticsService(std::move(analyticsService)),
      _playerCharacterService(std::move(playerCharacterService)),
      _totalDeparturesStartedService(std::move(totalDeparturesStartedService)),
      _commonRewardService(std::move(commonRewardService)),
      _time(std::move(time)),
      _disposeCts(std::make_unique<CancellationTokenSource>()) {
    // The checks read the members because the parameters have been moved from and would be null
    // here. The params are not checked: a missing currency shows up only when a claim is paid.
    if (!_config) throw ArgumentNull("config");
    if (!_rewardedVideoService) throw ArgumentNull("rewardedVideoService");
    if (!_commonProductStorage) throw ArgumentNull("commonProductStorage");
    if (!_analyticsService) throw ArgumentNull("analyticsService");
    if (!_playerCharacterService) throw ArgumentNull("playerCharacterService");
    if (!_totalDeparturesStartedService) throw ArgumentNull("totalDeparturesStartedService");
    if (!_commonRewardService) throw ArgumentNull("commonRewardService");
    if (!_time) throw ArgumentNull("time");
}

void FreeRewardService::Run() {
    if (!_disposeCts || _disposeCts->IsDisposed()) return;
    Forget(RunAsync(_disposeCts->Token()));
}

Task<> FreeRewardService::RunAsync(CancellationToken ct) {
    const float needed = _config->StartAfterDepartureCount();
    Task<int> enough = FirstAsync<int>(
        _totalDeparturesStartedService->CountProp().Where([needed](const int& count) {
            return static_cast<float>(count) >= needed;
        }),
        ct);
    co_await enough;
    _isRunning.SetValue(true);
    // The countdown must start full, because UpdateFrame subtracts from the value already there.
    // Left at its initial 0, it would stay at 0 for the whole first cooldown.
    _timeUntilReward.SetValue(_config->Cooldown());
    // The callback holds a bare this, so the subscription must end before the service does; the
    // destructor sees to that through Dispose.
    _frameSubscription = EveryUpdate().Subscribe([this](const std::int64_t&) { UpdateFrame(); });
    RestartCycle();
}

void FreeRewardService::UpdateFrame() {
    _isRewardedVideoAvailable.SetValue(_rewardedVideoService->IsAvailable());
    const float cooldown = _config->Cooldown();
    // This countdown does not decide when the reward appears; the delay in CycleAsync does. It is
    // held at the full cooldown while a reward is available, so counting starts from the top once
    // the reward goes. The clamp stops it at zero: 0.01 s left and a 0.016 s frame give 0.
    if (_isRewardAvailable.Value()) {
        _timeUntilReward.SetValue(cooldown);
    } else {
        _timeUntilReward.SetValue(std::clamp(_timeUntilReward.Value() - _time->DeltaTime(), 0.0f, cooldown));
    }
}

void FreeRewardService::RestartCycle() {
    if (!_disposeCts || _disposeCts->IsDisposed()) return;
    // The old cycle is cancelled before a new one starts. Two loops at once would both switch
    // _isRewardAvailable and report their events twice.
    Utils::Extensions::CancelThenDispose(_cycleCts);
    _cycleCts = CancellationTokenSource::CreateLinked({_disposeCts->Token()});
    Forget(CycleAsync(_cycleCts->Token()));
}

Task<> FreeRewardService::CycleAsync(CancellationToken ct) {
    // On a restart this withdraws the reward just claimed without a deactivated event, which is
    // reported only for a reward whose time ran out.
    _isRewardAvailable.SetValue(false);
    // The loop has no exit of its own and relies on cancellation of ct to leave through one of the
    // waits. With a cooldown of 60 and a duration of 20, the reward is on from 60 to 80 seconds,
    // then from 140 to 160.
    while (true) {
        auto cooldown = Delay(static_cast<double>(_config->Cooldown()), ct);
        co_await cooldown;
        _isRewardAvailable.SetValue(true);
        ReportEmpty(ActivatedEvent);
        auto duration = Delay(static_cast<double>(_config->Duration()), ct);
        co_await duration;
        _isRewardAvailable.SetValue(false);
        ReportEmpty(DeactivatedEvent);
    }
}

Task<bool> FreeRewardService::TryGiveRewardAsync(FreeRewardSource source, CancellationToken ct) {
    if (!_isRewardAvailable.Value() || !_isRewardedVideoAvailable.Value() || _isRewardRequested.Value()) co_return false;
    // Set before the first await, so a second claim made while the video is showing fails the
    // check above.
    _isRewardRequested.SetValue(true);
    Utils::Ads::RewardedVideoShowResult result = Utils::Ads::RewardedVideoShowResult::None;
    std::exception_ptr failure;
    try {
        Task<Utils::Ads::RewardedVideoShowResult> video = Utils::Ads::RewardedVideoServiceExtension::TryShowRewardedVideoAsync(
            _rewardedVideoService, std::string(ToPlacement(source)), ct);
        result = co_await video;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A claim its caller cancelled (a player walking off a cash machine)
        // must not keep every later claim out.
        _isRewardRequested.SetValue(false);
        std::rethrow_exception(failure);
    }
    // A video not watched to the end pays nothing and leaves the cycle alone, so the same reward
    // can be tried again while it lasts. Availability is not asked again here: a reward that ran
    // out during the video is still paid.
    if (result != Utils::Ads::RewardedVideoShowResult::Watched) {
        _isRewardRequested.SetValue(false);
        co_return false;
    }

    Rewards::CommonReward reward;
    // Any failure while paying must also clear the request flag, or every later claim would be
    // turned away.
    try {
        reward = CalcFreeRewardAmount();
        if (!reward.ProductPersistenceId) throw InvalidOperation("The free reward names no currency");
        auto wallet = Products::CommonProductStorageExtension::Get(*_commonProductStorage, *reward.ProductPersistenceId);
        wallet->SetValue(wallet->Value() + reward.Amount);
    } catch (...) {
        _isRewardRequested.SetValue(false);
        throw;
    }
    Utils::Analytics::AnalyticsMessage message;
    message.Add("Placement", std::string(ToName(source)));
    message.Add("Amount", static_cast<std::int32_t>(reward.Amount));
    _analyticsService->ReportEvent(IncomeEvent, &message);
    // The flag still keeps other claims out while the old cycle is cancelled and the new one
    // begins.
    RestartCycle();
    _isRewardRequested.SetValue(false);
    // The service may have been disposed while the video was showing. The effect is not awaited,
    // so the claim returns while it plays, and it takes the service's token instead of ct, so a
    // claimer who cancels after being paid does not cut it short.
    if (_disposeCts && !_disposeCts->IsDisposed()) {
        Forget(Rewards::MoneyRewardEffect::PlayAsync(_params, _playerCharacterService, reward.Amount,
                                                     _disposeCts->Token()));
    }
    co_return true;
}

Rewards::CommonReward FreeRewardService::CalcFreeRewardAmount() {
    const Rewards::CommonReward common = _commonRewardService->CalculateReward();
    Rewards::CommonReward reward;
    // The common reward lends only its amount; its own currency is ignored. An amount of 25 with a
    // multiplier of 1.5 gives 37.5, paid as 37.
    reward.ProductPersistenceId = _params.ProductPersistentId;
    reward.Amount = static_cast<int>(static_cast<float>(common.Amount) * _config->Multiplier());
    return reward;
}

// The destructor calls this again after an explicit Dispose, so each step has to bear a second
// call. Cancelling _disposeCts also ends a RunAsync that is still waiting for departures.
void FreeRewardService::Dispose() {
    _frameSubscription.Dispose();
    Utils::Extensions::CancelThenDispose(_cycleCts);
    Utils::Extensions::CancelThenDispose(_disposeCts);
}

void FreeRewardService::ReportEmpty(const char* eventKey) {
    Utils::Analytics::AnalyticsMessage empty;
    _analyticsService->ReportEvent(eventKey, &empty);
}

} // namespace Brackwell::Dockmere::FreeReward
