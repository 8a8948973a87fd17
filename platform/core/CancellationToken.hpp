// Cancellation sources and tokens. Cancel() runs the registered callbacks
// synchronously, in registration order, each inside an error guard.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"

namespace Brackwell::Platform {

class CancellationTokenSource;

namespace Detail {
struct CancellationState {
    bool Cancelled = false;
    bool Disposed = false;
    std::uint64_t NextId = 1;
    // Keyed by registration id, so iteration is registration order and an
    // unregistration is cheap even with thousands of waits on one token.
    std::map<std::uint64_t, std::function<void()>> Registrations;
    void Cancel();
    void Unregister(std::uint64_t id);
};
} // namespace Detail

// A view of a source. A default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->Cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceled when cancelled.
    void ThrowIfCancellationRequested() const;
    // Runs the callback inside Cancel(), or at once if already cancelled. The
    // returned handle unregisters it.
    Disposable Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state)
        : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source cancelled with any of the given tokens; it unregisters from them when disposed.
    static std::unique_ptr<CancellationTokenSource> CreateLinked(std::vector<CancellationToken> tokens);

    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource();

    // Throws ObjectDisposed after Dispose().
    CancellationToken Token() const;
    void Cancel();
    bool IsCancellationRequested() const { return _state->Cancelled; }
    void Dispose();
    bool IsDisposed() const { return _state->Disposed; }
    void CancelThenDispose() {
        if (!IsDisposed()) Cancel();
        Dispose();
    }

private:
    std::shared_ptr<Detail::CancellationState> _state;
    std::vector<Disposable> _links;
};

} // namespace Brackwell::Platform
