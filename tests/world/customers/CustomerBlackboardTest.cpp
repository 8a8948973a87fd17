// The passenger's blackboard (the route-done signal and the reset before the
// pool) and its fitting with equipment, whose delay belongs to the passenger.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/text/Guid.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/customers/CustomerBlackboard.hpp"
#include "world/customers/CustomerEquipment.hpp"
#include "world/environment/EquipmentPool.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Gameplay;
using Characters::CustomerBlackboard;
using Characters::CustomerEquipment;

namespace {

// Drives one passenger and a vest pool by hand, with no generator around them. The setup binds a
// vest template to the pool, puts a view with an equipment slot under the passenger and points the
// blackboard at the pool. A fitting is then started without being awaited, and the tests step the
// engine to moments before and after its half second. They read the outcome from the slot and the
// blackboard; a destruction or a reset in the middle of the wait must leave no vest taken.
constexpr double Dt = 1.0 / 30;

class CustomerBlackboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& vestTemplate = engine.CreateTemplate("Vest");
        pool = &engine.CreateObject("EquipmentPool").AddComponent<Env::EquipmentPool>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Env::EquipmentIdRef>> bindings;
        bindings.push_back({vest, TemplateRef("Vest", vestTemplate)});
        SetField(*pool, "Bindings", std::move(bindings));

        passenger = &engine.CreateObject("Passenger");
        blackboard = &passenger->AddComponent<CustomerBlackboard>();
        GameObject& model = engine.CreateObject("Model", passenger);
        slot = &engine.CreateObject("EquipmentSlot", &model);
        view = &model.AddComponent<Characters::CharacterView>();
        SetField(*view, "EquipmentSlot", Handle<GameObject>(slot));
        // The fitting gets its pool through the blackboard and not as an argument, so clearing
        // this handle in the middle of the wait is enough to leave it without one.
        blackboard->EquipmentPool = Handle<Env::EquipmentPool>(pool);
    }

    // Nobody awaits the task, so the tests see the fitting by its effects alone. The blackboard
    // and the view go in as handles because they may be gone when the delay ends, and the
    // passenger's destroy token ends the wait along with the passenger.
    void StartFitting() {
        Forget(CustomerEquipment::AddEquipmentAsync(Handle<CustomerBlackboard>(blackboard),
                                                    Handle<Characters::CharacterView>(view), vest,
                                                    passenger->DestroyToken()));
    }
    // Counts the children of the pool's own object, which stays at zero as long as no vest has
    // been put there.
    std::size_t PooledVests() const { return pool->GetGameObject().Children().size(); }

    Engine engine;
    Env::EquipmentIdRef vest = Env::EquipmentId::Create("Vest", *Guid::TryParse("33333333-3333-3333-3333-333333333333"));
    Env::EquipmentPool* pool = nullptr;
    GameObject* passenger = nullptr;
    GameObject* slot = nullptr;
    CustomerBlackboard* blackboard = nullptr;
    Characters::CharacterView* view = nullptr;
};

TEST_F(CustomerBlackboardTest, TheRouteDoneSignalComesOnceAndResetClearsEverything) {
    int signals = 0;
    int completions = 0;
    // Values and completion are counted apart: the signal has to come once and then end the
    // stream, and the second SetTasksCompleted must add to neither count.
    auto subscription = blackboard->OnTasksCompletedAsObservable().Subscribe(
        [&](const Unit&) { ++signals; }, [](std::exception_ptr) {}, [&] { ++completions; });
    EXPECT_EQ(signals, 0);
    blackboard->SetTasksCompleted();
    blackboard->SetTasksCompleted();
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(completions, 1);

    int late = 0;
    auto lateSubscription = blackboard->OnTasksCompletedAsObservable().Subscribe([&](const Unit&) { ++late; });
    EXPECT_EQ(late, 1) << "a subscriber after the route ended hears it at once";

    blackboard->MoveTargetAnchor = Handle<GameObject>(slot);
    blackboard->EquipmentId = vest;
    // The anchor, the equipment id and the pool from the setup are filled at this point. The other
    // targets were empty before, so for them the checks below just show that they stay empty.
    blackboard->ResetState();
    EXPECT_FALSE(blackboard->AreTasksCompleted());
    EXPECT_FALSE(blackboard->MoveTargetAnchor || blackboard->EquipmentPool || blackboard->QueueTarget ||
                 blackboard->ProductExchangerTarget || blackboard->DepartureAreaTarget);
    EXPECT_EQ(blackboard->EquipmentId, nullptr);
    int afterReset = 0;
    // The stream that answered the late subscriber at once must not be the one handed out here, or
    // the count would be 1.
    auto again = blackboard->OnTasksCompletedAsObservable().Subscribe([&](const Unit&) { ++afterReset; });
    EXPECT_EQ(afterReset, 0) << "a reset passenger's route is not done";
}

TEST_F(CustomerBlackboardTest, TheVestIsWornHalfASecondAfterTheFittingStarts) {
    StartFitting();
    // The checks at 0.4 s and 0.6 s lie on either side of the half second. Each is 0.1 s away,
    // three frames of 1/30 s, so a frame more or less does not change the result.
    engine.RunFor(0.4, Dt);
    EXPECT_EQ(slot->Children().size(), 0u);
    EXPECT_EQ(blackboard->EquipmentId, nullptr);
    engine.RunFor(0.2, Dt);
    ASSERT_EQ(slot->Children().size(), 1u) << "the vest hangs in the equipment slot";
    EXPECT_TRUE(slot->Children()[0]->ActiveSelf());
    EXPECT_EQ(blackboard->EquipmentId, vest);
    // Taken before RemoveEquipment, which takes the vest out of the slot's children.
    GameObject* worn = slot->Children()[0];
    EXPECT_EQ(view->RemoveEquipment(), worn) << "the view knows what it wears";
}

TEST_F(CustomerBlackboardTest, AFittingDiesWithItsPassenger) {
    StartFitting();
    // At 0.2 s the wait is still open. The further second runs well past 0.5 s, so a fitting that
    // outlived its passenger would have come due by then.
    engine.RunFor(0.2, Dt);
    engine.Destroy(*passenger);
    engine.RunFor(1.0, Dt);
    EXPECT_EQ(PooledVests(), 0u) << "no vest is taken for a passenger that is gone";
}

TEST_F(CustomerBlackboardTest, AFittingFindsNoPoolAfterTheResetBeforeThePool) {
    StartFitting();
    engine.RunFor(0.2, Dt);
    blackboard->ResetState(); // back to the pool before the fitting fell due
    // The passenger is still alive, so its destroy token does not end the wait. The fitting comes
    // due at 0.5 s, and the pool handle cleared by the reset is what keeps it from taking a vest.
    engine.RunFor(1.0, Dt);
    EXPECT_TRUE(slot->Children().empty()) << "a reset passenger takes no vest";
    EXPECT_EQ(blackboard->EquipmentId, nullptr);
}

} // namespace
