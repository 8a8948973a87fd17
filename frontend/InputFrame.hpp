// What the window reported since the previous poll: app events in the order
// they happened, pointer states and key presses.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Brackwell::Frontend {

enum class AppEventKind { Pause, Focus, Quit };

// Pause carries paused (true on minimise, false on restore); Focus carries
// whether the window has focus; Quit carries nothing.
struct AppEvent {
    AppEventKind Kind = AppEventKind::Quit;
    bool Value = false;

    bool operator==(const AppEvent&) const = default;
};

enum class Key { F1, Escape };

// The mouse is pointer -1; touches get the lowest free id from 0 upward and
// keep it until they lift.
inline constexpr int MousePointerId = -1;

struct PointerState {
    int Id = MousePointerId;
    bool IsTouch = false;
    // Window pixels, origin at the top left.
    glm::vec2 Position{0.0f};
    bool Held = false;
    // Went down / came up during the frame; both can be true for a quick tap.
    bool Pressed = false;
    bool Released = false;
};

struct InputFrame {
    std::vector<AppEvent> AppEvents;
    // The mouse first (when it has been seen), then active touches by id.
    std::vector<PointerState> Pointers;
    std::vector<Key> KeysPressed;
    // Set when the window's size changed during the frame.
    std::optional<glm::ivec2> Resized;

    bool QuitRequested() const;
    bool WasPressed(Key key) const;
    // The first touch while any touch is down or just lifted, otherwise the mouse.
    std::optional<PointerState> Primary() const;
};

} // namespace Brackwell::Frontend
