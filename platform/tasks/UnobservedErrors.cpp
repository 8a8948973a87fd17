/*
 * Passes an error to one process-wide handler, or logs it under the tag when the handler is empty.
 * Handler and tag live in function-local statics with no lock around them, so replacing either
 * must not overlap a report on another thread.
 */
#include "platform/tasks/UnobservedErrors.hpp"

#include "platform/core/ErrorGuard.hpp"

namespace Brackwell::Platform {

namespace {

std::string& TagStorage() {
    static std::string tag = "Task";
    return tag;
}

UnobservedErrors::Handler& HandlerStorage() {
    static UnobservedErrors::Handler handler;
    return handler;
}

void LogError(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the type behind an exception_ptr is found; anything not derived from
        // std::exception has no message to log.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ErrorGuard::LogException(TagStorage(), e);
    } catch (...) {
        ErrorGuard::LogUnknown(TagStorage());
    }
}

} // namespace

void UnobservedErrors::Report(const std::exception_ptr& error) noexcept {
    if (!error) return;
    // A handler that throws must not take the reporting coroutine down with it.
    try {
        if (auto& handler = HandlerStorage()) {
            handler(error);
        } else {
            LogError(error);
        }
    } catch (...) {
        ErrorGuard::LogUnknown(TagStorage());
    }
}

UnobservedErrors::Handler UnobservedErrors::SetHandler(Handler handler) {
    return std::exchange(HandlerStorage(), std::move(handler));
}

void UnobservedErrors::SetTag(std::string tag) { TagStorage() = std::move(tag); }

const std::string& UnobservedErrors::Tag() { return TagStorage(); }

} // namespace Brackwell::Platform
