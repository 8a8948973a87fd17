// The run's summary counts: the level's events and boarding messages are
// counted and every event still reaches the real sink.
#include <gtest/gtest.h>

#include <memory>

#include "game/session/RecordingAnalyticsSdk.hpp"
#include "game/session/SessionSummary.hpp"
#include "level/quests/PlaneBoardCustomerQuestTargetData.hpp"
#include "level/quests/PlaneLaunchQuestTargetData.hpp"
#include "platform/rx/MessageBroker.hpp"

namespace Brackwell::Dockmere::Game::Testing {
namespace {

TEST(SessionSummaryTest, CountsFlightsUnlocksAndSeatedPassengersAndHandsEveryEventOn) {
    auto sink = std::make_shared<RecordingAnalyticsSdk>();
    SessionSummary summary(sink);
    Platform::MessageBroker messages;
    summary.Listen(messages);

    for (const char* event : {"DepartureReady", "DepartureComplete", "Unlock", "Drop", "DepartureComplete"}) {
        summary.Report(event, Platform::AnalyticsDictionary{});
    }
    // Two passengers seated in one step, then one; a launch is no passenger.
    messages.Publish(Quests::PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(nullptr, 2));
    messages.Publish(Quests::PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(nullptr, 1));
    messages.Publish(Quests::PlaneLaunchQuestTargetData::CreateCompleteMessage(nullptr, 1));

    EXPECT_EQ(summary.Counts().FlightsCompleted, 2);
    EXPECT_EQ(summary.Counts().UnlocksOpened, 1);
    EXPECT_EQ(summary.Counts().PassengersServed, 3);
    EXPECT_EQ(sink->Reports.size(), 5u) << "the sink still gets every event";
    EXPECT_EQ(summary.Count(SessionSummary::FlightsCompleted), 2);
    EXPECT_EQ(summary.Count("Fish"), std::nullopt);
    EXPECT_EQ(summary.Lines(), (std::vector<std::string>{"passengers served: 3", "flights completed: 2", "unlocks opened: 1"}));

    // A closed session counts nothing more from a broker that outlives it.
    summary.StopListening();
    messages.Publish(Quests::PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(nullptr, 4));
    EXPECT_EQ(summary.Counts().PassengersServed, 3);
}

} // namespace
} // namespace Brackwell::Dockmere::Game::Testing
