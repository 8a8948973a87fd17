// Awaiting a focus request's arrival. The handle must outlive the wait.
#pragma once

#include "foundation/camera/ICameraTargetingHandle.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Cameras::CameraTargetingHandleAsyncExtension {

// Cancelled at once when ct already is (even for a focused handle); complete
// at once when the handle is focused; otherwise completes at its Focused
// event, or ends cancelled when ct is cancelled first.
Platform::Task<> WaitForFocusAsync(ICameraTargetingHandle& handle, Platform::CancellationToken ct = {});

} // namespace Brackwell::Cameras::CameraTargetingHandleAsyncExtension
