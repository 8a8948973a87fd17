// Combines every motion input into the one value that the player's and the
// boat's movement read each physics step, and counts the blocks that hold it
// at zero.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/input/IMotionInput.hpp"
#include "shell/input/IMotionInputBlockService.hpp"

namespace Brackwell::Dockmere::Input {

class MotionInputRegistry : public IMotionInputBlockService {
public:
    DOCKMERE_INJECT(MotionInputRegistry, std::vector<Platform::Handle<IMotionInput>>)
    // An input listed twice counts once.
    explicit MotionInputRegistry(std::vector<Platform::Handle<IMotionInput>> inputs);

    // Zero while blocked or without inputs; otherwise the mean of the inputs
    // still alive (a destroyed input no longer steers or drags the mean down).
    Platform::Vector2 CalculateInputValue() const;
    // A block outliving the registry is harmless: its disposal then does nothing.
    Platform::Disposable CreateBlock() override;

    int BlocksCount() const { return *_blocksCount; }
    std::size_t InputCount() const { return _inputs.size(); }

private:
    std::vector<Platform::Handle<IMotionInput>> _inputs;
    std::shared_ptr<int> _blocksCount = std::make_shared<int>(0);
};

} // namespace Brackwell::Dockmere::Input
