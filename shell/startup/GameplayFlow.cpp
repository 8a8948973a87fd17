/*
 * Gates motion input in one coroutine: RunAsync takes the block before it waits for the press, and
 * Dispose, which the destructor also calls, cancels the token of that wait.
 */
#include "shell/startup/GameplayFlow.hpp"

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Engine.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

GameplayFlow::GameplayFlow(GameplayFlowHand hand, std::shared_ptr<Input::IMotionInputBlockService> motionInputBlockService)
    : _hand(std::move(hand)), _motionInputBlockService(std::move(motionInputBlockService)) {}

GameplayFlow::~GameplayFlow() { Dispose(); }

Task<> GameplayFlow::RunAsync() {
    if (_hand.PointerDown.IsEmpty()) co_return;
    CancellationToken token = _disposeTokenSource.Token();
    // Without a block service the block is empty, but the flow still waits for the press and
    // removes the hand.
    Disposable block = _motionInputBlockService ? _motionInputBlockService->CreateBlock() : Disposable::Empty();
    co_await FirstAsync(_hand.PointerDown, token);
    block.Dispose();
    // Get can give null, so a missing object is skipped.
    if (GameObject* hand = _hand.Object.Get()) Destroy(*hand);
}

void GameplayFlow::Dispose() { Utils::Extensions::CancelThenDispose(_disposeTokenSource); }

} // namespace Brackwell::Dockmere::Startup
