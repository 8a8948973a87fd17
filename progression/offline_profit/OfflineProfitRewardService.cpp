/*
 * Remembers when the app was left and turns a long enough absence into one offer. After Run, a
 * pause or a quit stores the wall-clock time under a single prefs key, and a resume deletes it.
 * TryClaimRewardOffer uses that key up, so it must be called before a resume event removes the
 * stored time. MakeReward then works out the amounts.
 */
#include "progression/offline_profit/OfflineProfitRewardService.hpp"

#include <chrono>
#include <cmath>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

OfflineProfitRewardService::OfflineProfitRewardService(
    std::shared_ptr<Utils::App::IAppPauseStateProvider> pauseStateProvider,
    std::shared_ptr<Utils::App::IAppQuitProvider> quitProvider, std::shared_ptr<Utils::Prefs::IPrefsService> prefsService,
    std::shared_ptr<Rewards::ICommonRewardService> commonRewardService, std::shared_ptr<const OfflineProfitConfig> config,
    std::shared_ptr<Utils::App::IWallClock> wallClock)
    : _pauseStateProvider(std::move(pauseStateProvider)),
      _quitProvider(std::move(quitProvider)),
      _prefsService(std::move(prefsService)),
      _commonRewardService(std::move(commonRewardService)),
      _config(std::move(config)),
      _wallClock(std::move(wallClock)) {
    if (!_pauseStateProvider) throw Platform::ArgumentNull("pauseStateProvider");
    if (!_quitProvider) throw Platform::ArgumentNull("quitProvider");
    if (!_prefsService) throw Platform::ArgumentNull("prefsService");
    if (!_commonRewardService) throw Platform::ArgumentNull("commonRewardService");
    if (!_config) throw Platform::ArgumentNull("config");
    if (!_wallClock) throw Platform::ArgumentNull("wallClock");
}

void OfflineProfitRewardService::Run() {
    // A second Run while subscribed changes nothing; after Dispose, Run subscribes afresh.
    if (!_pauseSubscription.IsDisposed()) return;
    _pauseSubscription = _pauseStateProvider->AppPause().Subscribe([this](bool isPaused) {
        if (isPaused) {
            StoreNow();
        } else {
            // Back in play: a moment kept from here would count the play
            // after it, up to a crash or a kill, as time away.
            _prefsService->DeleteKey(AppPauseTimestampPrefsKey);
        }
    });
    _quitSubscription = _quitProvider->AppQuit().Subscribe([this] { StoreNow(); });
}

// Both callbacks hold a bare this, so the subscriptions must end before the service is destroyed.
void OfflineProfitRewardService::Dispose() {
    _pauseSubscription.Dispose();
    _quitSubscription.Dispose();
}

void OfflineProfitRewardService::StoreNow() {
    _prefsService->SetLong(AppPauseTimestampPrefsKey, Utils::App::ToUnixSeconds(_wallClock->UtcNow()));
}

std::optional<OfflineProfitReward> OfflineProfitRewardService::TryClaimRewardOffer() {
    if (!_prefsService->HasKey(AppPauseTimestampPrefsKey)) return std::nullopt;
    const std::int64_t storedSeconds = _prefsService->GetLong(AppPauseTimestampPrefsKey, 0);
    // Deleted before anything is judged, so one absence is weighed once: even if it proves too
    // short, the next call finds no key.
    _prefsService->DeleteKey(AppPauseTimestampPrefsKey);
    // A text that does not parse reads as 0: no moment, not 1970.
    if (storedSeconds <= 0) return std::nullopt;

    const double nowSeconds =
        std::chrono::duration<double>(_wallClock->UtcNow().time_since_epoch()).count();
    // Stored 1000 and now 2800 give 1800 / 60 = 30 minutes, enough for a requirement of 30. A
    // clock set back gives a negative number, which fails any requirement of zero or more.
    const double minutesAway = (nowSeconds - static_cast<double>(storedSeconds)) / 60.0;
    if (minutesAway < static_cast<double>(_config->MinutesOfflineRequired())) return std::nullopt;

    return MakeReward(_commonRewardService->CalculateReward(), *_config);
}

OfflineProfitReward OfflineProfitRewardService::MakeReward(const Rewards::CommonReward& common,
                                                           const OfflineProfitConfig& config) {
    // A width of 0 gives a unit of 1, so only a fraction is rounded up.
    const int unit = static_cast<int>(std::pow(10.0, config.RoundingWidth()));
    const float scaled = config.CommonRewardMultiplier() * static_cast<float>(common.Amount) / static_cast<float>(unit);
    // Amount 1234, multiplier 1.5 and width 2: the unit is 100, 1851 / 100 = 18.51 rounds up to
    // 19, and the simple claim pays 1900.
    const int simple = static_cast<int>(std::ceil(scaled)) * unit;
    // Doubling after rounding keeps the video amount a multiple of the unit as well: 3800 in the
    // example above.
    return OfflineProfitReward::Create(common.ProductPersistenceId, simple, 2 * simple);
}

} // namespace Brackwell::Dockmere::OfflineProfit
