// The wall clock: the current UTC moment with sub-second precision. Install
// time and the gap that ends a session are measured on it; tests replace it.
#pragma once

#include <chrono>
#include <cstdint>

namespace Brackwell::Utils::App {

using UtcDateTime = std::chrono::system_clock::time_point;

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual UtcDateTime UtcNow() const = 0;
};

// Whole seconds since the Unix epoch, truncated toward zero.
inline std::int64_t ToUnixSeconds(UtcDateTime moment) {
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

inline UtcDateTime FromUnixSeconds(std::int64_t seconds) {
    return UtcDateTime(std::chrono::seconds(seconds));
}

} // namespace Brackwell::Utils::App
