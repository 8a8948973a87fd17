/*
 * Runs two reports and a flush through the logging decorator and checks both of its outputs: the
 * text in the log and the calls that reach the inner service. The capture is created first so that
 * it sees every line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/foundation/analytics/AnalyticsTestSupport.hpp"
#include "foundation/analytics/LogAnalyticsServiceDecorator.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Utils::Analytics;
using namespace Brackwell::Utils::Analytics::Testing;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;

TEST(LogAnalyticsServiceDecorator, LogsAReadableFormAndForwardsEveryCall) {
    LogCapture logs;
    auto inner = std::make_shared<RecordingAnalyticsService>();
    LogAnalyticsServiceDecorator decorator(inner);
    auto payload = std::make_shared<AnalyticsMessage>(AnalyticsMessage{{"session_count", 2}, {"has_internet", true}});
    const AnalyticsMessage message{{"placement", "offline_profit"}, {"reg_day_ts", std::int64_t{-5}}, {"common_payload", payload}};

    decorator.ReportEvent("reward_shown", &message);
    decorator.ReportEvent("game_start", nullptr);
    decorator.SendEventsBuffer();

    // A nested dictionary is written out in its own braces, a bool as True, and a missing message
    // leaves nothing after the arrow.
    EXPECT_EQ(logs.Messages(LogLevel::Info),
              (std::vector<std::string>{
                  "[LogAnalyticsServiceDecorator] reward_shown -> {placement : offline_profit, reg_day_ts : -5, "
                  "common_payload : {session_count : 2, has_internet : True}}",
                  "[LogAnalyticsServiceDecorator] game_start -> ",
                  "[LogAnalyticsServiceDecorator] SendEventsBuffer"}));
    ASSERT_EQ(inner->Sdk->Calls().size(), 3u);
    // Logging must not alter the message: the nested payload still has to compare equal after
    // forwarding.
    EXPECT_EQ(inner->Sdk->Calls()[0].Params, message);
    EXPECT_EQ(inner->Sdk->FlushCount(), 1);
}
