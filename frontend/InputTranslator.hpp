// Turns SDL events into app events, pointer states and key presses. Kept apart
// from the window so the rules (no repeated pause, close pauses before quit,
// touches and mouse kept apart) can be checked with synthetic events.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/InputFrame.hpp"

union SDL_Event;

namespace Brackwell::Frontend {

class InputTranslator {
public:
    explicit InputTranslator(glm::ivec2 windowSize);

    void Handle(const SDL_Event& event);
    // Hands out what happened since the last call and starts the next frame:
    // pressed/released flags clear and lifted touches go away.
    InputFrame TakeFrame();

    void SetWindowSize(glm::ivec2 size) { _windowSize = size; }
    bool Paused() const { return _paused; }

private:
    struct Touch {
        std::int64_t Finger = 0;
        PointerState State;
    };

    void RaisePause(bool paused);
    void RaiseQuit();
    void ReleaseAllPointers();
    Touch* FindTouch(std::int64_t finger);
    int LowestFreeTouchId() const;
    PointerState& Mouse();

    glm::ivec2 _windowSize;
    bool _paused = false;
    // The window is taken to have focus at start, so the first "gained" that
    // SDL sends when it appears raises nothing.
    bool _focused = true;
    bool _quitRaised = false;
    std::optional<PointerState> _mouse;
    std::vector<Touch> _touches;
    std::vector<AppEvent> _events;
    std::vector<Key> _keys;
    std::optional<glm::ivec2> _resized;
};

} // namespace Brackwell::Frontend
