// The spend-to-unlock zone over a player standing in its pad: the rate that
// pays the price in the player's unlock time, what stops and restarts the
// flow (movement, an empty wallet, a spot that is not Locking), the coins,
// the opening one fly duration after the last payment, a free spot, and a
// spot destroyed or hidden while it finishes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "level/unlockers/ProductSpendUnlockerCore.hpp"
#include "level/unlockers/ProductSpendUnlockerView.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/WorldLabel.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/MoneyAnimation.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "tests/level/LevelDoubles.hpp"
#include "tests/shell/settings/BalanceFixture.hpp"
#include "world/characters/Character.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "world/player/PlayerMotion.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level {
namespace {

using namespace Platform;
using Testing::MemoryPersistence;
using Products::ProductPersistenceId;

// Each test builds a small scene by hand and steps it in fixed frames, with doubles for the
// wallet, the joystick and the saved data around the real engine components. MakeSpot assembles a
// spot, Start brings it to a state and counts its openings, MakePlayer stands a paying character
// on the pad, and Frames lets time pass. Money leaves the shared wallet and reappears as the
// spot's paid amount. Saved amounts must be written before Start, because Init is where they are
// expected to take effect. A price of 100 over an UnlockTime of 2 gives 50 a second.
const char* const Configs = R"({
  "$type": "ConfigsData",
  "Configs": [
    {"$type": "PlayerCharacterConfig", "Id": {"id": "Player"}, "ReceiveProductInterval": 0.1,
     "SendProductInterval": 0.1, "UnlockTime": 2},
    {"$type": "ProductSpendUnlockerConfig", "Id": {"id": "UnlockFirst"}, "Amount": 100},
    {"$type": "ProductSpendUnlockerConfig", "Id": {"id": "UnlockFree"}, "Amount": 0},
    {"$type": "ProductSpendUnlockerConfig", "Id": {"id": "UnlockSecond"}, "Amount": 100}
  ]
})";

// Holds a single product. The test and the spot share one Money component, so a payment shows in
// the test's own reading and a test can change the balance directly.
class Wallet : public Products::ICommonProductStorage {
public:
    explicit Wallet(std::shared_ptr<const ProductPersistenceId> id) : Id(std::move(id)) {}
    void Init() override {}
    // An id other than the wallet's own sets c to null as well as returning false, so a caller's
    // earlier pointer does not survive a miss.
    bool TryGet(const ProductPersistenceId& id, std::shared_ptr<Persistence::ProductPersistentComponent>& c) const override {
        c = id.Equals(Id.get()) ? Money : nullptr;
        return c != nullptr;
    }
    std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> GetAll() const override { return {Money}; }
    bool Has(const ProductPersistenceId& id) const override { return id.Equals(Id.get()); }
    std::shared_ptr<const ProductPersistenceId> Id;
    std::shared_ptr<Persistence::ProductPersistentComponent> Money = std::make_shared<Persistence::ProductPersistentComponent>();
};

class Joystick : public ComponentBase<Joystick>, public Input::IMotionInput {
public:
    // The pull is half a unit on one axis when held and exactly zero otherwise, so Held alone
    // decides whether the player counts as moving.
    Vector2 InputValue() const override { return Held ? Vector2(0.0f, 0.5f) : Vector2(0.0f); }
    bool Held = false;
};

constexpr double Frame = 1.0 / 30;
// Given to the view in MakeSpot and used again to work out how many frames to wait, so the tests
// follow if it changes.
constexpr float FlyDuration = 0.5f;

class ProductSpendUnlockerCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // A fatal failure here makes the framework skip the test body, so no test runs against a
        // scene that did not load.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // The configs and every id are drawn from the balance, so it is loaded before any of them
        // is asked for.
        balance.Load(Configs);
        configs = balance.Main<Configs::ConfigsData>();
        wallet = std::make_shared<Wallet>(balance.Id<ProductPersistenceId>("Money"));
        // Ten times a spot's price, so the wallet cannot run dry unless a test lowers it.
        wallet->Money->SetValue(1000);
        coinTemplate = &engine.CreateTemplate("Coin");
    }

    // The spot at the origin: a 2 m pad, its display and, with no coin
    // template, no coins.
    ProductSpendUnlockerCore& MakeSpot(const std::string& idName, bool withCoins = true) {
        GameObject& spot = engine.CreateObject("Spot");
        auto& idProvider =
            spot.AddComponent<UnlockerPersistenceIdProvider>(balance.Id<UnlockerPersistenceId>(idName));
        // The zone is a child of the spot at the same place, so a player at the origin stands
        // inside its 2 m box.
        GameObject& zone = engine.CreateObject("Zone", &spot);
        zone.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(true);
        auto& trigger = zone.AddComponent<Gameplay::Triggers::PlayerCharacterTrigger>();
        GameObject& display = engine.CreateObject("Display", &spot);
        auto& label = display.AddComponent<WorldLabel>();
        GameObject& fill = engine.CreateObject("Fill", &display);
        auto& view = spot.AddComponent<ProductSpendUnlockerView>();
        view.SetParts(Handle<WorldLabel>(&label), Handle<GameObject>(&fill), Handle<GameObject>(&display), FlyDuration);
        GameObject& product = engine.CreateObject("Currency", &spot);
        auto& productId = product.AddComponent<Products::ProductPersistenceIdProvider>();
        productId.SetId(balance.Id<ProductPersistenceId>("Money"));
        auto& core = spot.AddComponent<ProductSpendUnlockerCore>();
        // The services and parts are all in place before Start calls Init; the id provider ties
        // this spot to its price in the configs and to its saved object.
        core.Construct(persistence, wallet);
        core.SetParts(Handle<UnlockerPersistenceIdProvider>(&idProvider),
                      Handle<Products::ProductPersistenceIdProvider>(&productId),
                      Handle<Gameplay::Triggers::PlayerCharacterTrigger>(&trigger), Handle<ProductSpendUnlockerView>(&view),
                      withCoins ? TemplateRef("Coin", *coinTemplate) : TemplateRef());
        return core;
    }
    // Init comes first with the configs, then the starting state, then Run. Tests that pass no
    // state get a spot ready to take money.
    void Start(ProductSpendUnlockerCore& core, UnlockerState state = UnlockerState::Locking) {
        core.Init(configs);
        core.SetInitState(state);
        core.Run();
        // Subscribing comes last, yet the free and fully paid spots expect a count of 1 right
        // after Start, so the observable has to deliver an opening that came before the
        // subscription. A second Start replaces the handle kept here and adds to the same counter.
        subscription = core.OnUnlockAsObservable().Subscribe([this](const Unit&) { ++opened; });
    }

    GameObject& MakePlayer(const Vector3& at) {
        GameObject& o = engine.CreateObject("Player");
        o.GetTransform().SetPosition(at);
        // Kinematic, so gravity and contacts do not push the player off the pad while frames run.
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        o.AddComponent<CharacterController>();
        // The id matches the PlayerCharacterConfig in Configs, which holds the UnlockTime of 2
        // behind the payment rate.
        auto& ids = o.AddComponent<Gameplay::Characters::CharacterIdsProvider>(
            balance.Id<Gameplay::Characters::CharacterId>("Player"), nullptr);
        auto& character = o.AddComponent<Gameplay::Characters::Character>();
        SetField(character, "IdsProvider", Handle<Gameplay::Characters::CharacterIdsProvider>(&ids));
        character.Construct(*configs);
        // The pointer is null until MakePlayer has run, so a test may touch the joystick only
        // after this call.
        joystick = &engine.CreateObject("Joystick").AddComponent<Joystick>();
        auto& motion = o.AddComponent<Gameplay::Player::PlayerMotion>();
        motion.Construct(std::make_shared<Input::MotionInputRegistry>(
                             std::vector<Handle<Input::IMotionInput>>{Handle<Input::IMotionInput>(joystick)}),
                         nullptr);
        auto& marker = o.AddComponent<Gameplay::Player::PlayerCharacterMarker>();
        SetField(marker, "Motion", Handle<Gameplay::Player::PlayerMotion>(motion));
        SetField(marker, "Character", Handle<Gameplay::Characters::CharacterBase>(&character));
        return o;
    }
    // One frame at 30 frames a second; the zone hears the player at the first.
    void Frames(int n) { engine.RunFrames(n, Frame); }
    int Money() const { return wallet->Money->Value(); }
    // Coins in flight are children of the spot that carry a MoneyAnimation; the zone, display and
    // currency children have none and are not counted.
    int Coins(ProductSpendUnlockerCore& core) const {
        int n = 0;
        for (GameObject* child : core.GetGameObject().Children())
            if (child->GetComponent<Products::MoneyAnimation>()) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the
    // subscription and the shared data below it.
    Engine engine;
    BalanceFixture balance;
    std::shared_ptr<const Configs::ConfigsData> configs;
    std::shared_ptr<Wallet> wallet;
    std::shared_ptr<MemoryPersistence> persistence = std::make_shared<MemoryPersistence>();
    GameObject* coinTemplate = nullptr;
    Joystick* joystick = nullptr;
    Disposable subscription;
    int opened = 0;
};

TEST_F(ProductSpendUnlockerCoreTest, StandingStillPaysThePriceInTheUnlockTimeThenOpensOneFlyDurationLater) {
    auto& core = MakeSpot("UnlockFirst");
    Start(core);
    MakePlayer({0, 0, 0});
    std::vector<int> perFrame;
    int framesToPay = 0;
    int maxCoins = 0;
    // The cap of 200 frames ends the loop if payment stalls, and the frame count check then fails
    // instead of the test hanging.
    while (core.Paid() < 100 && framesToPay < 200) {
        const int before = core.Paid();
        Frames(1);
        perFrame.push_back(core.Paid() - before);
        maxCoins = std::max(maxCoins, Coins(core));
        ++framesToPay;
    }
    // 100 over 2 s at 30 frames a second: about 1.67 a frame.
    EXPECT_NEAR(framesToPay, 61, 2);
    // Whole units are paid and the fraction carries over: totals of 1.67, 3.33 and 5 pay 1, then
    // 2, then 2. The first frame is left out because the zone may only just have heard the player,
    // the last because it pays just what remains.
    for (std::size_t i = 1; i + 1 < perFrame.size(); ++i) EXPECT_TRUE(perFrame[i] == 1 || perFrame[i] == 2) << i;
    EXPECT_EQ(Money(), 900);
    EXPECT_GT(maxCoins, 0);
    EXPECT_LE(maxCoins, 16) << "one coin per 0.1 s at most, each flying 0.5 s";
    // Paid in full and opened are two separate moments: IsUnlocked turns true with the last
    // payment, while the observable waits for the coin.
    EXPECT_TRUE(core.IsUnlocked());
    EXPECT_EQ(opened, 0) << "the last coin lands first";
    // 0.5 s at 30 frames a second is 15 frames, and two more allow for the frame on which the wait
    // starts and ends.
    Frames(static_cast<int>(FlyDuration / Frame) + 2);
    EXPECT_EQ(opened, 1);
    Frames(30);
    EXPECT_EQ(opened, 1) << "opened once; standing on pays nothing more";
    EXPECT_EQ(Money(), 900);
    auto* view = core.GetGameObject().GetComponent<ProductSpendUnlockerView>();
    EXPECT_EQ(view->ProductAmountLabel()->Text(), "0");
    EXPECT_FLOAT_EQ(view->ProgressFill(), 1.0f);
}

// After one second held and one second still, about 50 is due. Had the held second been counted
// too, the amount would be near 100.
TEST_F(ProductSpendUnlockerCoreTest, MovingPaysNothingAndStandingAgainStartsAFreshAccumulation) {
    auto& core = MakeSpot("UnlockFirst");
    Start(core);
    MakePlayer({0, 0, 0});
    joystick->Held = true;
    Frames(30);
    EXPECT_EQ(core.Paid(), 0) << "nothing while the joystick is held";
    joystick->Held = false;
    Frames(30);
    EXPECT_NEAR(core.Paid(), 50, 3);
    // Whatever the exact frame of the first payment, each unit taken from the wallet must be on
    // the spot.
    EXPECT_EQ(Money() + core.Paid(), 1000);
}

TEST_F(ProductSpendUnlockerCoreTest, AnEmptyingWalletStopsThePaymentAndTheSpotStaysLockedWithWhatWasPaid) {
    // 30 units last 0.6 s at 50 a second, about 18 frames, so most of the 120 frames run with an
    // empty wallet.
    wallet->Money->SetValue(30);
    auto& core = MakeSpot("UnlockFirst");
    Start(core);
    MakePlayer({0, 0, 0});
    Frames(120);
    EXPECT_EQ(core.Paid(), 30);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(core.IsUnlocked());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(persistence->Objects.size(), 1u) << "the paid amount is on the unlocker's saved object";
}

TEST_F(ProductSpendUnlockerCoreTest, ASpotThatIsNotLockingTakesNoMoney) {
    auto& core = MakeSpot("UnlockFirst");
    Start(core, UnlockerState::NotVisible);
    MakePlayer({0, 0, 0});
    // Two seconds is long enough to pay the whole price, so a paid amount of 0 shows the state
    // holding the flow back, not a lack of time.
    Frames(60);
    EXPECT_EQ(core.Paid(), 0) << "a spot waiting its turn, its zone left on by the scene, takes nothing";
    EXPECT_EQ(Money(), 1000);
    EXPECT_FALSE(core.GetGameObject().GetComponent<ProductSpendUnlockerView>()->ShowHideRoot()->ActiveSelf());
    // The player has not left the pad, so payment has to begin from the state change alone, with
    // no new entry into the zone.
    core.ChangeState(UnlockerState::Locking);
    Frames(30);
    EXPECT_GT(core.Paid(), 0) << "its turn has come";
}

// With a price of 0, a plain paid / price would be 0 / 0, which is NaN in floating point; the
// gauge must read 1 instead.
TEST_F(ProductSpendUnlockerCoreTest, AFreeSpotIsOpenAtInitWithItsGaugeFull) {
    auto& core = MakeSpot("UnlockFree");
    Start(core);
    EXPECT_TRUE(core.IsUnlocked());
    EXPECT_EQ(opened, 1) << "open before anyone pays";
    Frames(static_cast<int>(FlyDuration / Frame) + 2);
    auto* view = core.GetGameObject().GetComponent<ProductSpendUnlockerView>();
    EXPECT_FLOAT_EQ(view->ProgressFill(), 1.0f) << "never NaN";
    EXPECT_EQ(view->ProductAmountLabel()->Text(), "0");
}

TEST_F(ProductSpendUnlockerCoreTest, APaidAmountSavedFromAnEarlierRunOpensAtInitAndAPartOneResumes) {
    auto saved = [this](const char* id, int value) {
        ::Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::UnlockPersistentComponent>(
            *persistence, balance.Id<UnlockerPersistenceId>(id))
            ->SetValue(value);
    };
    // Both amounts go into persistence before the spots exist, as an earlier run would have left
    // them.
    saved("UnlockSecond", 100);
    saved("UnlockFirst", 60);
    auto& paid = MakeSpot("UnlockSecond");
    Start(paid);
    EXPECT_TRUE(paid.IsUnlocked());
    EXPECT_EQ(opened, 1) << "open at Init";
    // Start counts into the same field for each spot, so it is cleared before the second one.
    opened = 0;
    auto& resumed = MakeSpot("UnlockFirst");
    Start(resumed);
    EXPECT_FALSE(resumed.IsUnlocked());
    MakePlayer({0, 0, 0});
    Frames(30);
    // The remaining 40 take 0.8 s at 50 a second, 24 frames of the 30. Spread over the full two
    // seconds instead, they would go at 20 a second and reach only 80 by now.
    EXPECT_EQ(resumed.Paid(), 100) << "40 left, paid at the full price's rate";
    // Both pads lie at the origin, so the player stands in the open one as well.
    EXPECT_EQ(paid.Paid(), 100) << "the open spot took nothing";
    EXPECT_EQ(Money(), 960);
}

// Zero and negative amounts both throw, and the wallet check afterwards shows that the refusal
// comes before any money moves.
TEST_F(ProductSpendUnlockerCoreTest, PayingNothingIsRefused) {
    auto& core = MakeSpot("UnlockFirst");
    Start(core);
    EXPECT_THROW(core.Pay(0, nullptr), ArgumentOutOfRange);
    EXPECT_THROW(core.Pay(-3, nullptr), ArgumentOutOfRange);
    EXPECT_EQ(Money(), 1000);
}

TEST_F(ProductSpendUnlockerCoreTest, ASpotDestroyedOrHiddenWhileItFinishesDoesNotOpenThenAndAHiddenOneOpensWhenShownAgain) {
    auto& hidden = MakeSpot("UnlockFirst", false);
    Start(hidden);
    // Paying directly needs no player, and the whole price goes at once. The opening still waits
    // out the fly duration although this spot has no coins.
    hidden.Pay(100, nullptr);
    EXPECT_EQ(opened, 0);
    hidden.GetGameObject().SetActive(false);
    // A full second, twice the fly duration, so a wait still running would have opened the spot by
    // now.
    Frames(30);
    EXPECT_EQ(opened, 0) << "its wait ended with its object";
    hidden.GetGameObject().SetActive(true);
    Frames(static_cast<int>(FlyDuration / Frame) + 2);
    EXPECT_EQ(opened, 1) << "shown again, paid in full: it opens";

    opened = 0;
    // A different id is needed: UnlockFirst is already saved as fully paid, and a spot with that
    // id would open at Init.
    auto& doomed = MakeSpot("UnlockSecond", false);
    Start(doomed);
    doomed.Pay(100, nullptr);
    // The reference must not be used after this; from here on only the counter is read.
    Destroy(doomed.GetGameObject());
    Frames(30);
    EXPECT_EQ(opened, 0) << "destroyed before its last coin landed: nothing opens and nothing is touched";
}

} // namespace
} // namespace Brackwell::Dockmere::Level
