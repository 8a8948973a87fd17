// The per-callback error guard: an exception thrown by a callback is logged as
// "[Tag] Kind: message" and the caller carries on.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace Brackwell::Platform {

class ErrorGuard {
public:
    static void LogException(std::string_view tag, const std::exception& e);
    static void LogUnknown(std::string_view tag);

    // Runs fn; returns false (after logging) when it threw.
    template <class Fn>
    static bool Run(std::string_view tag, Fn&& fn) noexcept {
        try {
            std::forward<Fn>(fn)();
            return true;
        } catch (const std::exception& e) {
            LogException(tag, e);
        } catch (...) {
            LogUnknown(tag);
        }
        return false;
    }
};

} // namespace Brackwell::Platform
