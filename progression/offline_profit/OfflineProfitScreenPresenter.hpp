// The offline-profit popup flow: asks the reward service for an offer once
// and, when there is one, shows the popup with the amount, waits for a claim
// (the simple button pays at once, the video button only for a watched
// video; anything else waits for the next click), pays the wallet, plays the
// money effect, hides the popup and destroys it. Each step is reported to
// analytics. A flow that fails once the popup is shown destroys the popup,
// so the player is never left with a popup that no longer answers; the error
// is logged. Disposing the presenter ends the flow.
#pragma once

#include <memory>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/offline_profit/OfflineProfitRewardService.hpp"
#include "progression/offline_profit/OfflineProfitScreen.hpp"
#include "progression/offline_profit/OfflineProfitScreenParams.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

class OfflineProfitScreenPresenter : public Platform::IDisposable {
public:
    static constexpr const char* RewardedVideoPlacement = "offline_profit";
    static constexpr const char* PopupShowEvent = "OfflineProfitPopupShow";
    static constexpr const char* PopupButtonClickEvent = "OfflineProfitPopupButtonClick";
    static constexpr const char* IncomeEvent = "OfflineProfitIncome";
    static constexpr const char* PopupHideEvent = "OfflineProfitPopupHide";

    DOCKMERE_INJECT(OfflineProfitScreenPresenter, Platform::TemplateRef, Platform::Handle<Platform::GameObject>,
                    std::shared_ptr<OfflineProfitRewardService>, std::shared_ptr<Products::ICommonProductStorage>,
                    std::shared_ptr<Utils::Ads::IRewardedVideoService>,
                    std::shared_ptr<Utils::Analytics::IAnalyticsService>, OfflineProfitScreenParams,
                    std::shared_ptr<Gameplay::Player::IPlayerCharacterService>)
    OfflineProfitScreenPresenter(Platform::TemplateRef screenTemplate, Platform::Handle<Platform::GameObject> screenParent,
                                 std::shared_ptr<OfflineProfitRewardService> rewardService,
                                 std::shared_ptr<Products::ICommonProductStorage> commonProductStorage,
                                 std::shared_ptr<Utils::Ads::IRewardedVideoService> rewardedVideoService,
                                 std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService,
                                 OfflineProfitScreenParams params,
                                 std::shared_ptr<Gameplay::Player::IPlayerCharacterService> playerCharacterService);
    ~OfflineProfitScreenPresenter() override { Dispose(); }
    OfflineProfitScreenPresenter(const OfflineProfitScreenPresenter&) = delete;
    OfflineProfitScreenPresenter& operator=(const OfflineProfitScreenPresenter&) = delete;

    // Starts the flow without awaiting it.
    void Run();
    void Dispose() override;

    // The flow itself, for callers that await it.
    Platform::Task<> RunAsync(Platform::CancellationToken ct);

private:
    Platform::Task<> PresentAsync(OfflineProfitScreen& screen, OfflineProfitReward reward, Platform::CancellationToken ct);
    void ReportPlacement(const char* eventKey, OfflineProfitRewardKind kind, const int* amount);

    Platform::TemplateRef _screenTemplate;
    Platform::Handle<Platform::GameObject> _screenParent;
    std::shared_ptr<OfflineProfitRewardService> _rewardService;
    std::shared_ptr<Products::ICommonProductStorage> _commonProductStorage;
    std::shared_ptr<Utils::Ads::IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analyticsService;
    OfflineProfitScreenParams _params;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> _playerCharacterService;
    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
};

} // namespace Brackwell::Dockmere::OfflineProfit
