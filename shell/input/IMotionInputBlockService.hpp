// Lets flows stop the player's and the boat's movement for a while: while any
// block is held the combined motion input reads zero. Blocks are counted, so
// each holder disposes its own and input returns with the last one.
#pragma once

#include "platform/core/Disposable.hpp"

namespace Brackwell::Dockmere::Input {

class IMotionInputBlockService {
public:
    virtual ~IMotionInputBlockService() = default;
    // Acts on its first disposal only.
    virtual Platform::Disposable CreateBlock() = 0;
};

} // namespace Brackwell::Dockmere::Input
