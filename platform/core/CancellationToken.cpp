/*
 * Carries a cancel request from a source to the callbacks waiting on its tokens. The source and
 * its tokens share one CancellationState, while a registration handle holds it only weakly.
 * Cancelling marks that state and drains its callbacks; a linked source is cancelled by a callback
 * registered on its parent tokens. Disposal closes the source to further Token and Cancel calls
 * and drops its links to the parents.
 */
#include "platform/core/CancellationToken.hpp"

#include <algorithm>

#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

void Detail::CancellationState::Cancel() {
    if (Cancelled) return;
    // Set before the callbacks run, so a nested Cancel returns at once and a Register made by a
    // callback runs directly instead of joining the map being drained.
    Cancelled = true;
    // Callbacks may register or unregister while we run; take them one at a time.
    while (!Registrations.empty()) {
        auto node = Registrations.extract(Registrations.begin());
        ErrorGuard::Run("CancellationToken", node.mapped());
    }
}

void Detail::CancellationState::Unregister(std::uint64_t id) {
    Registrations.erase(id);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled("The operation was canceled.");
}

Disposable CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return Disposable::Empty();
    if (_state->Cancelled) {
        ErrorGuard::Run("CancellationToken", callback);
        return Disposable::Empty();
    }
    auto id = _state->NextId++;
    _state->Registrations.emplace(id, std::move(callback));
    std::weak_ptr<Detail::CancellationState> weak = _state;
    return Disposable::Create([weak, id] {
        if (auto s = weak.lock()) s->Unregister(id);
    });
}

CancellationTokenSource::CancellationTokenSource()
    : _state(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() { Dispose(); }

std::unique_ptr<CancellationTokenSource>
CancellationTokenSource::CreateLinked(std::vector<CancellationToken> tokens) {
    auto source = std::make_unique<CancellationTokenSource>();
    std::weak_ptr<Detail::CancellationState> weak = source->_state;
    for (auto& token : tokens) {
        // Registering on a token that is already cancelled cancels the new source on the spot, so
        // the remaining tokens need no link.
        if (source->_state->Cancelled) break;
        source->_links.push_back(token.Register([weak] {
            if (auto s = weak.lock(); s && !s->Disposed) s->Cancel();
        }));
    }
    return source;
}

CancellationToken CancellationTokenSource::Token() const {
    if (_state->Disposed) throw ObjectDisposed("The CancellationTokenSource has been disposed.");
    return CancellationToken(_state);
}

void CancellationTokenSource::Cancel() {
    if (_state->Disposed) throw ObjectDisposed("The CancellationTokenSource has been disposed.");
    _state->Cancel();
}

void CancellationTokenSource::Dispose() {
    if (_state->Disposed) return;
    _state->Disposed = true;
    _links.clear();
}

} // namespace Brackwell::Platform
