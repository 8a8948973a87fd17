// One pending answer of the in-app review: callers poll IsDone() each frame
// (or await it with WaitUntil) and then read whether it succeeded, the error
// code when it did not, and for a review request the review information.
#pragma once

#include <optional>

#include "platform/core/Exceptions.hpp"
#include "platform/services/ReviewInfo.hpp"

namespace Brackwell::Platform {

class ReviewOperation {
public:
    bool IsDone() const { return _done; }
    // Throws InvalidOperation while the operation is still pending.
    bool IsSuccessful() const {
        RequireDone();
        return !_errorCode.has_value();
    }
    // The store's error code of a failed answer; nothing for a success.
    std::optional<int> ErrorCode() const {
        RequireDone();
        return _errorCode;
    }
    // The review information of a granted request; nothing otherwise.
    std::optional<ReviewInfo> Info() const {
        RequireDone();
        return _info;
    }

    // The answering side completes it once; later calls are ignored.
    void Succeed(std::optional<ReviewInfo> info = std::nullopt) {
        if (_done) return;
        _info = info;
        _done = true;
    }
    void Fail(int errorCode) {
        if (_done) return;
        _errorCode = errorCode;
        _done = true;
    }

private:
    void RequireDone() const {
        if (!_done) throw InvalidOperation("The review operation has not completed.");
    }

    bool _done = false;
    std::optional<int> _errorCode;
    std::optional<ReviewInfo> _info;
};

} // namespace Brackwell::Platform
