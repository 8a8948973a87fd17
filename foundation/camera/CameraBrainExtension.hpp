// Awaiting the end of the camera brain's blend.
#pragma once

#include "platform/cameras/CameraBrain.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Cameras::CameraBrainExtension {

// With performInitialManualUpdate the brain first reacts to changes made this
// frame. Then waits frame by frame (cancellable) while it blends; completes at
// once when no blend is running, and when the brain is destroyed.
Platform::Task<> WaitForBlendCompletionAsync(Platform::CameraBrain& brain, Platform::CancellationToken ct = {},
                                             bool performInitialManualUpdate = true);

} // namespace Brackwell::Cameras::CameraBrainExtension
