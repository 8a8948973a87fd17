/*
 * Starts routines under an owner token and passes exceptions that escape them, except
 * cancellations, to the unobserved-error handler.
 */
#include "platform/tasks/Routine.hpp"

#include "platform/tasks/Task.hpp"
#include "platform/tasks/UnobservedErrors.hpp"

namespace Brackwell::Platform {

void Routine::promise_type::unhandled_exception() noexcept {
    auto error = std::current_exception();
    if (!Detail::IsCancellation(error)) UnobservedErrors::Report(error);
}

void StartRoutine(CancellationToken owner, Routine routine) {
    if (owner.IsCancellationRequested()) return;
    // Emptying the handle keeps the parameter's destructor from destroying the running frame.
    auto handle = std::exchange(routine._handle, nullptr);
    // Must precede resume, since yield_value reads Owner.
    handle.promise().Owner = std::move(owner);
    handle.resume();
}

} // namespace Brackwell::Platform
