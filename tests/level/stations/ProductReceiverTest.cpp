// Receivers and bins serve every character in their zone at once, each on
// its own send interval; receivers stop at their maximum, bins show an item
// for their delay and then recycle it, reporting "Drop". Recycling throws
// goods away, or back onto a random sender of the product.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/quests/ProductReceiveQuestTargetData.hpp"
#include "level/stations/ProductRecycleInstaller.hpp"
#include "platform/di/Container.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/text/Random.hpp"
#include "tests/level/stations/StationFixture.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Level::Testing {
namespace {

using Platform::Vector3;

// Parking spot outside the stations' zones. The stations in these tests stand at z = 0, so a
// character placed here is no longer served.
const Vector3 Away{0, 0, 60};

// Tests place characters in a station's zone, give them goods and run the engine to an absolute
// game time. RunUntil takes that time and not a duration, so later calls in one test count from
// the same zero. The chosen times fall between ticks, which keeps the expected counts independent
// of frame rounding.
class ProductReceiverTest : public StationFixture {
protected:
    // The id ties a station to its saved count, so stations need distinct ids to keep their counts
    // apart.
    std::shared_ptr<const LevelObjectPersistenceId> dropId = LevelObjectPersistenceId::Create("DropOff", TestGuid(300));
    std::shared_ptr<const LevelObjectPersistenceId> binId = LevelObjectPersistenceId::Create("Bin", TestGuid(301));

    // Renders the messages as "SenderType:Product" in the order they arrived. A target of another
    // kind fails the cast and becomes "?", so it shows up as a mismatch in the comparison instead
    // of a null dereference.
    std::vector<std::string> ReceivedFrom() const {
        std::vector<std::string> out;
        for (const auto& m : messages) {
            auto target = std::dynamic_pointer_cast<const Quests::ProductReceiveQuestTargetData>(m.Target);
            out.push_back(target ? target->SenderTypeId()->Name() + ":" + target->ProductId()->Name() : "?");
        }
        return out;
    }
};

TEST_F(ProductReceiverTest, ServesEveryCharacterInItsZoneAtOnceEachAtItsOwnPace) {
    auto rig = MakeReceiver("DropOff", {0, 0, 0}, dropId, luggage, 20);
    // The last two numbers are the receive and the send interval; receivers and bins go by the
    // second. The fast character ticks at 0.5, 1, 1.5 and 2 s and gives 4 of 6, the slow one at 1
    // and 2 s and gives 2 of 6, which makes the 6 received.
    auto& fast = MakeCharacter("Fast", {0, 0, 0}, passengerType, 1.0f, 0.5f);
    auto& slow = MakePlayer({0.5f, 0, 0}, 1.0f, 1.0f);
    Give(fast, luggage, 6);
    Give(slow, luggage, 6);
    Give(slow, pass, 1);  // on top: the concrete tick takes the topmost luggage beneath it
    RunUntil(2.1);
    EXPECT_EQ(Carried(fast, luggage), 2) << "every 0.5 s";
    EXPECT_EQ(Carried(slow, luggage), 4) << "every 1 s, at the same time";
    EXPECT_EQ(Carried(slow, pass), 1) << "a concrete receiver takes only its product";
    // Amount, pile and saved value must agree: the count is the persisted one and the pile is its
    // display.
    EXPECT_EQ(rig.Receiver->Amount(), 6);
    EXPECT_EQ(rig.Pile->Count(), 6);
    EXPECT_EQ(SavedValue(dropId), 6);
    ASSERT_EQ(messages.size(), 6u);
    for (const auto& m : messages) {
        EXPECT_EQ(m.Amount, 1);
        // The cast comes with an ASSERT because the lines below dereference the target.
        auto target = std::dynamic_pointer_cast<const Quests::ProductReceiveQuestTargetData>(m.Target);
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->ReceiverLevelObjectId()->Equals(dropId.get()));
        EXPECT_TRUE(target->ProductId()->Equals(luggage.get()));
    }
}

TEST_F(ProductReceiverTest, AFullReceiverSkipsTicksUntilItsCountFalls) {
    auto rig = MakeReceiver("DropOff", {0, 0, 0}, dropId, luggage, 2);
    auto& walker = MakeCharacter("Walker", {0, 0, 0}, passengerType, 1.0f, 0.5f);
    Give(walker, luggage, 5);
    // Ticks at 0.5 and 1 s fill the receiver; those at 1.5 and 2 s find it full and take nothing,
    // leaving 5 - 2 = 3 with the walker.
    RunUntil(2.1);
    EXPECT_EQ(rig.Receiver->Amount(), 2) << "full at its maximum";
    EXPECT_EQ(Carried(walker, luggage), 3);
    // A converter sharing the count takes one.
    std::shared_ptr<::Brackwell::Utils::Persistence::PersistentObject> object;
    // The receiver's count lives in the persistent object stored under its id. Writing the
    // component there lowers the count without going through the receiver, the way another station
    // sharing the id would.
    ASSERT_TRUE(persistence->TryGet(dropId, object));
    object->First<Persistence::ProductPersistentComponent>()->SetValue(1);
    // The next tick is due at 2.5 s and the one after at 3 s, so exactly one falls in this
    // stretch.
    RunUntil(2.7);
    EXPECT_EQ(rig.Receiver->Amount(), 2) << "the next tick passes again";
    EXPECT_EQ(Carried(walker, luggage), 2);
}

TEST_F(ProductReceiverTest, AnAnyProductTickTakesTheWholeLoadUpToTheMaximum) {
    struct Case {
        const char* name;
        int maxAmount;
        int taken;
    };
    const Case cases[] = {{"room for all", 10, 4}, {"room for 3", 3, 3}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Each case gets its own spot 10 further along x, because the stations of earlier cases
        // stay in the scene.
        const float x = 10.0f * static_cast<float>(++n);
        const auto id = LevelObjectPersistenceId::Create(c.name, TestGuid(310 + n));
        // A null product makes the receiver accept anything. Such a tick empties the stack from
        // the top, where a concrete receiver takes one item per tick.
        auto rig = MakeReceiver(c.name, {x, 0, 0}, id, nullptr, c.maxAmount);
        auto& walker = MakeCharacter(std::string("Walker") + c.name, {x, 0, 0}, passengerType, 1.0f, 0.5f);
        Give(walker, luggage, 1);
        Give(walker, pass, 2);
        Give(walker, fish, 1);
        // Game time goes on from case to case, so the run times are offsets from here. At start +
        // 0.75 the tick at 0.5 has passed and the one at 1 has not.
        const double start = engine.GetTime().GameTime();
        RunUntil(start + 0.75);
        EXPECT_EQ(rig.Receiver->Amount(), c.taken) << "one tick";
        EXPECT_EQ(walker.ProductsStack().Count(), 4 - c.taken);
        EXPECT_EQ(rig.Pile->Count(), c.taken);
        std::vector<std::string> expected = {"PassengerType:Fish", "PassengerType:BoardingPass", "PassengerType:BoardingPass",
                                             "PassengerType:Luggage"};
        // With room for 3 the list is cut to fish and two passes; the luggage at the bottom stays
        // on the stack.
        expected.resize(static_cast<std::size_t>(c.taken));
        EXPECT_EQ(ReceivedFrom(), expected) << "one message per item, top first, each with its product";
        RunUntil(start + 2);
        EXPECT_EQ(rig.Receiver->Amount(), c.taken) << "never past the maximum";
        Place(walker, Away);
    }
}

TEST_F(ProductReceiverTest, ABinShowsEachItemForItsDelayThenRecyclesItAndReportsDrop) {
    // Empty at the start and far from the walker, so anything found on it later can have come only
    // from recycling.
    auto shelf = MakeSender("PassShelf", {20, 0, 0}, LevelObjectPersistenceId::Create("PassShelf", TestGuid(320)), pass, 0);
    // The first list is thrown away, the second goes back to a sender of the product.
    auto recycling = MakeRecycling({luggage}, {pass});
    auto bin = MakeBin({0, 0, 0}, binId, 1.0f, recycling);
    auto& walker = MakeCharacter("Walker", {0, 0, 0}, passengerType, 1.0f, 0.2f);
    Give(walker, pass, 2);
    Give(walker, luggage, 3);
    Give(walker, sushi, 1);  // on top, and no list has it: the bin leaves it with the character

    // Ticks at 0.2, 0.4, 0.6, 0.8 and 1 s move five items. The first has been on the pile for less
    // than its second by 1.1 s, so none has been recycled yet.
    RunUntil(1.1);
    EXPECT_EQ(walker.ProductsStack().Count(), 1) << "five items in a second, one every 0.2 s";
    EXPECT_EQ(Carried(walker, sushi), 1) << "a product recycling cannot place is not taken";
    // Moved before the first item is due, so every recycling below happens with nobody in the
    // zone.
    Place(walker, Away);
    EXPECT_EQ(bin.Pile->Count(), 5) << "each waits its own second on the pile";
    EXPECT_TRUE(analytics->Reports.empty());

    RunUntil(2.5);
    EXPECT_EQ(bin.Pile->Count(), 0) << "recycled even after the character walked away";
    ASSERT_EQ(analytics->Reports.size(), 5u);
    // Counted by name, because the order of the reports is not part of the rule. The map starts a
    // new name at 0.
    std::map<std::string, int> drops;
    for (const auto& r : analytics->Reports) {
        EXPECT_EQ(r.Key, "Drop");
        EXPECT_EQ(r.Amount, 1);
        ++drops[r.Name];
    }
    EXPECT_EQ(drops["Luggage"], 3);
    EXPECT_EQ(drops["BoardingPass"], 2);
    EXPECT_EQ(shelf.Sender->ProductsAmountProp().Value(), 2) << "the passes went back to the pass shelf";
    EXPECT_EQ(shelf.Pile->Count(), 2);
}

TEST_F(ProductReceiverTest, ACarryAssistantWalkingPastTheBinKeepsItsGoodsForItsFlight) {
    auto recycling = MakeRecycling({luggage}, {});
    auto bin = MakeBin({0, 0, 0}, binId, 0.5f, recycling);
    auto& carrier = MakeCharacter("Carrier", {0, 0, 0}, passengerType, 1.0f, 0.2f);
    // This component is what marks a carry assistant for the bin. The carrier otherwise has the
    // same type, intervals and goods as the walker, so the different result comes from it alone.
    carrier.GetGameObject().AddComponent<Gameplay::Assistants::CarryAssistantBlackboard>();
    auto& walker = MakeCharacter("Walker", {0.5f, 0, 0}, passengerType, 1.0f, 0.2f);
    Give(carrier, luggage, 2);
    Give(walker, luggage, 2);

    // Two ticks 0.2 s apart would have emptied either of them long before 1.1 s.
    RunUntil(1.1);
    EXPECT_EQ(Carried(carrier, luggage), 2) << "the suitcases are on their way to the carrier's plane";
    EXPECT_EQ(Carried(walker, luggage), 0) << "anyone else still drops them in";
    RunUntil(2.0);
    EXPECT_EQ(bin.Pile->Count(), 0);
    EXPECT_EQ(analytics->Reports.size(), 2u) << "only the walker's goods were thrown away";
}

TEST_F(ProductReceiverTest, RecyclingThrowsAwayReturnsToARandomSenderOrRefuses) {
    std::vector<SenderRig> shelves;
    for (int i = 0; i < 3; ++i)
        shelves.push_back(MakeSender("Shelf" + std::to_string(i), {10.0f * static_cast<float>(i + 1), 0, 0},
                                     LevelObjectPersistenceId::Create("Shelf" + std::to_string(i), TestGuid(330 + i)), pass, 0));
    MakeSender("FishShelf", {50, 0, 0}, LevelObjectPersistenceId::Create("FishShelf", TestGuid(340)), fish, 0);
    // Sushi is listed for return although no shelf offers it, and money is in neither list, which
    // separates the silent loss from the exception below.
    auto recycling = MakeRecycling({luggage, fish}, {pass, fish, sushi});

    recycling->RecycleIfPossible(*luggage, 1);
    recycling->RecycleIfPossible(*fish, 1);
    recycling->RecycleIfPossible(*pass, 0);
    for (const auto& s : shelves) EXPECT_EQ(s.Sender->ProductsAmountProp().Value(), 0) << "thrown away, or amount 0";
    EXPECT_NO_THROW(recycling->RecycleIfPossible(*sushi, 1)) << "a throw-back product with no sender in play is lost";
    EXPECT_THROW(recycling->RecycleIfPossible(*money, 1), Platform::ArgumentOutOfRange) << "in neither list";
    // The answer comes from the lists alone: sushi counts as recyclable even with no sender to
    // take it.
    EXPECT_TRUE(recycling->CanRecycle(*sushi));
    EXPECT_FALSE(recycling->CanRecycle(*money));

    // Recycling draws from the shared generator, so a fixed seed makes the split repeatable. For
    // 300 draws over 3 shelves the mean is 100 with a standard deviation of about 8, so the bounds
    // 70 and 130 leave more than three deviations either way.
    Platform::Random::Shared().SetSeed(7);
    for (int i = 0; i < 300; ++i) recycling->RecycleIfPossible(*pass, 1);
    int total = 0;
    for (const auto& s : shelves) {
        const int got = s.Sender->ProductsAmountProp().Value();
        EXPECT_GT(got, 70) << "about a third each";
        EXPECT_LT(got, 130);
        EXPECT_EQ(s.Pile->Count(), got);
        total += got;
    }
    // Together with the separate ranges this shows that each return lands on exactly one shelf and
    // none is lost.
    EXPECT_EQ(total, 300);
}

TEST_F(ProductReceiverTest, TheRecyclingInstallerRefusesAThrowBackProductWithoutASender) {
    auto& levelRoot = engine.CreateObject("Level");
    auto& installer = engine.CreateObject("Context").AddComponent<ProductRecycleInstaller>();
    Platform::SetField(installer, "LevelRoot", Platform::Handle<Platform::GameObject>(levelRoot));
    Platform::SetField(installer, "Params", ProductRecycleParams({luggage}, {pass}));
    auto container = Platform::Container::CreateRoot();
    // A try block instead of EXPECT_THROW, because the message is examined too: it has to name the
    // product that lacks a sender.
    try {
        installer.InstallBindings(*container);
        ADD_FAILURE() << "no pass sender under the level root";
    } catch (const Platform::InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("BoardingPass"), std::string::npos) << e.what();
    }
    // An inactive sender counts: it is the shelf once its unlock opens.
    auto shelf = MakeSender("PassShelf", {0, 0, 0}, LevelObjectPersistenceId::Create("PassShelf", TestGuid(350)), pass, 0);
    // The installer searches below the level root, so the shelf has to be moved there before it
    // can be found.
    shelf.Sender->GetGameObject().SetParent(&levelRoot);
    shelf.Sender->GetGameObject().SetActive(false);
    // A fresh container, so nothing the refused attempt may have bound carries over. Bindings are
    // installed before Build, and the service is resolved after it.
    auto scope = Platform::Container::CreateRoot();
    scope->Bind<ListLevelService>().To<ILevelService>().FromInstance(level).AsSingle();
    installer.InstallBindings(*scope);
    scope->Build();
    EXPECT_TRUE(scope->Resolve<IProductRecycleService>()->CanRecycle(*pass));
}

} // namespace
} // namespace Brackwell::Dockmere::Level::Testing
