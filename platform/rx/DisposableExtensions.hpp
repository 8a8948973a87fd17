// Ties a subscription's lifetime to a cancellation token, such as a scene
// object's destroy token: it is disposed when the token is cancelled (at once
// if it already is), or when the token's source goes away.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

// A token that can never be cancelled would keep the subscription forever, so
// it is refused with ArgumentNull (the subscription is then disposed).
inline void AddTo(Disposable&& disposable, const CancellationToken& token) {
    if (!token.CanBeCanceled()) throw ArgumentNull("token: it can never be cancelled");
    // The binding lives in the token's registration; when the token's state
    // goes, the binding and the subscription go with it.
    struct Binding {
        Disposable Subscription;
        Disposable Registration;
    };
    auto binding = std::make_shared<Binding>();
    binding->Subscription = std::move(disposable);
    auto registration = token.Register([binding] { binding->Subscription.Dispose(); });
    // An already-cancelled token has run the callback; then there is nothing to keep.
    if (!binding->Subscription.IsDisposed()) binding->Registration = std::move(registration);
}

} // namespace Brackwell::Platform
