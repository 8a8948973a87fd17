// Senders: one character served at a time (the player first) on that
// character's own receive interval, goods item by item while the character
// can take them, currencies into the wallet, and the quest progress they
// report.
#include <gtest/gtest.h>

#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"

#include <string>
#include <vector>

#include "level/quests/ProductSendQuestTargetData.hpp"
#include "level/stations/UnlockerProductSendPointerView.hpp"
#include "level/unlockers/UnlockPointerIndicator.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/di/Container.hpp"
#include "tests/level/stations/StationFixture.hpp"

namespace Brackwell::Dockmere::Level::Testing {
namespace {

using Platform::Vector3;

// Well outside the zones of the stations, which stand at z = 0 here. A character can exist here
// without being served and be moved in later.
const Vector3 Away{0, 0, 60};

// Each test stocks a sender, puts characters in its zone and runs to a game time chosen between
// two ticks. Results are then read in several places that must agree: what the character carries,
// the sender's count, its pile, the saved value and the recorded messages.
class ProductSenderTest : public StationFixture {
protected:
    std::shared_ptr<const LevelObjectPersistenceId> printerId = LevelObjectPersistenceId::Create("Printer", TestGuid(100));

    // The receiver types of the send messages so far, as names.
    std::vector<std::string> SentTo() const {
        // A message whose target is not a send target becomes "?" and so fails the comparison of
        // the whole order.
        std::vector<std::string> out;
        for (const auto& m : messages) {
            auto target = std::dynamic_pointer_cast<const Quests::ProductSendQuestTargetData>(m.Target);
            out.push_back(target ? target->ReceiverTypeId()->Name() : "?");
        }
        return out;
    }
};

TEST_F(ProductSenderTest, ServesOnlyTheFirstCharacterInItsZoneThePlayerAheadOfEveryone) {
    auto rig = MakeSender("Printer", {0, 0, 0}, printerId, pass, 10);
    // The last two numbers are the receive and the send interval; a sender goes by the first, here
    // 0.5 s.
    auto& passenger = MakeCharacter("Passenger", {0, 0, 0}, passengerType, 0.5f, 1.0f);
    // The player starts outside, so the first stretch shows the passenger being served alone, at
    // 0.5 and 1 s.
    auto& player = MakePlayer(Away, 0.3f, 1.0f);
    std::vector<std::string> sends;
    auto s = rig.Sender->OnSendAsObservable().Subscribe(
        [&](const std::shared_ptr<const CharacterTypeId>& type) { sends.push_back(type->Name()); });

    RunUntil(1.25);
    EXPECT_EQ(Carried(passenger, pass), 2) << "alone, the passenger gets one pass every 0.5 s";

    // Entering at 1.25 s, the player ticks at about 1.55, 1.85 and 2.15 s. The passenger's ticks
    // at 1.5 and 2 s fall in that time and are lost, not saved up.
    Place(player, {0.5f, 0, 0});
    RunUntil(2.3);
    EXPECT_EQ(Carried(player, pass), 3) << "from its first tick on, the player is served every 0.3 s";
    EXPECT_EQ(Carried(passenger, pass), 2) << "the passenger's ticks are dropped while the player is inside";
    EXPECT_EQ(rig.Sender->Characters().front(), &player);

    Place(player, Away);
    // The passenger's timer kept running while it waited, so its next tick comes at 2.5 s instead
    // of a full interval after the player left. In all 2 + 3 + 1 = 6 passes have gone, leaving 4
    // of 10.
    RunUntil(2.75);
    EXPECT_EQ(Carried(passenger, pass), 3) << "served again on its own next tick once the player has gone";

    EXPECT_EQ(rig.Sender->ProductsAmountProp().Value(), 4);
    EXPECT_EQ(rig.Pile->Count(), 4) << "count and pile change together";
    EXPECT_EQ(SavedValue(printerId), 4) << "the count is the saved one";
    const std::vector<std::string> order = {"PassengerType", "PassengerType", "PlayerType", "PlayerType", "PlayerType", "PassengerType"};
    EXPECT_EQ(SentTo(), order);
    EXPECT_EQ(sends, order);
    for (const auto& m : messages) {
        EXPECT_EQ(m.Amount, 1);
        // The expected target borrows the receiver type from the message itself, so this
        // comparison checks the station and the product; the types were compared in order above.
        // The static cast holds because a target of another kind would already have shown up there
        // as "?".
        EXPECT_TRUE(m.Target->Equals(std::make_shared<Quests::ProductSendQuestTargetData>(printerId, m.Target ?
            std::static_pointer_cast<const Quests::ProductSendQuestTargetData>(m.Target)->ReceiverTypeId() : nullptr, pass).get()))
            << "the message names the station, the receiver's type and the product";
    }
}

TEST_F(ProductSenderTest, HandsOverOnlyWhatTheCharacterCanTake) {
    struct Case {
        const char* name;
        int stock;
        int capacity;
        // The final load, read 3 s after the case starts, when the shelf or the room has long run
        // out.
        int carriedAtOneSecond;
        int leftOnShelf;
        int messages;
    };
    // With 3 in stock and room for 2, the ticks at 0.5 and 1 s hand over one pass each and later
    // ones do nothing: 1 left, 2 messages. A tick that hands over nothing sends no message, so the
    // other two cases expect 0.
    const Case cases[] = {
        {"3 on the shelf, room for 2", 3, 2, 2, 1, 2},
        {"a full stack gets nothing", 3, 0, 0, 3, 0},
        {"an empty shelf gives nothing", 0, 5, 0, 0, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message list lasts for the whole test, so each case clears it before counting its
        // own.
        messages.clear();
        const float x = 10.0f * static_cast<float>(++n);
        auto rig = MakeSender(std::string("Shelf") + c.name, {x, 0, 0},
                              LevelObjectPersistenceId::Create(c.name, TestGuid(200 + n)), pass, c.stock);
        // The last argument is the stack's capacity; 0 makes a character that is full from the
        // start.
        auto& walker = MakeCharacter(std::string("Walker") + c.name, {x, 0, 0}, passengerType, 0.5f, 1.0f, c.capacity);
        const double start = engine.GetTime().GameTime();
        RunUntil(start + 0.75);
        // Skipped where nothing is ever handed over, since the single item expected after the
        // first tick would be wrong there.
        if (c.carriedAtOneSecond > 0) {
            EXPECT_EQ(Carried(walker, pass), 1) << "one item at the first tick";
        }
        RunUntil(start + 3);
        EXPECT_EQ(Carried(walker, pass), c.carriedAtOneSecond);
        EXPECT_EQ(rig.Sender->ProductsAmountProp().Value(), c.leftOnShelf);
        EXPECT_EQ(rig.Pile->Count(), c.leftOnShelf);
        EXPECT_EQ(static_cast<int>(messages.size()), c.messages);
        Place(walker, Away);
    }
}

TEST_F(ProductSenderTest, ACurrencyPileCreditsTheWalletAndItsItemsVanish) {
    auto coins = std::make_shared<Persistence::ProductPersistentComponent>();
    coins->SetValue(7);
    // The wallet is keyed by the currency's string form. The test keeps the same component, so it
    // sees each credit directly: 7 at first, 8 after the tick at 0.5 s, and 12 once all five items
    // are gone at 2.5 s.
    wallet->Amounts[money->ToString()] = coins;
    auto rig = MakeSender("RewardPile", {0, 0, 0}, printerId, money, 5);
    int sends = 0;
    auto s = rig.Sender->OnSendAsObservable().Subscribe([&](const auto&) { ++sends; });
    auto& player = MakePlayer({0, 0, 0}, 0.5f, 1.0f);

    RunUntil(0.6);
    EXPECT_EQ(coins->Value(), 8) << "one item per tick, worth 1";
    EXPECT_EQ(rig.Sender->ProductsAmountProp().Value(), 4);
    EXPECT_EQ(rig.Pile->Count(), 4);
    EXPECT_EQ(Carried(player, money), 0) << "money is not carried";
    // Coins in flight are parented to the player's anchor, next to the stack that stays there. The
    // one sent at 0.5 s has not landed by 0.6 s, hence two children.
    const auto flying = player.CommonProductsFlightAnchor().GetGameObject().Children();
    ASSERT_EQ(flying.size(), 2u) << "the stack and one coin flying to the player";
    RunUntil(1.2);
    EXPECT_EQ(coins->Value(), 9);
    // The last coin leaves at 2.5 s, so by now its flight is over too and just the stack is left
    // under the anchor.
    RunUntil(3);
    EXPECT_EQ(coins->Value(), 12);
    EXPECT_EQ(rig.Sender->ProductsAmountProp().Value(), 0);
    EXPECT_EQ(player.CommonProductsFlightAnchor().GetGameObject().Children().size(), 1u) << "every coin went back to its pool";
    EXPECT_TRUE(messages.empty()) << "no quest progress for a currency";
    EXPECT_EQ(sends, 0);
}

TEST_F(ProductSenderTest, AddNotCommonProductPutsItemsOnTheShelfWithoutAnimation) {
    auto rig = MakeSender("Printer", {0, 0, 0}, printerId, pass, 1);
    // Zero and negative amounts change nothing; taken literally, -2 would have brought the count
    // below zero.
    rig.Sender->AddNotCommonProduct(0);
    rig.Sender->AddNotCommonProduct(-2);
    EXPECT_EQ(rig.Sender->ProductsAmountProp().Value(), 1);
    EXPECT_EQ(rig.Pile->Count(), 1);
    // No frame runs between this call and the checks, so count, pile and saved value must all have
    // changed by the time it returns.
    rig.Sender->AddNotCommonProduct(2);
    EXPECT_EQ(rig.Sender->ProductsAmountProp().Value(), 3);
    EXPECT_EQ(rig.Pile->Count(), 3);
    EXPECT_EQ(SavedValue(printerId), 3);
}

TEST_F(ProductSenderTest, AReceiveIntervalOfZeroTakesOneItemPerFrame) {
    auto rig = MakeSender("Printer", {0, 0, 0}, printerId, pass, 100);
    // Stock and capacity are both 100, so neither limits the result. Were a zero interval treated
    // as a loop of overdue ticks, the first frame could empty the shelf.
    auto& greedy = MakeCharacter("Greedy", {0, 0, 0}, passengerType, 0.0f, 1.0f, 100);
    engine.RunFrames(11, Dt);
    const int taken = Carried(greedy, pass);
    // The range leaves up to two frames for the character to be noticed and the timer to start;
    // the upper bound is the number of frames run.
    EXPECT_GE(taken, 9);
    EXPECT_LE(taken, 11) << "a zero period ticks once a frame, never in a loop";
    EXPECT_EQ(rig.Sender->ProductsAmountProp().Value(), 100 - taken);
}

TEST_F(ProductSenderTest, ASendPointerStaysUntilTheSenderServesACharacterOfItsType) {
    // Five passes are enough for both: at 0.25 s each the passenger takes at most four in the
    // first second, which leaves one for the player.
    auto rig = MakeSender("Printer", {0, 0, 0}, printerId, pass, 5);
    // The pointer hides with a 0.25 s animation whose end event says so.
    auto& indicator = engine.CreateTemplate("Pointer");
    // The Hide trigger moves Shown, which loops, to Hiding, which plays once. The event on
    // Hiding's last moment is what tells the indicator that it may be removed; without it the
    // pointer would stay.
    auto controller = std::make_shared<const Platform::AnimatorController>(
        std::vector<Platform::AnimatorParameter>{{"Hide", Platform::AnimatorParameterKind::Trigger}},
        std::vector<Platform::AnimatorState>{{"Shown", 1, true, {}}, {"Hiding", 0.25f, false, {{0.25f, "Animator_Internal_OnHidden"}}}},
        std::vector<Platform::AnimatorTransition>{{"Shown", "Hiding", {{"Hide", Platform::AnimatorConditionMode::Trigger}}}},
        "Shown");
    auto& animator = indicator.AddComponent<Platform::Animator>(controller);
    auto& pointerView = indicator.AddComponent<UnlockPointerIndicator>();
    Platform::SetField(pointerView, "Animator", Platform::Handle<Platform::Animator>(&animator));
    auto& unlock = engine.CreateObject("Unlock");
    auto& pointerParent = engine.CreateObject("PointerParent");
    auto& view = unlock.AddComponent<UnlockerProductSendPointerView>();
    Platform::SetField(view, "ProductSender", Platform::Handle<ProductSender>(*rig.Sender));
    // The pointer waits for this type. Sends to other types are seen on the same sender but do not
    // end it.
    Platform::SetField(view, "CharacterTypeId", playerType);
    Platform::SetField(view, "IndicatorViewTemplate", Platform::TemplateRef("Pointer", indicator));
    Platform::SetField(view, "IndicatorViewParent", Platform::Handle<Platform::GameObject>(pointerParent));
    auto container = Platform::Container::CreateRoot();
    auto presenter = view.CreatePresenter(*container);
    Platform::CancellationTokenSource level;
    // Init sets the starting state; the pointer is created by the change to NotLocking, not by
    // Init.
    presenter->Init(UnlockerState::Locking);
    EXPECT_TRUE(pointerParent.Children().empty()) << "nothing before the opening";
    // The returned task is complete at once, although the pointer stays on screen until the player
    // has been served much later.
    auto change = presenter->ChangeStateAsync(UnlockerState::NotLocking, level.Token());
    EXPECT_TRUE(change.IsCompleted()) << "the opening does not wait for the pointer";
    ASSERT_EQ(pointerParent.Children().size(), 1u);

    auto& passenger = MakeCharacter("Passenger", {0, 0, 0}, passengerType, 0.25f, 1.0f);
    RunUntil(1);
    EXPECT_GT(Carried(passenger, pass), 0);
    ASSERT_EQ(pointerParent.Children().size(), 1u) << "a passenger served does not end it";
    EXPECT_FALSE(pointerParent.Children()[0]->GetComponent<UnlockPointerIndicator>()->IsHiding());

    MakePlayer({0.5f, 0, 0}, 0.25f, 1.0f);
    // The player's first tick comes at about 1.25 s and hiding takes 0.25 s, so at 1.4 s the
    // pointer is still there but on its way out, and by 2 s it is gone.
    RunUntil(1.4);
    // A fatal check, since the next line indexes the first child.
    ASSERT_EQ(pointerParent.Children().size(), 1u);
    EXPECT_TRUE(pointerParent.Children()[0]->GetComponent<UnlockPointerIndicator>()->IsHiding()) << "the player was served";
    RunUntil(2);
    EXPECT_TRUE(pointerParent.Children().empty()) << "destroyed once hidden";
}

} // namespace
} // namespace Brackwell::Dockmere::Level::Testing
