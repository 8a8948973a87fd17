#include "foundation/camera/CameraTargetingHandleAsyncExtension.hpp"

#include "platform/tasks/CompletionSource.hpp"

namespace Brackwell::Cameras::CameraTargetingHandleAsyncExtension {

namespace {
// Removes the handler on every way out of the wait.
class FocusedSubscription {
public:
    FocusedSubscription(ICameraTargetingHandle& handle, Platform::EventToken token) : _handle(handle), _token(token) {}
    ~FocusedSubscription() { _handle.RemoveFocused(_token); }
    FocusedSubscription(const FocusedSubscription&) = delete;
    FocusedSubscription& operator=(const FocusedSubscription&) = delete;

private:
    ICameraTargetingHandle& _handle;
    Platform::EventToken _token;
};
} // namespace

Platform::Task<> WaitForFocusAsync(ICameraTargetingHandle& handle, Platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (handle.IsFocused()) co_return;
    Platform::CompletionSource<> focused;
    FocusedSubscription subscription(handle, handle.AddFocused([focused](ICameraTargetingHandle&) {
        // A copy: completing resumes the waiter, which removes this handler.
        auto source = focused;
        source.TrySetResult();
    }));
    co_await focused.Wait(ct);
}

} // namespace Brackwell::Cameras::CameraTargetingHandleAsyncExtension
