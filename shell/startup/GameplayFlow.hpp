// The first-touch gate of the gameplay scene: the player cannot move until
// the tutorial hand has been pressed once; then the hand goes away.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/input/IMotionInputBlockService.hpp"

namespace Brackwell::Dockmere::Startup {

// The tutorial hand as the flow sees it: the stream of presses on it and the
// object to remove after the first. A default value means the scene has no hand.
struct GameplayFlowHand {
    Platform::Observable<Platform::Unit> PointerDown;
    Platform::Handle<Platform::GameObject> Object;
};

class GameplayFlow : public Platform::IDisposable {
public:
    // The block service comes with the player's input; a level without a
    // player has no input to block.
    DOCKMERE_INJECT(GameplayFlow, GameplayFlowHand, Platform::IfBound<Input::IMotionInputBlockService>)
    GameplayFlow(GameplayFlowHand hand, std::shared_ptr<Input::IMotionInputBlockService> motionInputBlockService);
    ~GameplayFlow() override;
    GameplayFlow(const GameplayFlow&) = delete;
    GameplayFlow& operator=(const GameplayFlow&) = delete;

    // Blocks motion input until the first press on the hand, then releases it
    // and destroys the hand. Disposal while waiting releases the block and
    // leaves the hand. A scene without a hand (or without motion input) has
    // nothing to gate.
    Platform::Task<> RunAsync();
    void Dispose() override;

private:
    GameplayFlowHand _hand;
    std::shared_ptr<Input::IMotionInputBlockService> _motionInputBlockService;
    Platform::CancellationTokenSource _disposeTokenSource;
};

} // namespace Brackwell::Dockmere::Startup
