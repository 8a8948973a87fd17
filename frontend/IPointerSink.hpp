// Where the window's pointer states go each frame, before the engine steps.
// The UI's pointer device is fed through this seam (WindowPointerSink); without
// a sink the states are dropped.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "frontend/InputFrame.hpp"

namespace Brackwell::Frontend {

class IPointerSink {
public:
    virtual ~IPointerSink() = default;
    // The mouse (when seen) and active touches, in window pixels from the top
    // left of a window of windowSize. overPanel is true while a debug panel
    // has the pointer, so the game should not also take a new press; releases
    // still arrive so nothing stays held.
    virtual void OnPointerFrame(const std::vector<Frontend::PointerState>& pointers, bool overPanel,
                                glm::ivec2 windowSize) = 0;
};

} // namespace Brackwell::Frontend
