// The quest targets the stations and the departure areas report: value
// equality by the ids they hold, their hashes, the progress messages their
// CreateCompleteMessage operations build, where a departure area's targets
// put the pointer, and when the boarding target is done at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/quests/GiveVestQuestTargetData.hpp"
#include "level/quests/IQuestTargetLocator.hpp"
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

// Checks quest targets table by table, using named ids whose Guids come from small integers. The
// equality, hash and message cases need no services. The position and instant-completion cases put
// an AreaLocator into a new container through ContainerWith, fill it with just what the row
// grants, and finish with a container that has no locator. G pads n to twelve digits, so G(1) ends
// in 000000000001; it dereferences the parse result unchecked and therefore needs a non-negative
// n.
Platform::Guid G(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return *Platform::Guid::TryParse(text);
}

// Two assets with one GUID stand for one id read twice (the save and the editor).
const auto Printer = LevelObjectPersistenceId::Create("Printer", G(1));
const auto PrinterAgain = LevelObjectPersistenceId::Create("PrinterCopy", G(1));
// Serves as a plain station in the send and receive cases and as the departure area in the plane
// cases.
const auto Bin = LevelObjectPersistenceId::Create("Bin", G(2));
const auto PlayerType = CharacterTypeId::Create("Player", G(3));
const auto PassengerType = CharacterTypeId::Create("Passenger", G(4));
const auto Pass = ProductPersistenceId::Create("BoardingPass", G(5));
const auto Fish = ProductPersistenceId::Create("Fish", G(6));
const auto Gate = UnlockerPersistenceId::Create("Gate", G(7));

// b may be null, a may not: the loop calls methods on a without checking. The expected result
// holds in both directions.
struct EqualityCase {
    std::string name;
    std::shared_ptr<const QuestTargetData> a;
    std::shared_ptr<const QuestTargetData> b;
    bool equal;
};

TEST(QuestTargetsTest, TargetsCompareByTheIdsTheyHold) {
    using Send = ProductSendQuestTargetData;
    using Receive = ProductReceiveQuestTargetData;
    // Each row builds two separate objects, so a true result comes from comparing ids and not from
    // comparing pointers. Rows with a missing id expect false even when both sides lack the same
    // one: two unknowns are not taken as a match.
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
        // Equality has to be symmetric, but a null b has no object to call the reversed check on.
        if (c.b) {
            EXPECT_EQ(c.b->Equals(c.a.get()), c.equal) << c.name << " (reversed)";
        }
        // Only equal targets must share a hash. Unequal ones may collide: the two send targets
        // without a station have the same remaining ids and so the same sum, yet they compare as
        // different.
        if (c.equal) {
            EXPECT_EQ(c.a->GetHashCode(), c.b->GetHashCode()) << c.name;
        }
        // This holds even for the vest target and for targets with a missing id, so identity has
        // to be accepted before the ids are looked at.
        EXPECT_TRUE(c.a->Equals(c.a.get())) << c.name << ": a target equals itself";
    }
}

// The additions are on unsigned values, so a large sum wraps around harmlessly. A sum also ignores
// order, so the hash alone cannot tell which id filled which role.
TEST(QuestTargetsTest, TheHashIsTheSumOfTheIdHashesWithMissingIdsAsZero) {
    const std::hash<Platform::Guid> h;
    EXPECT_EQ(ProductSendQuestTargetData(Printer, PlayerType, Pass).GetHashCode(), h(G(1)) + h(G(3)) + h(G(5)));
    EXPECT_EQ(ProductSendQuestTargetData(Printer, nullptr, nullptr).GetHashCode(), h(G(1)));
}

TEST(QuestTargetsTest, CompleteMessagesCarryAFreshTargetAndTheirAmount) {
    // Argument order differs here: the message takes the character type first and the station
    // second, while the constructor takes the station first. Swapping them in either place would
    // build a target that matches no quest.
    auto send = ProductSendQuestTargetData::CreateCompleteMessage(PlayerType, Printer, Pass, 1);
    EXPECT_EQ(send.Amount, 1);
    // The temporary shared pointer lives until the end of the full expression, so the raw pointer
    // stays valid throughout Equals.
    EXPECT_TRUE(send.Target->Equals(std::make_shared<ProductSendQuestTargetData>(Printer, PlayerType, Pass).get()));

    // The same swap as for sending: character type then station in the message, station then
    // character type in the constructor.
    auto receive = ProductReceiveQuestTargetData::CreateCompleteMessage(PassengerType, Bin, Fish, 1);
    EXPECT_TRUE(receive.Target->Equals(std::make_shared<ProductReceiveQuestTargetData>(Bin, PassengerType, Fish).get()));

    // Luggage uses one order in both places, character type and then area. The amount of 3 shows
    // that the count is passed through and not fixed at one.
    auto luggage = PlaneLuggageReceiveQuestTargetData::CreateCompleteMessage(PlayerType, Bin, 3);
    EXPECT_EQ(luggage.Amount, 3);
    EXPECT_TRUE(luggage.Target->Equals(std::make_shared<PlaneLuggageReceiveQuestTargetData>(PlayerType, Bin).get()));

    auto board = PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(Bin, 2);
    EXPECT_EQ(board.Amount, 2);
    EXPECT_TRUE(board.Target->Equals(std::make_shared<PlaneBoardCustomerQuestTargetData>(Bin).get()));

    auto launch = PlaneLaunchQuestTargetData::CreateCompleteMessage(Bin, 1);
    EXPECT_TRUE(launch.Target->Equals(std::make_shared<PlaneLaunchQuestTargetData>(Bin).get()));

    // No amount is passed: unlocking counts as exactly one.
    auto unlock = UnlockLevelObjectQuestTargetData::CreateCompleteMessage(Gate);
    EXPECT_EQ(unlock.Amount, 1);
    EXPECT_TRUE(unlock.Target->Equals(std::make_shared<UnlockLevelObjectQuestTargetData>(Gate).get()));

    // Only the amount is checked, because a vest target equals nothing but itself and a second one
    // built from Gate would never match.
    auto vest = GiveVestQuestTargetData::CreateCompleteMessage(Gate);
    EXPECT_EQ(vest.Amount, 1);
}

TEST(QuestTargetsTest, GameTargetsStartRestoredQuestsFromZeroWhenNotDone) {
    auto container = Platform::Container::CreateRoot();
    // Starts at -1 so that the 0 below proves the call wrote the value. The true return means an
    // amount was worked out, not that the quest is complete.
    int amount = -1;
    EXPECT_TRUE(ProductSendQuestTargetData(Printer, PlayerType, Pass).TryCalculateCompletedAmount(*container, amount));
    EXPECT_EQ(amount, 0);
}

// One departure area (Bin) as the targets see it: only the parts a case
// gives it are there; every other id is unknown.
class AreaLocator : public IQuestTargetLocator {
public:
    // An empty member means the area lacks that part. Sender is the money pile's position, and a
    // filled member is reported for Bin's id only.
    std::optional<Platform::Vector3> Loading, Gate, Pad, Sender, Area;
    std::optional<int> Seated;
    // Not tied to an area: EquippedPassengers takes no id, so this count is seen whichever area a
    // target names.
    int Equipped = 0;

    // Unlocker and receiver queries stay unknown in every case, so no expected position here can
    // come from them.
    std::optional<bool> IsUnlockerUnlocked(const Id&) const override { return std::nullopt; }
    std::optional<Platform::Vector3> UnlockerPosition(const Id&) const override { return std::nullopt; }
    std::optional<Platform::Vector3> ReceiverPosition(const Id&) const override { return std::nullopt; }
    std::optional<Platform::Vector3> SenderPosition(const Id& id) const override { return Of(id, Sender); }
    std::optional<Platform::Vector3> LevelObjectPosition(const Id& id) const override { return Of(id, Area); }
    std::optional<Platform::Vector3> CargoLoadingPosition(const Id& id) const override { return Of(id, Loading); }
    std::optional<Platform::Vector3> GatePosition(const Id& id) const override { return Of(id, Gate); }
    std::optional<Platform::Vector3> LaunchPosition(const Id& id) const override { return Of(id, Pad); }
    std::optional<int> SeatedPassengers(const Id& id) const override { return Of(id, Seated); }
    int EquippedPassengers() const override { return Equipped; }

private:
    template <class T>
    static std::optional<T> Of(const Id& id, const std::optional<T>& value) {
        // Compares Guids and not pointers, so another asset carrying Bin's Guid would match too.
        // For any other id the answer is empty even when the member is filled.
        return id.Guid() == Bin->Guid() ? value : std::nullopt;
    }
};

// Binds the locator under its interface, which is the type the targets can ask for, and does so
// before Build. Ownership is shared with the container, so the locator lives as long as the
// container needs it.
std::shared_ptr<Platform::Container> ContainerWith(std::shared_ptr<AreaLocator> locator) {
    auto container = Platform::Container::CreateRoot();
    container->Bind<AreaLocator>().To<IQuestTargetLocator>().FromInstance(std::move(locator)).AsSingle();
    container->Build();
    return container;
}

// All five differ from one another and from the origin, so the returned position shows exactly
// which part was chosen.
const Platform::Vector3 LoadingAt(1, 0, 2), GateAt(3, 0, 4), PadAt(5, 0, 6), PileAt(7, 0, 8), AreaAt(9, 0, 10);

struct PositionCase {
    std::string name;
    std::shared_ptr<const QuestTargetData> target;
    // Which parts the area has, in the order the rows list them; pile fills the locator's Sender.
    bool loading, gate, pad, pile, area;
    Platform::Vector3 expected;
};

TEST(QuestTargetsTest, AnAreasTargetsPointWhereThePlayerDoesTheTaskAndFallBackToThePileThenTheArea) {
    const auto luggage = std::make_shared<PlaneLuggageReceiveQuestTargetData>(PlayerType, Bin);
    const auto board = std::make_shared<PlaneBoardCustomerQuestTargetData>(Bin);
    const auto launch = std::make_shared<PlaneLaunchQuestTargetData>(Bin);
    const Platform::Vector3 origin(0.0f);
    // The fallback order shows in the luggage rows: with a loading zone the answer is (1, 0, 2),
    // without it the pile at (7, 0, 8), without both the area at (9, 0, 10), and with nothing the
    // origin. Parts that belong to other tasks stay present in the fallback rows, so a boarding
    // target without a gate must skip the loading zone and the pad and go to the pile. The last
    // row names Printer, for which the locator knows nothing.
    const std::vector<PositionCase> cases = {
        {"luggage: the loading zone, not the money pile", luggage, true, true, true, true, true, LoadingAt},
        {"luggage: no loading zone, the pile", luggage, false, true, true, true, true, PileAt},
        {"luggage: neither, the area", luggage, false, true, true, false, true, AreaAt},
        {"luggage: an area not in play", luggage, false, false, false, false, false, origin},
        {"boarding: the gate officer's zone", board, true, true, true, true, true, GateAt},
        {"boarding: no gate, the pile", board, true, false, true, true, true, PileAt},
        {"launch: the launch pad", launch, true, true, true, true, true, PadAt},
        {"launch: no pad, the pile", launch, true, true, false, true, true, PileAt},
        {"another area's luggage", std::make_shared<PlaneLuggageReceiveQuestTargetData>(PlayerType, Printer), true, true, true,
         true, true, origin},
    };
    for (const auto& c : cases) {
        // A new locator for each row, so a part granted to one case cannot leak into the next.
        auto locator = std::make_shared<AreaLocator>();
        if (c.loading) locator->Loading = LoadingAt;
        if (c.gate) locator->Gate = GateAt;
        if (c.pad) locator->Pad = PadAt;
        if (c.pile) locator->Sender = PileAt;
        if (c.area) locator->Area = AreaAt;
        auto container = ContainerWith(locator);
        EXPECT_EQ(c.target->GetPosition(*container), c.expected) << c.name;
    }
    // Built but without a locator binding: the target must cope with the missing service and
    // answer with the origin.
    auto bare = Platform::Container::CreateRoot();
    bare->Build();
    EXPECT_EQ(luggage->GetPosition(*bare), origin) << "no locator bound";
}

// An empty seated count means the area is not in play, which differs from 0, a plane with nobody
// aboard. Both expect not done.
struct DoneAtOnceCase {
    std::string name;
    std::shared_ptr<const QuestTargetData> target;
    std::optional<int> seated;  // on area Bin's plane
    int equipped;               // fitted at an equipment point, not yet flown
    bool done;
};

// A plane takes no passenger beyond its seats until it flies, and the
// tutorial has few passengers about: the boarding and vest targets are done
// at once when what they wait for has already happened.
TEST(QuestTargetsTest, TheBoardingAndVestTargetsAreDoneAtOnceWhenAPassengerIsAlreadySeatedOrFitted) {
    const auto board = std::make_shared<PlaneBoardCustomerQuestTargetData>(Bin);
    // Made without an unlocker, since the instant check depends on the equipped count alone.
    const auto vest = std::make_shared<GiveVestQuestTargetData>();
    // The boarding rows keep at least one passenger equipped, so the empty plane with equipped at
    // 1 shows that fitted passengers do not count as seated. The vest row with seated 0 and
    // equipped 1 shows the reverse. The launch and luggage rows have both counts at 1 and still
    // expect false, because neither event completes them.
    const std::vector<DoneAtOnceCase> cases = {
        {"boarding: an empty plane", board, 0, 1, false},
        {"boarding: one seated", board, 1, 1, true},
        {"boarding: a full plane", board, 4, 4, true},
        {"boarding: an area not in play", board, std::nullopt, 1, false},
        {"boarding: a passenger on another area's plane", std::make_shared<PlaneBoardCustomerQuestTargetData>(Printer), 1, 1, false},
        {"boarding: no area named", std::make_shared<PlaneBoardCustomerQuestTargetData>(nullptr), 1, 1, false},
        {"vest: nobody fitted yet", vest, 0, 0, false},
        {"vest: one fitted", vest, 0, 1, true},
        {"launch waits for its launch", std::make_shared<PlaneLaunchQuestTargetData>(Bin), 1, 1, false},
        {"luggage waits for its luggage", std::make_shared<PlaneLuggageReceiveQuestTargetData>(PlayerType, Bin), 1, 1, false},
    };
    for (const auto& c : cases) {
        auto locator = std::make_shared<AreaLocator>();
        // Recorded for Bin only, which is why the boarding target for Printer finds no seated
        // passengers although the row says 1.
        locator->Seated = c.seated;
        locator->Equipped = c.equipped;
        auto container = ContainerWith(locator);
        EXPECT_EQ(c.target->CheckInstantComplete(*container), c.done) << c.name;
        // Reset for each row to a value no case expects, so an amount left unwritten fails the
        // comparison below.
        int amount = -1;
        EXPECT_TRUE(c.target->TryCalculateCompletedAmount(*container, amount)) << c.name;
        // The amount has to agree with the instant check and is capped at one: a full plane with 4
        // seated still gives 1, and a target not yet done gives 0 with a true return.
        EXPECT_EQ(amount, c.done ? 1 : 0) << c.name;
    }
    auto bare = Platform::Container::CreateRoot();
    bare->Build();
    // Without a locator nothing is known to have happened, so both targets keep waiting instead of
    // completing.
    EXPECT_FALSE(board->CheckInstantComplete(*bare)) << "no locator bound";
    EXPECT_FALSE(vest->CheckInstantComplete(*bare)) << "no locator bound";
}

} // namespace
} // namespace Brackwell::Dockmere::Quests
