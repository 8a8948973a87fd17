// The gameplay scene's installer: binds the gameplay start-up, which the
// container initialises once the scene is wired, and the first-touch flow
// with the scene's tutorial hand.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/startup/GameplayFlow.hpp"

namespace Brackwell::Dockmere::Startup {

class LevelInstaller : public Platform::ComponentBase<LevelInstaller>, public Platform::IInstaller {
public:
    void ReadFields(Platform::FieldReader& reader);

    void SetMoveHand(GameplayFlowHand hand) { _moveHand = std::move(hand); }

    // GameplayStartup (itself and initialisable) and GameplayFlow (itself
    // and disposable, given the hand), each single.
    void InstallBindings(Platform::Container& container) override;

private:
    GameplayFlowHand _moveHand;
};

} // namespace Brackwell::Dockmere::Startup
