/*
 * Both flows check their preconditions, count the call, take a scripted error if one waits, and
 * pass a fresh operation to a detached Answer coroutine while the caller polls the same operation.
 * A granted request leaves its id in _issued, against which later launches are checked. Pending
 * answers share the token of _lifetime, so the destructor ends them together.
 */
#include "platform/services/ReviewManager.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Platform {

ReviewManager::~ReviewManager() {
    // Pending answers resume inside Cancel and unwind while this object still exists.
    _lifetime.Cancel();
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    if (!Engine::Current()) throw InvalidOperation("The in-app review needs a running engine.");
    ++_requestCount;
    auto operation = std::make_shared<ReviewOperation>();
    // The error is taken now, not when the answer comes, so codes pair with calls in order: after
    // FailNextRequest(7), the first of two requests fails with 7 and the second succeeds.
    Answer(this, Kind::Request, operation, TakeScripted(_requestErrors), _lifetime.Token()).Detach();
    return operation;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    // Ids start at 1, so a default ReviewInfo is refused. An id stays issued after its launch.
    if (!_issued.contains(info.Id)) {
        throw ArgumentOutOfRange("info", std::to_string(info.Id), "Not issued by this review manager");
    }
    if (!Engine::Current()) throw InvalidOperation("The in-app review needs a running engine.");
    ++_launchCount;
    auto operation = std::make_shared<ReviewOperation>();
    Answer(this, Kind::Launch, operation, TakeScripted(_launchErrors), _lifetime.Token()).Detach();
    return operation;
}

std::optional<int> ReviewManager::TakeScripted(std::deque<int>& errors) {
    if (errors.empty()) return std::nullopt;
    const int code = errors.front();
    errors.pop_front();
    return code;
}

Task<> ReviewManager::Answer(ReviewManager* self, Kind kind, std::shared_ptr<ReviewOperation> operation,
                             std::optional<int> errorCode, CancellationToken lifetime) {
    // Cancellation leaves the coroutine here, before self is used.
    co_await NextFrame(lifetime);
    const char* what = kind == Kind::Request ? "request" : "launch";
    if (errorCode) {
        Log::Info(std::string("[ReviewManager] Review ") + what + " answered with error " + std::to_string(*errorCode));
        operation->Fail(*errorCode);
        co_return;
    }
    Log::Info(std::string("[ReviewManager] Review ") + what + " answered with success");
    if (kind == Kind::Request) {
        ReviewInfo info{self->_nextInfoId++};
        self->_issued.insert(info.Id);
        operation->Succeed(info);
    } else {
        operation->Succeed();
    }
}

} // namespace Brackwell::Platform
