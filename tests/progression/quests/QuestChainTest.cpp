// A quest chain: the manager makes each container in turn from the saved
// record, a container plays its quests one after the other (the next one
// starts at once), counts and states reach the record, and a restart resumes
// at the same quest with the same count. The vest rule rewards the vest quest
// wherever it runs, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "progression/quests/ActiveQuestRewarder.hpp"
#include "progression/quests/QuestContainerFactory.hpp"
#include "progression/quests/QuestContainerManager.hpp"
#include "progression/quests/QuestContainerManagerData.hpp"
#include "progression/quests/QueueQuestContainer.hpp"
#include "tests/progression/quests/QuestFixture.hpp"

namespace Brackwell::Quests::Testing {
namespace {

using ::Brackwell::Utils::Persistence::PersistenceServiceExtension;

// The record lives in the fixture's persistence under the source id and outlives any manager, so a
// test can preset it before StartManager or read it after the manager is gone. A report goes
// through the broker to the quests. A finished quest lets its container start the next one, and a
// finished container lets the manager make another after its pause.
class QuestChainTest : public QuestFixture {
protected:
    // A container template holding one quest per entry of amounts (each
    // counting launches of area A), described as given.
    Platform::TemplateRef MakeContainer(const std::string& name, const std::vector<int>& amounts,
                                        const std::string& description = "Launch") {
        // The quests become children of the root in the order of amounts, and that order is both
        // the playing order and the index CurrentQuest takes.
        Platform::GameObject& root = engine.CreateTemplate(name);
        root.AddComponent<QueueQuestContainer>();
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            Platform::GameObject& object = engine.CreateObject("Q" + std::to_string(i), &root);
            auto& quest = object.AddComponent<Quest>();
            Platform::SetField(quest, "Data", LaunchData(amounts[i], description));
        }
        return Platform::TemplateRef(name, root);
    }
    // A template's position in this list is the QuestContainerIndex of the record, so the order
    // given here is the order of play.
    std::shared_ptr<QuestContainerManagerData> Chain(std::vector<Platform::TemplateRef> templates) {
        auto data = std::make_shared<QuestContainerManagerData>();
        Platform::SetField(*data, "Quests", std::move(templates));
        return data;
    }
    // The default pause of 0.5 s is 15 frames at the fixture's 30 frames a second. The frame
    // counts in the tests are chosen around that number.
    QuestContainerManager& StartManager(std::shared_ptr<QuestContainerManagerData> data, float delay = 0.5f) {
        Platform::GameObject& object = engine.CreateObject("Manager");
        auto& manager = object.AddComponent<QuestContainerManager>();
        Platform::SetField(manager, "NextQuestStartDelay", delay);
        // The factory gets the manager's own object as the parent for its containers, which is why
        // the tests can count living containers with ChildCount.
        manager.Construct(broker, persistence,
                          std::make_shared<QuestContainerFactory>(Platform::Handle<Platform::GameObject>(&object)), data, source);
        // These frames let the manager start and its first container begin playing, so callers can
        // look at the quests straight away.
        Frame(2);
        return manager;
    }
    // The component is added on first use, so a test may call this before any manager exists. The
    // returned reference relies on the persistent object keeping the component after the temporary
    // pointer is gone.
    QuestStatePersistentComponent& Record() {
        return *PersistenceServiceExtension::GetOrAddComponent<QuestStatePersistentComponent>(*persistence, source);
    }
    // The result is null when the chain rests, when the index is past the last quest or when the
    // entry is not a Quest. The index must not be negative.
    Quest* CurrentQuest(QuestContainerManager& manager, int index) {
        QuestContainer* container = manager.CurrentContainer();
        if (!container) return nullptr;
        auto quests = container->GetAllQuests();
        return index < static_cast<int>(quests.size()) ? dynamic_cast<Quest*>(quests[static_cast<std::size_t>(index)]) : nullptr;
    }
};

TEST_F(QuestChainTest, EachContainerPlaysItsQuestsInTurnAndTheManagerMovesOnAfterItsPause) {
    auto data = Chain({MakeContainer("Pair", {1, 2}), MakeContainer("Single", {1})});
    QuestContainerManager& manager = StartManager(data);
    ASSERT_NE(CurrentQuest(manager, 0), nullptr);
    EXPECT_EQ(CurrentQuest(manager, 0)->State(), QuestState::Running);
    EXPECT_EQ(CurrentQuest(manager, 1)->State(), QuestState::None);

    log.Lines.clear();
    ReportLaunch();
    // One launch is all this quest needs, so it passes through to Rewarded within the publish
    // itself, before any frame runs.
    EXPECT_EQ(CurrentQuest(manager, 0)->State(), QuestState::Rewarded);
    Frame();
    EXPECT_EQ(CurrentQuest(manager, 1)->State(), QuestState::Running) << "the next quest starts without a restart";
    // A waiting quest counts reports too, so its start has to set the count back to 0. Otherwise
    // the first launch would already stand as one of the two this quest needs.
    EXPECT_EQ(CurrentQuest(manager, 1)->Amount(), 0) << "the report that finished the first is not counted twice";
    EXPECT_EQ(Record().QuestIndex, 1);
    EXPECT_EQ(Record().GetState(), QuestState::Running);
    EXPECT_EQ(Record().Amount, 0);

    ReportLaunch();
    EXPECT_EQ(Record().Amount, 1) << "the running quest's count reaches the record";
    ReportLaunch();
    // An index equal to the number of quests means that the whole container is done. The container
    // index stays at 0 until the pause is over.
    EXPECT_EQ(Record().QuestIndex, 2);
    EXPECT_EQ(Record().GetState(), QuestState::Rewarded);
    EXPECT_EQ(log.Lines.back(), "ContainerRewarded 0");

    // Six frames are 0.2 s, well inside the 0.5 s pause. The twelve that follow bring the total to
    // 0.6 s, just past it.
    Frame(6);
    EXPECT_EQ(Record().QuestContainerIndex, 0) << "the pause is not over";
    Frame(12);
    EXPECT_EQ(Record().QuestContainerIndex, 1);
    EXPECT_EQ(Record().QuestIndex, 0);
    EXPECT_EQ(Record().GetState(), QuestState::Running);
    ASSERT_NE(CurrentQuest(manager, 0), nullptr);
    // The parent of a quest is the copied container root, so its name tells which template is
    // being played.
    EXPECT_EQ(CurrentQuest(manager, 0)->GetGameObject().Parent()->Name(), "Single");
    EXPECT_EQ(manager.GetGameObject().ChildCount(), 1u) << "the finished container is gone";

    ReportLaunch();
    Frame(20);
    // The index comes to rest at the number of templates, which is the saved sign that the chain
    // is finished.
    EXPECT_EQ(Record().QuestContainerIndex, 2);
    EXPECT_EQ(manager.CurrentContainer(), nullptr);
    EXPECT_EQ(manager.GetGameObject().ChildCount(), 0u) << "past the last container the chain rests";
}

TEST_F(QuestChainTest, ARestartResumesTheSameQuestWithTheSameCount) {
    auto data = Chain({MakeContainer("Warmup", {1}), MakeContainer("Load", {2, 10})});
    // The record is set before the manager starts because the manager picks its container from it.
    // Starting at 1 shows that the container index is resumed too.
    Record().QuestContainerIndex = 1;
    {
        QuestContainerManager& manager = StartManager(data);
        // The launches go 2 of 2 for the first quest, then 3 + 5 = 8 of 10 for the second. The
        // frame between them lets the second quest start, so that its count begins at 0.
        ReportLaunch(2);
        Frame();
        ReportLaunch(3);
        ReportLaunch(5);
        EXPECT_EQ(CurrentQuest(manager, 1)->Amount(), 8);
        Platform::Destroy(manager.GetGameObject());
        // Destruction is carried out in a frame. It has to be finished before the next manager
        // starts, or two chains would hear the same reports and write the same record.
        Frame();
    }
    EXPECT_EQ(Record().QuestIndex, 1);
    EXPECT_EQ(Record().Amount, 8);
    QuestContainerManager& again = StartManager(data);
    Quest* quest = CurrentQuest(again, 1);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->State(), QuestState::Running);
    EXPECT_EQ(quest->Amount(), 8) << "load 10 at 8 resumes at 8";
    EXPECT_EQ(CurrentQuest(again, 0)->State(), QuestState::None) << "an earlier quest is not replayed";
    // The saved 8 and these 2 make the 10 needed. A count restarted from 0 would leave the quest
    // running.
    ReportLaunch(2);
    EXPECT_EQ(quest->State(), QuestState::Rewarded);
}

TEST_F(QuestChainTest, ACountOnlyRaisesTheRecordForTheRunningCurrentQuest) {
    auto data = Chain({MakeContainer("Pair", {3, 3})});
    QuestContainerManager& manager = StartManager(data);
    Quest* later = CurrentQuest(manager, 1);
    ReportLaunch(2);
    EXPECT_EQ(Record().Amount, 2);
    EXPECT_EQ(later->Amount(), 2) << "the next quest counts while it waits";
    // The waiting quest is moved by hand while the record still points at the first one. If its
    // state were saved, a restart would resume the first quest in a state it never reached.
    later->TrySetState(QuestState::Completed, true);
    EXPECT_EQ(Record().GetState(), QuestState::Running) << "another quest's state is not the record's";
}

TEST_F(QuestChainTest, AContainerWhoseQuestsAreAllDoneReportsItselfRewardedAtOnce) {
    auto data = Chain({MakeContainer("Pair", {1, 1}), MakeContainer("Next", {1})});
    // Index 2 of a two-quest container leaves nothing to start, as when the game was closed during
    // the pause after the last quest.
    Record().QuestIndex = 2;
    Record().State = static_cast<int>(QuestState::Rewarded);
    QuestContainerManager& manager = StartManager(data);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"ContainerStarted 0", "ContainerRewarded 0"}));
    // Twenty frames are about 0.67 s, so the normal 0.5 s pause has passed and the manager has
    // moved on from the finished container.
    Frame(20);
    EXPECT_EQ(Record().QuestContainerIndex, 1);
    EXPECT_EQ(Record().QuestIndex, 0);
    ASSERT_NE(CurrentQuest(manager, 0), nullptr);
    EXPECT_EQ(CurrentQuest(manager, 0)->State(), QuestState::Running);
}

TEST_F(QuestChainTest, AChainPastItsEndOrWithANegativeIndexMakesNoContainer) {
    auto data = Chain({MakeContainer("Only", {1})});
    Record().QuestContainerIndex = 5;
    QuestContainerManager& done = StartManager(data);
    EXPECT_EQ(done.GetGameObject().ChildCount(), 0u);
    EXPECT_TRUE(log.Lines.empty());
    // An index past the end is the ordinary resting state and makes nothing, whereas a negative
    // one is an error and the data throws.
    EXPECT_THROW((void)data->Get(-1), Platform::ArgumentOutOfRange);
}

TEST_F(QuestChainTest, TheVestRuleRewardsTheVestQuestInAnySourceOncePerQuest) {
    // Two sources: the first runs another quest, the second a container with
    // two vest quests one after the other.
    Platform::GameObject& first = engine.CreateObject("FirstSource");
    Platform::GameObject& second = engine.CreateObject("SecondSource");
    // No container plays this quest, so Init has to put it into Running by hand.
    Quest& other = MakeQuest("Other", LaunchData(1), true, &first);
    other.Init(QuestState::Running, 0);
    // The manager sits below the second source and its quests lie deeper still, so the rewarder
    // has to search the whole tree under a source, not just the source object.
    Platform::GameObject& manager = engine.CreateObject("Manager", &second);
    auto& chain = manager.AddComponent<QuestContainerManager>();
    chain.Construct(broker, persistence, std::make_shared<QuestContainerFactory>(Platform::Handle<Platform::GameObject>(&manager)),
                    Chain({MakeContainer("Vests", {1, 1}, "Give Vest")}), source);
    Frame(2);
    Dockmere::Quests::ActiveQuestRewarder rewarder(QuestSources{{Platform::Handle<Platform::GameObject>(&first),
                                                                 Platform::Handle<Platform::GameObject>(&second)}});
    Quest* vest1 = CurrentQuest(chain, 0);
    Quest* vest2 = CurrentQuest(chain, 1);
    ASSERT_TRUE(vest1 && vest2);

    log.Lines.clear();
    // No launch has been reported, so the reward comes from the matching description alone and not
    // from a full count.
    rewarder.RewardActiveQuest("Give Vest");
    EXPECT_EQ(vest1->State(), QuestState::Rewarded);
    // The container starts the second vest quest only after the first is rewarded. Had one call
    // rewarded both, this check would find Rewarded instead of Running.
    Frame();
    EXPECT_EQ(vest2->State(), QuestState::Running) << "one passenger finishes one quest";
    EXPECT_EQ(other.State(), QuestState::Running);

    rewarder.RewardActiveQuest("Give Vest");
    EXPECT_EQ(vest2->State(), QuestState::Rewarded);
    log.Lines.clear();
    rewarder.RewardActiveQuest("Give Vest");
    EXPECT_TRUE(log.Lines.empty()) << "a rewarded quest is not rewarded again";
    // The first source's quest ignored three vest calls and reacts only to its own description.
    rewarder.RewardActiveQuest("Launch");
    EXPECT_EQ(other.State(), QuestState::Rewarded) << "the description picks the quest";
}

} // namespace
} // namespace Brackwell::Quests::Testing
