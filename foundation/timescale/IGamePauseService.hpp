// Pausing the game on behalf of retainers: the game stays paused while any
// retainer holds the pause. A retainer is any object, compared by address.
#pragma once

namespace Brackwell::Utils::GamePause {

class IGamePauseService {
public:
    virtual ~IGamePauseService() = default;
    virtual void RetainPause(const void* retainer) = 0;
    virtual void ReleasePause(const void* retainer) = 0;
};

} // namespace Brackwell::Utils::GamePause
