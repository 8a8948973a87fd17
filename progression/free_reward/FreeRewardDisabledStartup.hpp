// The free reward switched off: the heads-up button is hidden (no reward
// ever becomes available) and every cash machine's object with it.
#pragma once

#include <memory>

#include "level/level/ILevelService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/free_reward/FreeRewardButtonPresenter.hpp"
#include "progression/free_reward/FreeRewardProductSender.hpp"
#include "progression/free_reward/IFreeRewardStartup.hpp"

namespace Brackwell::Dockmere::FreeReward {

// Start-up used while the feature is off. It needs the button presenter and the level service,
// refuses null for either, and leaves the free-reward service alone: nothing here starts it.
class FreeRewardDisabledStartup : public IFreeRewardStartup {
public:
    DOCKMERE_INJECT(FreeRewardDisabledStartup, std::shared_ptr<FreeRewardButtonPresenter>,
                    std::shared_ptr<Level::ILevelService>)
    FreeRewardDisabledStartup(std::shared_ptr<FreeRewardButtonPresenter> freeRewardButtonPresenter,
                              std::shared_ptr<Level::ILevelService> levelService)
        : _buttonPresenter(std::move(freeRewardButtonPresenter)), _levelService(std::move(levelService)) {
        if (!_buttonPresenter) throw Platform::ArgumentNull("freeRewardButtonPresenter");
        if (!_levelService) throw Platform::ArgumentNull("levelService");
    }

    void Run() override {
        // The presenter runs even with the feature off, because it is the presenter that hides the
        // button when no reward is available; without this call the button would stay as the scene
        // left it.
        _buttonPresenter->Run();
        // This is a single pass over the machines the level service returns now, so one added
        // afterwards is not hidden here.
        for (FreeRewardProductSender* machine : _levelService->Get<FreeRewardProductSender>()) machine->HideLevelObject();
    }

private:
    std::shared_ptr<FreeRewardButtonPresenter> _buttonPresenter;
    std::shared_ptr<Level::ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::FreeReward
