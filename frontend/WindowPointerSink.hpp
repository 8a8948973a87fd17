// Feeds the window's primary pointer (the first touch, else the mouse) into
// the game's one pointer device, which the event system samples each frame.
// Window pixels from the top left become UI pixels from the bottom left.
// A tap that goes down and up between two frames is held for one frame, so
// the event system still sees its press and click; a lift and a new press
// between two frames is a release in this frame and a press in the next, so
// the new press starts a drag of its own; a press that starts over a debug
// panel is left to the panel.
//
// The app creates the device (or hands in the game session's). Device() is the instance the project container
// should bind as IPointerDevice (TouchMotionInput resolves it from there);
// every frame the first active EventSystem is handed it if it reads another,
// and the game camera (GameCamera::Main) is told the window's size, so taps
// on the world and on world-space canvases follow the drawn picture.
#pragma once

#include <memory>
#include <vector>

#include "frontend/IPointerSink.hpp"
#include "platform/ui/PointerDevice.hpp"

namespace Brackwell::Platform {
class Engine;
}

namespace Brackwell::Frontend {

class WindowPointerSink final : public IPointerSink {
public:
    // The engine must outlive the sink.
    explicit WindowPointerSink(Platform::Engine& engine)
        : WindowPointerSink(engine, std::make_shared<Platform::PointerDevice>()) {}
    // Feeds a device the game already reads (the game session's).
    WindowPointerSink(Platform::Engine& engine, std::shared_ptr<Platform::PointerDevice> device)
        : _engine(&engine), _device(std::move(device)) {}

    const std::shared_ptr<Platform::PointerDevice>& Device() const { return _device; }

    void OnPointerFrame(const std::vector<Frontend::PointerState>& pointers, bool overPanel,
                        glm::ivec2 windowSize) override;

private:
    void HandToEventSystem();

    Platform::Engine* _engine;
    std::shared_ptr<Platform::PointerDevice> _device;
    bool _releasePending = false;
};

} // namespace Brackwell::Frontend
