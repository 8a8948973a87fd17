/*
 * Checks a review manager whose request and launch calls hand back an operation at once and
 * complete it a frame later. A granted request yields review information, which the launch on the
 * same manager then needs. Error codes can be queued to make coming calls fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/Exceptions.hpp"
#include "platform/services/ReviewManager.hpp"
#include "tests/platform/tasks/TaskTestSupport.hpp"

using namespace Brackwell::Platform;

namespace {

class ReviewManagerTest : public Testing::TaskFixture {
protected:
    // Requests a flow and lets it answer; the answer must have come.
    std::shared_ptr<ReviewOperation> GrantedRequest() {
        auto request = Manager->RequestReviewFlow();
        RunFrames(1);
        EXPECT_TRUE(request->IsDone());
        return request;
    }

    // Held by pointer so that a test can destroy the manager while an answer is pending.
    std::unique_ptr<ReviewManager> Manager = std::make_unique<ReviewManager>();
};

} // namespace

TEST_F(ReviewManagerTest, RequestAndLaunchEachAnswerSuccessInTheFollowingFrame) {
    auto request = Manager->RequestReviewFlow();
    EXPECT_FALSE(request->IsDone()) << "the store answers a frame later, never inside the call";
    // Asking for the outcome before it exists throws, so callers must check IsDone first.
    EXPECT_THROW((void)request->IsSuccessful(), InvalidOperation);
    RunFrames(1);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsSuccessful());
    ASSERT_TRUE(request->Info().has_value());
    EXPECT_FALSE(request->ErrorCode().has_value());

    auto launch = Manager->LaunchReviewFlow(*request->Info());
    EXPECT_FALSE(launch->IsDone());
    RunFrames(1);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_TRUE(launch->IsSuccessful());
    EXPECT_EQ(Manager->RequestCount(), 1);
    EXPECT_EQ(Manager->LaunchCount(), 1);
    // One request and one launch were answered, which makes two.
    EXPECT_EQ(Logs.Count(LogLevel::Info), 2) << "one log line per answer";
}

TEST_F(ReviewManagerTest, ScriptedErrorCodesAnswerTheNextCallsInOrderThenSuccessResumes) {
    Manager->FailNextRequest(3);
    Manager->FailNextRequest(5);
    auto first = Manager->RequestReviewFlow();
    auto second = Manager->RequestReviewFlow();
    auto third = Manager->RequestReviewFlow();
    // All three requests are answered in this one frame. The codes are used up in call order: 3
    // for the first, 5 for the second, and none left for the third.
    RunFrames(1);
    EXPECT_EQ(first->ErrorCode(), std::optional<int>(3));
    EXPECT_FALSE(first->Info().has_value()) << "a refused request hands out no review information";
    EXPECT_EQ(second->ErrorCode(), std::optional<int>(5));
    EXPECT_TRUE(third->IsSuccessful());

    Manager->FailNextLaunch(11);
    auto failed = Manager->LaunchReviewFlow(*third->Info());
    // Launches with the same information as the failed call, so a failed launch does not use it
    // up.
    auto succeeded = Manager->LaunchReviewFlow(*third->Info());
    RunFrames(1);
    EXPECT_EQ(failed->ErrorCode(), std::optional<int>(11));
    EXPECT_TRUE(succeeded->IsSuccessful());
    EXPECT_TRUE(Logs.Contains(LogLevel::Info, "11"));
}

TEST_F(ReviewManagerTest, LaunchingWithInformationItDidNotIssueIsRefused) {
    EXPECT_THROW((void)Manager->LaunchReviewFlow(ReviewInfo{}), ArgumentOutOfRange);
    auto request = GrantedRequest();
    ReviewManager other;
    // The information is genuine but came from another manager, so being issued somewhere is not
    // enough. The refused launch is not counted either.
    EXPECT_THROW((void)other.LaunchReviewFlow(*request->Info()), ArgumentOutOfRange);
    EXPECT_EQ(other.LaunchCount(), 0);
}

TEST_F(ReviewManagerTest, AnswersPendingWhenTheManagerGoesAwayNeverComeAndLeaveNoFrames) {
    auto request = Manager->RequestReviewFlow();
    Manager.reset();
    RunFrames(2);
    EXPECT_FALSE(request->IsDone());
}
