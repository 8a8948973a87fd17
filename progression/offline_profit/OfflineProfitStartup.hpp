// Offline profit switched on: the pause moments are stored from now on, and
// the one the previous run left is offered at once.
#pragma once

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/offline_profit/IOfflineProfitStartup.hpp"
#include "progression/offline_profit/OfflineProfitRewardService.hpp"
#include "progression/offline_profit/OfflineProfitScreenPresenter.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

// Run starts two shared services in a fixed order: first the reward service begins recording, then
// the presenter claims the earlier moment and shows the popup if it earns an offer. The
// constructor refuses null for either, so Run needs no checks.
class OfflineProfitStartup : public IOfflineProfitStartup {
public:
    DOCKMERE_INJECT(OfflineProfitStartup, std::shared_ptr<OfflineProfitRewardService>,
                    std::shared_ptr<OfflineProfitScreenPresenter>)
    OfflineProfitStartup(std::shared_ptr<OfflineProfitRewardService> rewardService,
                         std::shared_ptr<OfflineProfitScreenPresenter> screenPresenter)
        : _rewardService(std::move(rewardService)), _screenPresenter(std::move(screenPresenter)) {
        if (!_rewardService) throw Platform::ArgumentNull("rewardService");
        if (!_screenPresenter) throw Platform::ArgumentNull("screenPresenter");
    }

    void Run() override {
        // Recording comes first so that a pause while the popup is open is already stored. The
        // presenter's Run does not wait for the flow, so this method can return with the popup
        // still showing.
        _rewardService->Run();
        _screenPresenter->Run();
    }

private:
    std::shared_ptr<OfflineProfitRewardService> _rewardService;
    std::shared_ptr<OfflineProfitScreenPresenter> _screenPresenter;
};

} // namespace Brackwell::Dockmere::OfflineProfit
