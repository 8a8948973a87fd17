#include "frontend/WindowPointerSink.hpp"

#include "frontend/InputFrame.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/ui/EventSystem.hpp"

namespace Brackwell::Frontend {

using namespace Brackwell::Platform;

void WindowPointerSink::HandToEventSystem() {
    EventSystem* events = _engine->FindFirstObjectOfType<EventSystem>();
    if (events && events->Pointer() != _device) events->SetPointer(_device);
}

void WindowPointerSink::OnPointerFrame(const std::vector<Frontend::PointerState>& pointers, bool overPanel,
                                       glm::ivec2 windowSize) {
    HandToEventSystem();
    // Taps on the world become rays through the picture the window shows.
    if (windowSize.x > 0 && windowSize.y > 0) {
        if (GameCamera* camera = GameCamera::Main(*_engine)) {
            camera->SetScreenSize({static_cast<float>(windowSize.x), static_cast<float>(windowSize.y)});
        }
    }
    // Last frame's quick tap has been seen pressed; now it lifts.
    if (_releasePending) {
        _device->Release();
        _releasePending = false;
    }
    Frontend::InputFrame frame;
    frame.Pointers = pointers;
    std::optional<Frontend::PointerState> primary = frame.Primary();
    if (!primary) {
        // The mouse left the window or the last touch ended without a report.
        if (_device->Held()) _device->Release();
        return;
    }
    const Vector2 position(primary->Position.x, static_cast<float>(windowSize.y) - primary->Position.y);
    const bool wasHeld = _device->Held();
    if (primary->Held || primary->Pressed) {
        if (wasHeld && primary->Released) {
            // Lifted and put down again since the last frame: the game sees
            // the lift now and a held pointer presses anew on the next frame.
            // Kept held, the new touch would steer from the old press point.
            _device->Move(position);
            _device->Release();
        } else if (wasHeld) {
            _device->Move(position);
        } else if (!overPanel) {
            _device->Press(position);
            if (!primary->Held) _releasePending = true;
        } else {
            _device->Move(position);
        }
    } else {
        _device->Move(position);
        if (wasHeld) _device->Release();
    }
}

} // namespace Brackwell::Frontend
