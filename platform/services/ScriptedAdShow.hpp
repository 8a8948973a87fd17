// One show of the scripted ad network: the test calls what the network would
// report, when it wants (inside Show, a frame later, never). Calls in an order
// no network uses (anything after the end, a dismissal before a reveal) throw
// InvalidOperation, so a script cannot claim what cannot happen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services/IAdNetworkListener.hpp"

namespace Brackwell::Platform {

class ScriptedAdShow {
public:
    ScriptedAdShow(std::string placement, std::shared_ptr<IAdNetworkListener> listener)
        : _placement(std::move(placement)), _listener(std::move(listener)) {}

    const std::string& Placement() const { return _placement; }
    bool IsRevealed() const { return _revealed; }
    bool IsEnded() const { return _ended; }

    void Reveal() {
        RequireRunning();
        if (_revealed || _failed) throw InvalidOperation("The show has already been revealed or has failed.");
        _revealed = true;
        _listener->OnRevealed();
    }
    // Fails the reveal and ends the show.
    void FailReveal(const std::string& message = {}, std::optional<int> errorCode = std::nullopt) {
        RequireRunning();
        if (_revealed || _failed) throw InvalidOperation("The show has already been revealed or has failed.");
        _failed = true;
        _listener->OnRevealFailed(message, errorCode);
        End();
    }
    void Click() {
        RequireRevealed();
        _listener->OnClicked();
    }
    // Dismisses and ends the show.
    void Dismiss(AdDismissResult result) {
        RequireRevealed();
        _listener->OnDismissed(result);
        End();
    }
    // Reveal, then dismissal with the result.
    void Play(AdDismissResult result) {
        Reveal();
        Dismiss(result);
    }

private:
    void End() {
        _ended = true;
        auto listener = _listener;
        listener->OnShowEnded();
    }
    void RequireRunning() const {
        if (_ended) throw InvalidOperation("The show has ended.");
    }
    void RequireRevealed() const {
        RequireRunning();
        if (!_revealed) throw InvalidOperation("The show has not been revealed.");
    }

    std::string _placement;
    std::shared_ptr<IAdNetworkListener> _listener;
    bool _revealed = false;
    bool _failed = false;
    bool _ended = false;
};

} // namespace Brackwell::Platform
