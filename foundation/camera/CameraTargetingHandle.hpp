// The queue's record of one focus request: its target, its overrides and how
// far it has come (processing started, focused, finished). The service holds
// it shared; the caller reaches it through a CameraTargetingHandleGuard.
#pragma once

#include <optional>

#include "foundation/camera/CameraTargetingOverrides.hpp"
#include "foundation/camera/ICameraTargetingHandle.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Event.hpp"

namespace Brackwell::Cameras {

class CameraTargetingHandle final : public ICameraTargetingHandle {
public:
    CameraTargetingHandle(Platform::Transform& transform, std::optional<CameraTargetingOverrides> overrides);

    // The target, or null once its object is gone.
    Platform::Transform* Transform() const;
    const std::optional<CameraTargetingOverrides>& Overrides() const { return _overrides; }
    bool IsFinished() const { return _isFinished; }

    Platform::EventToken AddProcessingStarted(Handler handler) override;
    void RemoveProcessingStarted(Platform::EventToken token) override;
    Platform::EventToken AddFocused(Handler handler) override;
    void RemoveFocused(Platform::EventToken token) override;
    bool IsProcessingStarted() const override { return _isProcessingStarted; }
    bool IsFocused() const override { return _isFocused; }
    void Finish() override { _isFinished = true; }

    // Each may happen once; a second call is an InvalidOperation.
    void StartProcessing();
    void MarkFocused();

private:
    Platform::Handle<Platform::GameObject> _target;
    std::optional<CameraTargetingOverrides> _overrides;
    bool _isProcessingStarted = false;
    bool _isFocused = false;
    bool _isFinished = false;
    Platform::Event<ICameraTargetingHandle&> _processingStarted;
    Platform::Event<ICameraTargetingHandle&> _focused;
};

} // namespace Brackwell::Cameras
