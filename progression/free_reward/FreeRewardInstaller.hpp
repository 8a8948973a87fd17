// Gameplay-scene installer of the free reward: the service (with "Config"
// ({"data": ...}) and "Params"), the heads-up button's presenter (over the
// FreeRewardButtonView on "GameplayScreen"'s reward button) and the start-up,
// each single. The start-up is chosen when it is first resolved: the remote
// setting "ExtraReward" (an int, non-zero is on, off by default) gives the
// real one, otherwise the one that hides the button and the cash machines.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "progression/free_reward/FreeRewardConfig.hpp"
#include "progression/free_reward/FreeRewardServiceParams.hpp"
#include "shell/ui/GameplayScreen.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardInstaller : public Platform::ComponentBase<FreeRewardInstaller>, public Platform::IInstaller {
public:
    // Throws InvalidOperation when the screen has no reward button with a FreeRewardButtonView.
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const FreeRewardConfig> _config;
    FreeRewardServiceParams _params;
    Platform::Handle<Ui::GameplayScreen> _gameplayScreen;
};

} // namespace Brackwell::Dockmere::FreeReward
