// The quest targets the stations and the departure areas report: value
// equality by the ids they hold, their hashes, and the progress messages
// their CreateCompleteMessage operations build.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/quests/GiveVestQuestTargetData.hpp"
#include "level/quests/PlaneBoardCustomerQuestTargetData.hpp"
#include "level/quests/PlaneLaunchQuestTargetData.hpp"
#include "level/quests/PlaneLuggageReceiveQuestTargetData.hpp"
#include "level/quests/ProductReceiveQuestTargetData.hpp"
#include "level/quests/ProductSendQuestTargetData.hpp"
#include "level/quests/UnlockLevelObjectQuestTargetData.hpp"
#include "platform/di/Container.hpp"
#include "platform/text/Guid.hpp"

namespace Brackwell::Dockmere::Quests {
namespace {

using ::Brackwell::Quests::QuestTargetData;
using Gameplay::Characters::CharacterTypeId;
using Level::LevelObjectPersistenceId;
using Level::UnlockerPersistenceId;
using Products::ProductPersistenceId;

Platform::Guid G(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return *Platform::Guid::TryParse(text);
}

// Two assets with one GUID stand for one id read twice (the save and the editor).
const auto Printer = LevelObjectPersistenceId::Create("Printer", G(1));
const auto PrinterAgain = LevelObjectPersistenceId::Create("PrinterCopy", G(1));
const auto Bin = LevelObjectPersistenceId::Create("Bin", G(2));
const auto PlayerType = CharacterTypeId::Create("Player", G(3));
const auto PassengerType = CharacterTypeId::Create("Passenger", G(4));
const auto Pass = ProductPersistenceId::Create("BoardingPass", G(5));
const auto Fish = ProductPersistenceId::Create("Fish", G(6));
const auto Gate = UnlockerPersistenceId::Create("Gate", G(7));

struct EqualityCase {
    std::string name;
    std::shared_ptr<const QuestTargetData> a;
    std::shared_ptr<const QuestTargetData> b;
    bool equal;
};

TEST(QuestTargetsTest, TargetsCompareByTheIdsTheyHold) {
    using Send = ProductSendQuestTargetData;
    using Receive = ProductReceiveQuestTargetData;
    const std::vector<EqualityCase> cases = {
        {"same ids", std::make_shared<Send>(Printer, PlayerType, Pass), std::make_shared<Send>(Printer, PlayerType, Pass), true},
        {"same GUID, other asset", std::make_shared<Send>(Printer, PlayerType, Pass),
         std::make_shared<Send>(PrinterAgain, PlayerType, Pass), true},
        {"other station", std::make_shared<Send>(Printer, PlayerType, Pass), std::make_shared<Send>(Bin, PlayerType, Pass), false},
        {"other character type", std::make_shared<Send>(Printer, PlayerType, Pass),
         std::make_shared<Send>(Printer, PassengerType, Pass), false},
        {"other product", std::make_shared<Send>(Printer, PlayerType, Pass), std::make_shared<Send>(Printer, PlayerType, Fish), false},
        {"send and receive with the same ids", std::make_shared<Send>(Printer, PlayerType, Pass),
         std::make_shared<Receive>(Printer, PlayerType, Pass), false},
        {"a missing id on both sides", std::make_shared<Send>(nullptr, PlayerType, Pass),
         std::make_shared<Send>(nullptr, PlayerType, Pass), false},
        {"a missing id on one side", std::make_shared<Send>(Printer, PlayerType, Pass),
         std::make_shared<Send>(Printer, nullptr, Pass), false},
        {"luggage", std::make_shared<PlaneLuggageReceiveQuestTargetData>(PlayerType, Bin),
         std::make_shared<PlaneLuggageReceiveQuestTargetData>(PlayerType, Bin), true},
        {"board and launch of one area", std::make_shared<PlaneBoardCustomerQuestTargetData>(Bin),
         std::make_shared<PlaneLaunchQuestTargetData>(Bin), false},
        {"unlock", std::make_shared<UnlockLevelObjectQuestTargetData>(Gate),
         std::make_shared<UnlockLevelObjectQuestTargetData>(Gate), true},
        // The vest target equals only the very asset.
        {"two vest targets of one unlocker", std::make_shared<GiveVestQuestTargetData>(Gate),
         std::make_shared<GiveVestQuestTargetData>(Gate), false},
        {"against null", std::make_shared<PlaneLaunchQuestTargetData>(Bin), nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a->Equals(c.b.get()), c.equal) << c.name;
        if (c.b) {
            EXPECT_EQ(c.b->Equals(c.a.get()), c.equal) << c.name << " (reversed)";
        }
        if (c.equal) {
            EXPECT_EQ(c.a->GetHashCode(), c.b->GetHashCode()) << c.name;
        }
        EXPECT_TRUE(c.a->Equals(c.a.get())) << c.name << ": a target equals itself";
    }
}

TEST(QuestTargetsTest, TheHashIsTheSumOfTheIdHashesWithMissingIdsAsZero) {
    const std::hash<Platform::Guid> h;
    EXPECT_EQ(ProductSendQuestTargetData(Printer, PlayerType, Pass).GetHashCode(), h(G(1)) + h(G(3)) + h(G(5)));
    EXPECT_EQ(ProductSendQuestTargetData(Printer, nullptr, nullptr).GetHashCode(), h(G(1)));
}

TEST(QuestTargetsTest, CompleteMessagesCarryAFreshTargetAndTheirAmount) {
    auto send = ProductSendQuestTargetData::CreateCompleteMessage(PlayerType, Printer, Pass, 1);
    EXPECT_EQ(send.Amount, 1);
    EXPECT_TRUE(send.Target->Equals(std::make_shared<ProductSendQuestTargetData>(Printer, PlayerType, Pass).get()));

    auto receive = ProductReceiveQuestTargetData::CreateCompleteMessage(PassengerType, Bin, Fish, 1);
    EXPECT_TRUE(receive.Target->Equals(std::make_shared<ProductReceiveQuestTargetData>(Bin, PassengerType, Fish).get()));

    auto luggage = PlaneLuggageReceiveQuestTargetData::CreateCompleteMessage(PlayerType, Bin, 3);
    EXPECT_EQ(luggage.Amount, 3);
    EXPECT_TRUE(luggage.Target->Equals(std::make_shared<PlaneLuggageReceiveQuestTargetData>(PlayerType, Bin).get()));

    auto board = PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(Bin, 2);
    EXPECT_EQ(board.Amount, 2);
    EXPECT_TRUE(board.Target->Equals(std::make_shared<PlaneBoardCustomerQuestTargetData>(Bin).get()));

    auto launch = PlaneLaunchQuestTargetData::CreateCompleteMessage(Bin, 1);
    EXPECT_TRUE(launch.Target->Equals(std::make_shared<PlaneLaunchQuestTargetData>(Bin).get()));

    auto unlock = UnlockLevelObjectQuestTargetData::CreateCompleteMessage(Gate);
    EXPECT_EQ(unlock.Amount, 1);
    EXPECT_TRUE(unlock.Target->Equals(std::make_shared<UnlockLevelObjectQuestTargetData>(Gate).get()));

    auto vest = GiveVestQuestTargetData::CreateCompleteMessage(Gate);
    EXPECT_EQ(vest.Amount, 1);
}

TEST(QuestTargetsTest, GameTargetsStartRestoredQuestsFromZeroWhenNotDone) {
    auto container = Platform::Container::CreateRoot();
    int amount = -1;
    EXPECT_TRUE(ProductSendQuestTargetData(Printer, PlayerType, Pass).TryCalculateCompletedAmount(*container, amount));
    EXPECT_EQ(amount, 0);
}

} // namespace
} // namespace Brackwell::Dockmere::Quests
