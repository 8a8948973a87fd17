/*
 * Runs the store's review in two steps, request then launch, each waited on until its operation
 * reports done. A store error in either step is logged and ends the task normally, so a caller
 * cannot tell from the task whether the review went through.
 */
#include "shell/review/AndroidRateAppService.hpp"

#include <string>

#include "foundation/extensions/TypeTaggedLoggingExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Dockmere::RateApp {

using Utils::Logging::SelfLog;

AndroidRateAppService::AndroidRateAppService() : AndroidRateAppService(std::make_shared<Platform::ReviewManager>()) {}

AndroidRateAppService::AndroidRateAppService(std::shared_ptr<Platform::ReviewManager> reviewManager)
    : _reviewManager(std::move(reviewManager)) {
    if (!_reviewManager) throw Platform::ArgumentNull("reviewManager");
}

namespace {
// A failed operation that carries no error code is logged as 0.
std::string ErrorText(const Platform::ReviewOperation& operation) {
    return std::to_string(operation.ErrorCode().value_or(0));
}
} // namespace

Platform::Task<> AndroidRateAppService::RateAsync(Platform::CancellationToken ct) {
    // Raised ahead of the first store call, so handlers hear of the attempt even when the request
    // then fails.
    _rateWillStart.Raise(*this);

    SelfLog(*this, "Review request");
    // The wait's lambda captures this pointer by value, which keeps the operation alive for as
    // long as it is polled.
    std::shared_ptr<Platform::ReviewOperation> request = _reviewManager->RequestReviewFlow();
    // The wait is built into a local: g++ 12 mishandles temporaries with destructors inside a co_await.
    auto requestAnswered = Platform::WaitUntil([request] { return request->IsDone(); }, ct);
    co_await requestAnswered;
    if (!request->IsSuccessful()) {
        SelfLog(*this, "Review request error: " + ErrorText(*request));
        co_return;
    }

    SelfLog(*this, "Review request success");
    SelfLog(*this, "Review launch");
    // The info is unwrapped only past the success check above, where a failed request has already
    // returned; keep that order.
    std::shared_ptr<Platform::ReviewOperation> launch = _reviewManager->LaunchReviewFlow(request->Info().value());
    auto launchAnswered = Platform::WaitUntil([launch] { return launch->IsDone(); }, ct);
    co_await launchAnswered;
    if (!launch->IsSuccessful()) {
        SelfLog(*this, "Review launch error: " + ErrorText(*launch));
        co_return;
    }
    SelfLog(*this, "Review launch success");
}

} // namespace Brackwell::Dockmere::RateApp
