// Forget: starts-and-leaves a task. The coroutine owns itself from here on and
// frees itself when it completes. A cancellation ends it silently; any other
// error goes to the unobserved-error handler ("[Task] Kind: message" by default).
#pragma once

#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

template <class T>
void Forget(Task<T> task) noexcept {
    task.Detach();
}

} // namespace Brackwell::Platform
