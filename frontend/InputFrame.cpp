/*
 * Answers questions about one polled frame by scanning its lists, leaving the frame unchanged.
 */
#include "frontend/InputFrame.hpp"

#include <algorithm>

namespace Brackwell::Frontend {

bool InputFrame::QuitRequested() const {
    return std::any_of(AppEvents.begin(), AppEvents.end(),
                       [](const AppEvent& e) { return e.Kind == AppEventKind::Quit; });
}

bool InputFrame::WasPressed(Key key) const {
    return std::find(KeysPressed.begin(), KeysPressed.end(), key) != KeysPressed.end();
}

// With the mouse and touches 0 and 2 in Pointers, the loop passes the mouse and returns touch 0;
// an empty list gives nullopt.
std::optional<PointerState> InputFrame::Primary() const {
    const PointerState* mouse = nullptr;
    for (const auto& p : Pointers) {
        if (p.IsTouch) {
            return p;
        }
        mouse = &p;
    }
    if (mouse) {
        return *mouse;
    }
    return std::nullopt;
}

} // namespace Brackwell::Frontend
