// The heads-up free-reward button: shown with the reward's amount exactly
// while a reward is available, in its loading look while no video is, and
// each click claims the reward through the service.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/free_reward/FreeRewardButtonView.hpp"
#include "progression/free_reward/FreeRewardService.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardButtonPresenter : public Platform::IDisposable {
public:
    DOCKMERE_INJECT(FreeRewardButtonPresenter, std::shared_ptr<FreeRewardService>, Platform::Handle<FreeRewardButtonView>)
    FreeRewardButtonPresenter(std::shared_ptr<FreeRewardService> freeRewardService,
                              Platform::Handle<FreeRewardButtonView> view);
    ~FreeRewardButtonPresenter() override { Dispose(); }
    FreeRewardButtonPresenter(const FreeRewardButtonPresenter&) = delete;
    FreeRewardButtonPresenter& operator=(const FreeRewardButtonPresenter&) = delete;

    // The view follows the service from now on (a reward not available
    // hides it at once); running again does nothing.
    void Run();
    void Dispose() override;

private:
    Platform::Task<> ClickLoopAsync(Platform::CancellationToken ct);

    std::shared_ptr<FreeRewardService> _freeRewardService;
    Platform::Handle<FreeRewardButtonView> _view;
    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
    Platform::CompositeDisposable _subscriptions;
    bool _running = false;
};

} // namespace Brackwell::Dockmere::FreeReward
