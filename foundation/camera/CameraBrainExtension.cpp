/*
 * Waits out a camera blend by asking the brain once per frame whether it is still blending.
 */
#include "foundation/camera/CameraBrainExtension.hpp"

#include "platform/core/Handle.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Cameras::CameraBrainExtension {

Platform::Task<> WaitForBlendCompletionAsync(Platform::CameraBrain& brain, Platform::CancellationToken ct,
                                             bool performInitialManualUpdate) {
    // The brain can be destroyed between frames, so the loop tests this handle instead of the
    // reference.
    Platform::Handle<Platform::CameraBrain> alive(brain);
    if (performInitialManualUpdate) brain.ManualUpdate();
    while (alive && alive->IsBlending()) co_await Platform::NextFrame(ct);
}

} // namespace Brackwell::Cameras::CameraBrainExtension
