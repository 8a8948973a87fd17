// A pointer whose state is set from outside: the window feeds it mouse and
// first-touch input, tests press, move and release it between frames. Readers
// see the latest state; the event system samples it once per frame.
#pragma once

#include "platform/ui/IPointerDevice.hpp"

namespace Brackwell::Platform {

class PointerDevice : public IPointerDevice {
public:
    bool Held() const override { return _held; }
    Vector2 Position() const override { return _position; }

    void Press(const Vector2& position) {
        _position = position;
        _held = true;
    }
    void Move(const Vector2& position) { _position = position; }
    void Release() { _held = false; }

private:
    bool _held = false;
    Vector2 _position{0.0f, 0.0f};
};

} // namespace Brackwell::Platform
