// The free reward switched on: the service starts (it waits for enough
// departures by itself), then the heads-up button follows it.
#pragma once

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/free_reward/FreeRewardButtonPresenter.hpp"
#include "progression/free_reward/FreeRewardService.hpp"
#include "progression/free_reward/IFreeRewardStartup.hpp"

namespace Brackwell::Dockmere::FreeReward {

// Constructing this starts nothing; shared ownership keeps both parts alive at least as long as
// the start-up itself.
class FreeRewardStartup : public IFreeRewardStartup {
public:
    DOCKMERE_INJECT(FreeRewardStartup, std::shared_ptr<FreeRewardService>, std::shared_ptr<FreeRewardButtonPresenter>)
    FreeRewardStartup(std::shared_ptr<FreeRewardService> freeRewardService,
                      std::shared_ptr<FreeRewardButtonPresenter> freeRewardButtonPresenter)
        : _freeRewardService(std::move(freeRewardService)), _buttonPresenter(std::move(freeRewardButtonPresenter)) {
        // Both parts are checked here because Run uses them without a test.
        if (!_freeRewardService) throw Platform::ArgumentNull("freeRewardService");
        if (!_buttonPresenter) throw Platform::ArgumentNull("freeRewardButtonPresenter");
    }

    void Run() override {
        // The service's Run does not wait for the departures to add up, so the presenter may start
        // while IsRunningProp is still false and has to cope with that state.
        _freeRewardService->Run();
        _buttonPresenter->Run();
    }

private:
    std::shared_ptr<FreeRewardService> _freeRewardService;
    std::shared_ptr<FreeRewardButtonPresenter> _buttonPresenter;
};

} // namespace Brackwell::Dockmere::FreeReward
