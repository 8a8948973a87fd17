// The app store's in-app review, as this build stands in for it: asking for a
// review flow yields review information, and launching the flow with that
// information yields success. Each answer comes in the frame after the call,
// with a log line. Tests script failures: the next request or launch answers
// with the given error code instead. Answers still pending when the manager is
// destroyed never come.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_set>

#include "platform/core/CancellationToken.hpp"
#include "platform/services/ReviewInfo.hpp"
#include "platform/services/ReviewOperation.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

class ReviewManager {
public:
    ReviewManager() = default;
    ~ReviewManager();
    ReviewManager(const ReviewManager&) = delete;
    ReviewManager& operator=(const ReviewManager&) = delete;

    // Needs a current engine, whose task scheduler runs its waits (InvalidOperation otherwise).
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // Throws ArgumentOutOfRange for information this manager did not issue.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    // The next request (or launch) not yet scripted answers with this code.
    void FailNextRequest(int errorCode) { _requestErrors.push_back(errorCode); }
    void FailNextLaunch(int errorCode) { _launchErrors.push_back(errorCode); }

    int RequestCount() const { return _requestCount; }
    int LaunchCount() const { return _launchCount; }

private:
    enum class Kind { Request, Launch };

    static Task<> Answer(ReviewManager* self, Kind kind, std::shared_ptr<ReviewOperation> operation,
                         std::optional<int> errorCode, CancellationToken lifetime);
    static std::optional<int> TakeScripted(std::deque<int>& errors);

    CancellationTokenSource _lifetime;
    std::deque<int> _requestErrors;
    std::deque<int> _launchErrors;
    std::unordered_set<std::uint64_t> _issued;
    std::uint64_t _nextInfoId = 1;
    int _requestCount = 0;
    int _launchCount = 0;
};

} // namespace Brackwell::Platform
