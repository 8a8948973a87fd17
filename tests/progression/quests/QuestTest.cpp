// One quest: the state machine's moves, forced and not, as a table; counting
// the progress reports that match its target, with the messages and renames
// in order; and restoring from a saved record, the saved count included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/quests/PlaneBoardCustomerQuestTargetData.hpp"
#include "tests/progression/quests/QuestFixture.hpp"

namespace Brackwell::Quests::Testing {
namespace {

// The suite adds nothing to QuestFixture, whose quest factory, message log, broker and locator the
// tests share; the name only groups the cases below.
class QuestTest : public QuestFixture {};

// One attempted move on a quest of its own. For a start at None the count arrives through launch
// reports, because Init is not called; for other starts Init sets state and count together, as a
// restore would.
struct MoveCase {
    std::string name;
    QuestState from;    // reached through Init (None: untouched)
    int counted;        // counted before the move (needs 3)
    QuestState to;
    bool force;
    bool accepted;
    QuestState after;
};

// The rows fix three rules that are easy to break. A start with 3 of 3 counted lands on Completed,
// yet is one accepted move with one message. Force skips the amount and the order of states, so a
// Running quest can go straight to Rewarded. Force still does not bring a quest back to None.
TEST_F(QuestTest, StateMovesFollowTheRulesAndOnlyAcceptedOnesPublish) {
    const std::vector<MoveCase> cases = {
        {"start a new quest", QuestState::None, 0, QuestState::Running, false, true, QuestState::Running},
        {"start with enough counted completes at once", QuestState::None, 3, QuestState::Running, false, true, QuestState::Completed},
        {"start again unforced", QuestState::Running, 0, QuestState::Running, false, false, QuestState::Running},
        {"restart forced", QuestState::Rewarded, 0, QuestState::Running, true, true, QuestState::Running},
        {"complete short of the amount", QuestState::Running, 2, QuestState::Completed, false, false, QuestState::Running},
        {"complete forced short of the amount", QuestState::Running, 2, QuestState::Completed, true, true, QuestState::Completed},
        {"complete a quest not started", QuestState::None, 3, QuestState::Completed, false, false, QuestState::None},
        {"complete forced", QuestState::None, 0, QuestState::Completed, true, true, QuestState::Completed},
        {"reward a running quest", QuestState::Running, 0, QuestState::Rewarded, false, false, QuestState::Running},
        {"reward a completed quest", QuestState::Completed, 0, QuestState::Rewarded, false, true, QuestState::Rewarded},
        {"reward forced", QuestState::Running, 0, QuestState::Rewarded, true, true, QuestState::Rewarded},
        {"back to none", QuestState::Running, 0, QuestState::None, true, false, QuestState::Running},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument, false, lets a quest rest at Completed; the two-argument calls in
        // later tests go on to Rewarded by themselves. Without it the rows that expect Completed
        // would fail.
        Quest& quest = MakeQuest("Q" + std::to_string(n++), LaunchData(3), false);
        if (c.from != QuestState::None) quest.Init(c.from, c.counted);
        else if (c.counted > 0) {
            Frame(); // started: counts while None
            ReportLaunch(c.counted);
        }
        // Init and the launch reports may log too, so the log is emptied just before the move and
        // the count below covers TrySetState alone.
        log.Lines.clear();
        EXPECT_EQ(quest.TrySetState(c.to, c.force), c.accepted);
        EXPECT_EQ(quest.State(), c.after);
        EXPECT_EQ(log.Lines.size(), c.accepted ? 1u : 0u) << "one message per accepted move, none for a refusal";
    }
}

TEST_F(QuestTest, CountingToTheAmountCompletesAndRewardsInOrderAndStopsCounting) {
    Quest& quest = MakeQuest("Quest1", LaunchData(3));
    // This quest needs a single launch in area B. If one launch of the other area were counted
    // here by mistake, it would complete at once and its messages would upset the exact list
    // below.
    Quest& other = MakeQuest("Other", std::make_shared<const QuestData>(
                                          std::make_shared<Dockmere::Quests::PlaneLaunchQuestTargetData>(AreaB), 1));
    quest.Init(QuestState::Running, 0);
    other.Init(QuestState::Running, 0);
    Frame();
    // Drops the messages of the two starts, so that the list compared later begins with the first
    // report.
    log.Lines.clear();

    ReportLaunch();
    ReportLaunch();
    EXPECT_EQ(quest.Amount(), 2);
    EXPECT_EQ(quest.State(), QuestState::Running);
    EXPECT_EQ(other.Amount(), 0) << "another area's launches are not this quest's";
    ReportLaunch();
    // The whole list is compared, so order matters: the third count is announced before Completed,
    // and Completed before Rewarded. A listener therefore sees the full amount before the state
    // changes.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Counted Quest1 +1", "Counted Quest1 +1", "Counted Quest1 +1",
                                                   "State Quest1 Completed", "State Quest1 Rewarded"}));
    EXPECT_EQ(quest.GetGameObject().Name(), "Quest1_Rewarded");
    EXPECT_FALSE(quest.IsCounting()) << "a completed quest counts nothing more";
    // A fourth launch after the reward must leave the amount at 3, which checks the stop itself
    // and not only the IsCounting flag.
    ReportLaunch();
    EXPECT_EQ(quest.Amount(), 3);
}

// One report of 5 against a target of 3 completes the quest and leaves the amount at 5, not cut to
// 3. The idle quest hears the same report and also holds 5, but enough counted is no reason to
// leave None: it has to be started first.
TEST_F(QuestTest, ASurplusIsKeptAndAQuestNotStartedCountsWithoutCompleting) {
    Quest& big = MakeQuest("Big", LaunchData(3));
    Quest& idle = MakeQuest("Idle", LaunchData(3));
    big.Init(QuestState::Running, 0);
    Frame();
    ReportLaunch(5);
    EXPECT_EQ(big.State(), QuestState::Rewarded);
    EXPECT_EQ(big.Amount(), 5);
    EXPECT_EQ(idle.State(), QuestState::None);
    EXPECT_EQ(idle.Amount(), 5) << "counted while not started";
    EXPECT_TRUE(idle.IsCounting());
}

// One restore of an unlock quest. The messages are the exact log of Init, so an extra intermediate
// state fails the row even when the final state is right.
struct RestoreCase {
    std::string name;
    QuestState saved;
    int savedAmount;
    bool unlockerOpen;  // the unlock quest's target: open, or missing from the level
    QuestState after;
    int amount;
    std::vector<std::string> messages;
};

TEST_F(QuestTest, RestoringKeepsTheSavedCountAndATargetAlreadyDoneCompletesInOneMove) {
    {
        SCOPED_TRACE("a counting quest resumes from what it had counted");
        Quest& quest = MakeQuest("Load", LaunchData(10), false);
        // Resumes at 8 of 10, so the report of 2 below reaches the target exactly; a restore that
        // began again from 0 would stay Running at 2.
        quest.Init(QuestState::Running, 8);
        EXPECT_EQ(quest.State(), QuestState::Running);
        EXPECT_EQ(quest.Amount(), 8);
        Frame();
        ReportLaunch(2);
        EXPECT_EQ(quest.State(), QuestState::Completed);
    }
    // With the unlocker open, a quest saved as Running counts its 1 and goes to Completed and
    // Rewarded with no Running message in between. A quest saved as Rewarded keeps its state and
    // its amount of 0 even though the unlocker is locked, so the target is not judged again.
    const std::vector<RestoreCase> cases = {
        {"open unlocker", QuestState::Running, 0, true, QuestState::Rewarded, 1,
         {"State Unlock0 Completed", "State Unlock0 Rewarded"}},
        {"locked unlocker", QuestState::Running, 0, false, QuestState::Running, 0, {"State Unlock1 Running"}},
        {"saved rewarded", QuestState::Rewarded, 0, false, QuestState::Rewarded, 0, {"State Unlock2 Rewarded"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Init, since the target is checked during the start. The unlocker is listed in
        // each row, open or locked; the block after the loop covers a list without it.
        locator->Unlockers = {{Kiosk->Guid(), c.unlockerOpen}};
        // The number in the name follows the row order and appears in the expected messages, so
        // moving or inserting a row means renumbering those texts.
        Quest& quest = MakeQuest("Unlock" + std::to_string(n++), UnlockData(Kiosk));
        log.Lines.clear();
        quest.Init(c.saved, c.savedAmount);
        EXPECT_EQ(quest.State(), c.after);
        EXPECT_EQ(quest.Amount(), c.amount);
        EXPECT_EQ(log.Lines, c.messages);
    }
    {
        SCOPED_TRACE("an unlocker the level does not have counts as open");
        locator->Unlockers.clear();
        Quest& quest = MakeQuest("Missing", UnlockData(Kiosk));
        quest.Init(QuestState::Running, 0);
        EXPECT_EQ(quest.State(), QuestState::Rewarded);
    }
}

// One start of a boarding quest for area A, with the seats as they are at that moment.
struct SeatedStartCase {
    std::string name;
    int seatedOnA;  // -1: area A not in play
    QuestState after;
};

// The plane takes no one beyond its seats until it flies: a boarding quest
// that starts while a passenger already sits there is done, not left waiting.
TEST_F(QuestTest, ABoardingQuestStartedWhileAPassengerSitsIsDoneAndOtherwiseCountsTheNextBoarding) {
    const std::vector<SeatedStartCase> cases = {
        {"a passenger already sits", 1, QuestState::Rewarded},
        {"an empty plane", 0, QuestState::Running},
        {"the area not in play", -1, QuestState::Running},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        locator->Planes.clear();
        if (c.seatedOnA >= 0) locator->Planes.push_back({AreaA->Guid(), c.seatedOnA});
        // Area B has two passengers seated in every row, so a quest that looked at any plane
        // instead of its own would finish early in the last two rows.
        locator->Planes.push_back({AreaB->Guid(), 2});
        auto data = std::make_shared<const QuestData>(std::make_shared<Dockmere::Quests::PlaneBoardCustomerQuestTargetData>(AreaA), 1,
                                                      "Board");
        Quest& quest = MakeQuest("Board" + std::to_string(n++), data);
        quest.Init(QuestState::Running, 0);
        EXPECT_EQ(quest.State(), c.after);
        // The row with a seated passenger is already Rewarded and has no boarding left to wait
        // for.
        if (c.after != QuestState::Running) continue;
        Frame();
        // The target is 1, so a single boarding counted from the wrong area would finish the
        // quest. Area B therefore reports first and must change nothing before area A reports.
        broker->Publish(Dockmere::Quests::PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(AreaB, 1));
        EXPECT_EQ(quest.State(), QuestState::Running) << "another area's boarding";
        broker->Publish(Dockmere::Quests::PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(AreaA, 1));
        EXPECT_EQ(quest.State(), QuestState::Rewarded) << "the next boarding on A";
    }
}

TEST_F(QuestTest, ANewSavedRecordStartsAtTheFirstQuestRunning) {
    QuestStatePersistentComponent record;
    EXPECT_EQ(record.QuestContainerIndex, 0);
    EXPECT_EQ(record.QuestIndex, 0);
    EXPECT_EQ(record.GetState(), QuestState::Running);
    EXPECT_EQ(record.Amount, 0);
    // Each field gets a value unlike its default, so the checks after Reset can tell a field that
    // was restored from one that was left alone.
    record.QuestContainerIndex = 4;
    record.QuestIndex = 2;
    record.State = 3;
    record.Amount = 7;
    record.Reset();
    EXPECT_EQ(record.QuestContainerIndex, 4) << "a reset keeps the container";
    EXPECT_EQ(record.QuestIndex, 0);
    EXPECT_EQ(record.GetState(), QuestState::Running);
    EXPECT_EQ(record.Amount, 0);
}

} // namespace
} // namespace Brackwell::Quests::Testing
