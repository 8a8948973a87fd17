// CompletionSource<T>: a task completed by hand. The first Set* wins; awaiters
// resume synchronously inside that call, in the order they started waiting.
// Copies share one source.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

namespace Detail {

// One suspended Wait, shared by the source's list, the awaiter and the token callback. Completion
// and cancellation both check and set Fired before resuming, so Coroutine is resumed by whichever
// comes first and the other skips it.
struct SourceWaiter {
    std::coroutine_handle<> Coroutine;
    bool Fired = false;
    bool Canceled = false;
    Disposable Registration;
};

template <class T>
struct SourceValue {
    std::optional<T> Value;
};
// Empty because std::optional<void> is ill-formed; a void source records just Completed and Error.
template <>
struct SourceValue<void> {};

template <class T>
struct SourceState : SourceValue<T> {
    bool Completed = false;
    // Null while Completed is true means success.
    std::exception_ptr Error;
    std::vector<std::shared_ptr<SourceWaiter>> Waiters;

    void ResumeWaiters() {
        // Detaching the list first keeps the loop valid while resumed coroutines run arbitrary
        // code. If one of them cancels a later waiter, the token callback finds nothing to erase
        // in Waiters and marks it Fired, which the loop then skips.
        auto waiters = std::move(Waiters);
        Waiters.clear();
        for (auto& waiter : waiters) {
            if (waiter->Fired) continue;
            waiter->Fired = true;
            waiter->Coroutine.resume();
        }
    }
};

} // namespace Detail

template <class T = void>
class CompletionSource {
    using State = Detail::SourceState<T>;

public:
    CompletionSource() : _state(std::make_shared<State>()) {}

    bool IsCompleted() const { return _state->Completed; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (_state->Completed) return false;
        // The value has to be in place before Complete, since waiters read it inside that call.
        _state->Value.emplace(std::move(value));
        return Complete(nullptr);
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        if (_state->Completed) return false;
        return Complete(nullptr);
    }
    bool TrySetException(std::exception_ptr error) {
        // Completion is tested before the argument, so a null error on a completed source returns
        // false and throws ArgumentNull just on an open one.
        if (_state->Completed) return false;
        if (!error) throw ArgumentNull("error");
        return Complete(std::move(error));
    }
    bool TrySetCanceled() {
        return TrySetException(std::make_exception_ptr(OperationCanceled("The operation was canceled.")));
    }

    // As the Try* forms, but a second completion throws InvalidOperation.
    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U value) {
        RequireOpen();
        TrySetResult(std::move(value));
    }
    template <class U = T>
        requires std::is_void_v<U>
    void SetResult() {
        RequireOpen();
        TrySetResult();
    }
    void SetException(std::exception_ptr error) {
        RequireOpen();
        TrySetException(std::move(error));
    }
    void SetCanceled() {
        RequireOpen();
        TrySetCanceled();
    }

    // Awaits the outcome; a cancellation of token ends only this wait.
    auto Wait(CancellationToken token = {}) const { return Awaiter{_state, std::move(token), nullptr}; }
    auto operator co_await() const { return Wait(); }

    // A task that completes with the source.
    ::Brackwell::Platform::Task<T> Task() const { return AwaitState(_state); }

private:
    struct Awaiter {
        std::shared_ptr<State> Source;
        CancellationToken Token;
        std::shared_ptr<Detail::SourceWaiter> Waiter;

        bool await_ready() {
            // The token is checked before the source, so an already cancelled token throws even if
            // a result is ready.
            Token.ThrowIfCancellationRequested();
            return Source->Completed;
        }
        void await_suspend(std::coroutine_handle<> coroutine) {
            // Waiter stays null when await_ready returned true; await_resume relies on that to
            // skip the registration.
            Waiter = std::make_shared<Detail::SourceWaiter>();
            Waiter->Coroutine = coroutine;
            Source->Waiters.push_back(Waiter);
            if (!Token.CanBeCanceled()) return;
            // Held weakly so that the token's callback does not by itself prolong the life of the
            // source's state.
            std::weak_ptr<State> weakSource = Source;
            Waiter->Registration = Token.Register([waiter = Waiter, weakSource] {
                if (waiter->Fired) return;
                waiter->Fired = true;
                waiter->Canceled = true;
                // Leaves the list before resuming, so the source drops its reference to a wait
                // that has ended.
                if (auto source = weakSource.lock()) std::erase(source->Waiters, waiter);
                waiter->Coroutine.resume();
            });
        }
        decltype(auto) await_resume() {
            if (Waiter) {
                Waiter->Registration.Dispose();
                if (Waiter->Canceled) throw OperationCanceled("The operation was canceled.");
            }
            if (Source->Error) std::rethrow_exception(Source->Error);
            // Returns a copy, because several waiters may read the same stored value; T must
            // therefore be copyable.
            if constexpr (!std::is_void_v<T>) return T(*Source->Value);
        }
    };

    // Takes the state by value so the coroutine frame shares ownership of it. The task starts
    // eagerly, so it is queued as a waiter before Task() returns, unless the source has already
    // completed.
    static ::Brackwell::Platform::Task<T> AwaitState(std::shared_ptr<State> state) {
        Awaiter awaiter{std::move(state), {}, nullptr};
        if constexpr (std::is_void_v<T>) {
            co_await awaiter;
        } else {
            co_return co_await awaiter;
        }
    }

    void RequireOpen() const {
        if (_state->Completed) throw InvalidOperation("The completion source has already completed.");
    }

    bool Complete(std::exception_ptr error) {
        _state->Completed = true;
        _state->Error = std::move(error);
        // A resumed coroutine may destroy this CompletionSource and its _state; the local
        // reference keeps the state alive until the loop ends.
        auto keepAlive = _state;
        keepAlive->ResumeWaiters();
        return true;
    }

    std::shared_ptr<State> _state;
};

} // namespace Brackwell::Platform
