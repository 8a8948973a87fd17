/*
 * Folds a stream of SDL events into state that is handed out one frame at a time. Handle updates
 * the mouse, the touches and the queued app events and keys; TakeFrame copies or moves them out,
 * then clears what belongs to that frame only. Held state, positions and the pause, focus and quit
 * flags carry over, which is how repeated events are recognised and dropped.
 */
#include "frontend/InputTranslator.hpp"

#include <algorithm>

#include <SDL2/SDL.h>

namespace Brackwell::Frontend {

InputTranslator::InputTranslator(glm::ivec2 windowSize) : _windowSize(windowSize) {}

// Queues an event only on a real change, so two minimise events in a row give one Pause.
void InputTranslator::RaisePause(bool paused) {
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    _events.push_back({AppEventKind::Pause, paused});
}

void InputTranslator::RaiseQuit() {
    // SDL can report one close both as a window close and as SDL_QUIT; the flag lets a single Quit
    // through. If the window was already minimised, RaisePause adds nothing and only the Quit is
    // queued.
    if (_quitRaised) {
        return;
    }
    // Closing pauses first, the way a phone pauses an app before ending it,
    // so whatever saves on pause also runs on close.
    RaisePause(true);
    _quitRaised = true;
    _events.push_back({AppEventKind::Quit, false});
}

// Released touches stay in the list until TakeFrame has reported them. Later motion from such a
// finger is ignored, since FindTouch matches held touches only.
void InputTranslator::ReleaseAllPointers() {
    // Without focus the button-up may never arrive; a pointer left held would
    // keep a joystick pushed after the player came back.
    auto release = [](PointerState& p) {
        if (p.Held) {
            p.Held = false;
            p.Released = true;
        }
    };
    if (_mouse) {
        release(*_mouse);
    }
    for (auto& t : _touches) {
        release(t.State);
    }
}

InputTranslator::Touch* InputTranslator::FindTouch(std::int64_t finger) {
    for (auto& t : _touches) {
        // A finger id can come back in the same frame its touch lifted. The lifted entry must keep
        // its release, so it is skipped here and the new press gets its own entry: if touch 0 just
        // lifted, the new one becomes touch 1.
        if (t.Finger == finger && t.State.Held) {
            return &t;
        }
    }
    return nullptr;
}

// Ids in use 0 and 2 give 1. A lifted touch blocks its id until TakeFrame drops it, so no two
// pointers in a frame share an id.
int InputTranslator::LowestFreeTouchId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(_touches.begin(), _touches.end(),
                                [id](const Touch& t) { return t.State.Id == id; });
        if (!used) {
            return id;
        }
    }
}

// Created by the first real mouse event, so a frame has no mouse pointer before then.
PointerState& InputTranslator::Mouse() {
    if (!_mouse) {
        _mouse = PointerState{};
    }
    return *_mouse;
}

void InputTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        RaiseQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            RaiseQuit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_quitRaised) {
                RaisePause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Restoring from maximised also reports "restored"; only a window
            // that was minimised resumes.
            if (!_quitRaised) {
                RaisePause(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (!focused) {
                ReleaseAllPointers();
            }
            // After a quit no further focus changes are queued, though losing focus still releases
            // the pointers above.
            if (focused != _focused && !_quitRaised) {
                _focused = focused;
                _events.push_back({AppEventKind::Focus, focused});
            }
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Empty sizes are ignored, so finger positions keep scaling by the last usable size.
            // Of several changes in one frame, the last is reported.
            if (event.window.data1 > 0 && event.window.data2 > 0) {
                _windowSize = {event.window.data1, event.window.data2};
                _resized = _windowSize;
            }
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        // SDL can synthesise mouse events from touches; taking them would report one finger as two
        // pointers.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Mouse().Position = {float(event.motion.x), float(event.motion.y)};
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            auto& m = Mouse();
            m.Position = {float(event.button.x), float(event.button.y)};
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Flags add up until TakeFrame, so a down and up between two polls leaves Pressed and
            // Released both true with Held false. An up that follows a focus loss finds Held
            // already false and adds no second release.
            if (down && !m.Held) {
                m.Pressed = true;
            } else if (!down && m.Held) {
                m.Released = true;
            }
            m.Held = down;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: touches synthesised from the mouse are already covered by the mouse
        // events.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break;
        }
        // SDL gives finger positions as fractions of the window: x 0.5 in a 1280 wide window
        // becomes pixel 640.
        glm::vec2 position{event.tfinger.x * float(_windowSize.x),
                           event.tfinger.y * float(_windowSize.y)};
        Touch* touch = FindTouch(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            // A repeated down for a held finger only moves it, and motion or up for an unknown
            // finger does nothing.
            if (!touch) {
                Touch t;
                t.Finger = event.tfinger.fingerId;
                t.State.Id = LowestFreeTouchId();
                t.State.IsTouch = true;
                t.State.Held = true;
                t.State.Pressed = true;
                _touches.push_back(t);
                touch = &_touches.back();
            }
            touch->State.Position = position;
        } else if (touch) {
            touch->State.Position = position;
            if (event.type == SDL_FINGERUP) {
                touch->State.Held = false;
                touch->State.Released = true;
            }
        }
        break;
    }
    case SDL_KEYDOWN:
        // Key repeats while a key stays down are skipped, so one press is listed once.
        if (event.key.repeat == 0) {
            if (event.key.keysym.sym == SDLK_F1) {
                _keys.push_back(Key::F1);
            } else if (event.key.keysym.sym == SDLK_ESCAPE) {
                _keys.push_back(Key::Escape);
            }
        }
        break;
    default:
        break;
    }
}

InputFrame InputTranslator::TakeFrame() {
    InputFrame frame;
    frame.AppEvents = std::move(_events);
    frame.KeysPressed = std::move(_keys);
    frame.Resized = _resized;
    // A moved-from vector has unspecified contents, so both are cleared explicitly before reuse.
    _events.clear();
    _keys.clear();
    _resized.reset();

    if (_mouse) {
        frame.Pointers.push_back(*_mouse);
        _mouse->Pressed = false;
        _mouse->Released = false;
    }
    // Insertion order is not id order: once touch 0 has gone, a new finger reuses id 0 but sits
    // behind touch 1. Sorting restores the order that InputFrame::Primary relies on.
    std::sort(_touches.begin(), _touches.end(),
              [](const Touch& a, const Touch& b) { return a.State.Id < b.State.Id; });
    for (const auto& t : _touches) {
        frame.Pointers.push_back(t.State);
    }
    // Must follow the copy above, so that a lifted touch is handed out once with Released set
    // before it goes.
    std::erase_if(_touches, [](const Touch& t) { return !t.State.Held; });
    for (auto& t : _touches) {
        t.State.Pressed = false;
        t.State.Released = false;
    }
    return frame;
}

} // namespace Brackwell::Frontend
