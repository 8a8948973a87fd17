// Loading a rewarded video failed; it names no placement.
#pragma once

#include <optional>
#include <string>

#include "foundation/ads/IAttemptAccess.hpp"
#include "foundation/ads/IErrorCodeAccess.hpp"
#include "foundation/ads/IMessageAccess.hpp"

namespace Brackwell::Utils::Ads {

class IRewardedVideoService;

// Stands apart from RewardedVideoEventArgsBase because it has no placement or network. Its three
// interfaces let AdsMessages pick up the failure details.
class RewardedVideoLoadFailedEventArgs : public IMessageAccess, public IErrorCodeAccess, public IAttemptAccess {
public:
    // Starts with no details, so all three reads return false until a With method supplies one.
    explicit RewardedVideoLoadFailedEventArgs(IRewardedVideoService* service) : _service(service) {}
    RewardedVideoLoadFailedEventArgs(IRewardedVideoService* service, std::string message, std::optional<int> errorCode,
                                     std::optional<int> attempt)
        : _service(service), _message(std::move(message)), _errorCode(errorCode), _attempt(attempt) {}

    IRewardedVideoService* Service() const { return _service; }
    bool TryGetMessage(std::string& message) const override;
    bool TryGetErrorCode(int& errorCode) const override;
    bool TryGetAttempt(int& attempt) const override;

    // The With methods return copies and can be chained: WithMessage("x").WithAttempt(2) yields a
    // record with both, while the first one keeps neither. An empty message removes the text.
    RewardedVideoLoadFailedEventArgs WithMessage(std::string message) const {
        auto copy = *this;
        copy._message = std::move(message);
        return copy;
    }
    // Passing nullopt clears the code, so the copy reports none.
    RewardedVideoLoadFailedEventArgs WithErrorCode(std::optional<int> errorCode) const {
        auto copy = *this;
        copy._errorCode = errorCode;
        return copy;
    }
    // As with the code, nullopt clears the attempt.
    RewardedVideoLoadFailedEventArgs WithAttempt(std::optional<int> attempt) const {
        auto copy = *this;
        copy._attempt = attempt;
        return copy;
    }

    // "_message: <message>, _errorCode: <code>, _attempt: <attempt>"
    std::string ToString() const;

private:
    // A plain pointer that the record does not own; copies made by the With methods share it.
    IRewardedVideoService* _service;
    std::string _message;
    std::optional<int> _errorCode;
    std::optional<int> _attempt;
};

} // namespace Brackwell::Utils::Ads
