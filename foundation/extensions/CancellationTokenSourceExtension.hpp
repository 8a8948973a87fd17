// The stop idiom of services and presenters that own a cancellation source:
// cancel it, then dispose it. Safe to repeat.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"

namespace Brackwell::Utils::Extensions {

inline void CancelThenDispose(Platform::CancellationTokenSource& cts) { cts.CancelThenDispose(); }

// An owner whose source was never made (or already released) has nothing to stop.
inline void CancelThenDispose(const std::unique_ptr<Platform::CancellationTokenSource>& cts) {
    if (cts) cts->CancelThenDispose();
}

inline void CancelThenDispose(const std::shared_ptr<Platform::CancellationTokenSource>& cts) {
    if (cts) cts->CancelThenDispose();
}

} // namespace Brackwell::Utils::Extensions
