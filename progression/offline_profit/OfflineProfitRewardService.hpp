// Offline profit's clock and offer. While it runs, every app pause and the
// app's quit store the wall-clock moment (Unix seconds) under
// "OfflineProfitAppPauseTimestamp"; a resume deletes it, so only a moment at
// which the app really left (not one followed by more play and a crash)
// counts as time away. An offer consumes the stored moment: enough minutes
// away give the common reward scaled and rounded up, and twice that for a
// watched video.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/app/IAppQuitProvider.hpp"
#include "foundation/app/IWallClock.hpp"
#include "foundation/prefs/IPrefsService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/offline_profit/OfflineProfitConfig.hpp"
#include "progression/offline_profit/OfflineProfitReward.hpp"
#include "progression/rewards/ICommonRewardService.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

class OfflineProfitRewardService : public Platform::IDisposable {
public:
    static constexpr std::string_view AppPauseTimestampPrefsKey = "OfflineProfitAppPauseTimestamp";

    DOCKMERE_INJECT(OfflineProfitRewardService, std::shared_ptr<Utils::App::IAppPauseStateProvider>,
                    std::shared_ptr<Utils::App::IAppQuitProvider>, std::shared_ptr<Utils::Prefs::IPrefsService>,
                    std::shared_ptr<Rewards::ICommonRewardService>, std::shared_ptr<const OfflineProfitConfig>,
                    std::shared_ptr<Utils::App::IWallClock>)
    OfflineProfitRewardService(std::shared_ptr<Utils::App::IAppPauseStateProvider> pauseStateProvider,
                               std::shared_ptr<Utils::App::IAppQuitProvider> quitProvider,
                               std::shared_ptr<Utils::Prefs::IPrefsService> prefsService,
                               std::shared_ptr<Rewards::ICommonRewardService> commonRewardService,
                               std::shared_ptr<const OfflineProfitConfig> config,
                               std::shared_ptr<Utils::App::IWallClock> wallClock);
    ~OfflineProfitRewardService() override { Dispose(); }

    // Starts storing the pause moments. Running again does nothing.
    void Run();
    void Dispose() override;

    // The offer the stored moment gives, consuming the moment whatever the
    // answer: none without a moment, for a moment that is not a positive
    // number of seconds, or for fewer minutes away than the config asks.
    // The time away decides only whether there is an offer, not its amount.
    std::optional<OfflineProfitReward> TryClaimRewardOffer();

    // The offer's amounts for a common reward: simple = ceil(multiplier x
    // amount / 10^width) x 10^width, in single precision; video = 2 x simple.
    static OfflineProfitReward MakeReward(const Rewards::CommonReward& common, const OfflineProfitConfig& config);

private:
    void StoreNow();

    std::shared_ptr<Utils::App::IAppPauseStateProvider> _pauseStateProvider;
    std::shared_ptr<Utils::App::IAppQuitProvider> _quitProvider;
    std::shared_ptr<Utils::Prefs::IPrefsService> _prefsService;
    std::shared_ptr<Rewards::ICommonRewardService> _commonRewardService;
    std::shared_ptr<const OfflineProfitConfig> _config;
    std::shared_ptr<Utils::App::IWallClock> _wallClock;
    Platform::Disposable _pauseSubscription;
    Platform::Disposable _quitSubscription;
};

} // namespace Brackwell::Dockmere::OfflineProfit
