// What Enqueue hands to the caller: the request's handle, finishing it when it
// goes out of scope. A caller that is cancelled, throws or is disposed before
// it calls Finish therefore still lets the next request be served.
#pragma once

#include <memory>

#include "foundation/camera/CameraTargetingHandle.hpp"

namespace Brackwell::Cameras {

class CameraTargetingHandleGuard final : public ICameraTargetingHandle {
public:
    explicit CameraTargetingHandleGuard(std::shared_ptr<CameraTargetingHandle> handle) : _handle(std::move(handle)) {}
    ~CameraTargetingHandleGuard() override { _handle->Finish(); }
    CameraTargetingHandleGuard(const CameraTargetingHandleGuard&) = delete;
    CameraTargetingHandleGuard& operator=(const CameraTargetingHandleGuard&) = delete;

    Platform::EventToken AddProcessingStarted(Handler handler) override {
        return _handle->AddProcessingStarted(std::move(handler));
    }
    void RemoveProcessingStarted(Platform::EventToken token) override { _handle->RemoveProcessingStarted(token); }
    Platform::EventToken AddFocused(Handler handler) override { return _handle->AddFocused(std::move(handler)); }
    void RemoveFocused(Platform::EventToken token) override { _handle->RemoveFocused(token); }
    bool IsProcessingStarted() const override { return _handle->IsProcessingStarted(); }
    bool IsFocused() const override { return _handle->IsFocused(); }
    void Finish() override { _handle->Finish(); }

private:
    std::shared_ptr<CameraTargetingHandle> _handle;
};

} // namespace Brackwell::Cameras
