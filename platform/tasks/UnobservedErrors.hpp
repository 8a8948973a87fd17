// Where errors go that no one awaits: failed fire-and-forget tasks, routines
// and tasks dropped while still running. The default handler logs
// "[Tag] Kind: message"; tests replace it to see what arrived.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace Brackwell::Platform {

class UnobservedErrors {
public:
    using Handler = std::function<void(const std::exception_ptr&)>;

    // Hands the error to the current handler; never throws.
    static void Report(const std::exception_ptr& error) noexcept;

    // Returns the previous handler; an empty handler restores the default.
    static Handler SetHandler(Handler handler);
    static void SetTag(std::string tag);
    static const std::string& Tag();
};

// Replaces the handler while alive and restores the previous one after.
class ScopedUnobservedHandler {
public:
    explicit ScopedUnobservedHandler(UnobservedErrors::Handler handler)
        : _previous(UnobservedErrors::SetHandler(std::move(handler))) {}
    ~ScopedUnobservedHandler() { UnobservedErrors::SetHandler(std::move(_previous)); }
    ScopedUnobservedHandler(const ScopedUnobservedHandler&) = delete;
    ScopedUnobservedHandler& operator=(const ScopedUnobservedHandler&) = delete;

private:
    UnobservedErrors::Handler _previous;
};

} // namespace Brackwell::Platform
