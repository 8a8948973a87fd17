/*
 * Tracks one request through flags and events. Starting and focusing each set a flag and then
 * raise an event carrying this handle; finishing only sets a flag, which has to be polled. The
 * order of the steps is left to the caller.
 */
#include "foundation/camera/CameraTargetingHandle.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Cameras {

CameraTargetingHandle::CameraTargetingHandle(Platform::Transform& transform,
                                             std::optional<CameraTargetingOverrides> overrides)
    : _target(&transform.GetGameObject()), _overrides(std::move(overrides)) {}

Platform::Transform* CameraTargetingHandle::Transform() const {
    Platform::GameObject* object = _target.Get();
    return object ? &object->GetTransform() : nullptr;
}

Platform::EventToken CameraTargetingHandle::AddProcessingStarted(Handler handler) {
    return _processingStarted.Add(std::move(handler));
}
void CameraTargetingHandle::RemoveProcessingStarted(Platform::EventToken token) { _processingStarted.Remove(token); }
Platform::EventToken CameraTargetingHandle::AddFocused(Handler handler) { return _focused.Add(std::move(handler)); }
void CameraTargetingHandle::RemoveFocused(Platform::EventToken token) { _focused.Remove(token); }

void CameraTargetingHandle::StartProcessing() {
    if (_isProcessingStarted) throw Platform::InvalidOperation("");
    // Set before the event, so listeners already read it as true and it stays set even if one of
    // them throws.
    _isProcessingStarted = true;
    _processingStarted.Raise(*this);
}

void CameraTargetingHandle::MarkFocused() {
    if (_isFocused) throw Platform::InvalidOperation("");
    // Set first here too: a wait for focus begun inside a listener then returns at once instead of
    // subscribing to an event that will not come again.
    _isFocused = true;
    _focused.Raise(*this);
}

} // namespace Brackwell::Cameras
