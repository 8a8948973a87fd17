// Trigger reports as zones and the game see them: which pairs report, in what
// order, and what happens when colliders go away or handlers change the
// world in the middle of a report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/PhysicsFixture.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/ShapeQueries.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterController.hpp"

namespace Brackwell::Platform::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives trigger zones and moving colliders through physics steps and compares the journal with
// the exact lines expected, in order. Each step works out which collider pairs overlap, reports
// the pairs that ended and then those that began, and lets receivers hear their stay. Colliders
// that leave between steps report their exits at once, while entries wait for a step. The last
// tests check the pairs against a plain test of every pair, and the kept list of receivers against
// a swapped component. Take empties the journal, so each check sees only what happened since the
// one before.
TEST_F(PhysicsTest, ABallPassingThroughAZoneEntersOnceAndExitsOnceOnBothSides) {
    Zone("Zone", {0, 0, 0});
    GameObject& ball = Ball("Ball", {-5, 0, 0});
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    // The zone ends at x = -1 and the ball reaches from -1.7 to -0.7, so they overlap although the
    // ball's centre is still outside.
    MoveTo(ball, {-1.2f, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Ball)", "Ball.Enter(Zone)"));
    MoveTo(ball, {1.2f, 0, 0});
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "staying inside reports nothing new";
    MoveTo(ball, {5, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(Ball)", "Ball.Exit(Zone)"));
}

// Which pairs are tested: a trigger with anything, when one of the two moves.
TEST_F(PhysicsTest, PairsNeedATriggerAndSomethingDynamic) {
    struct Case {
        const char* Name;
        bool FirstTrigger, FirstDynamic, SecondTrigger, SecondDynamic;
        bool Reports;
    };
    const Case cases[] = {
        {"static trigger, dynamic solid", true, false, false, true, true},
        {"dynamic trigger, static solid", true, true, false, false, true},
        {"static trigger, static solid", true, false, false, false, false},
        {"two static triggers", true, false, true, false, false},
        {"static and dynamic trigger", true, false, true, true, true},
        {"two dynamic triggers", true, true, true, true, true},
        {"two dynamic solids", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The receivers of this case write here, so they must be destroyed before the iteration
        // ends and the log goes.
        Journal log;
        auto make = [&](const char* name, bool trigger, bool dynamic) -> GameObject& {
            GameObject& o = Spawn(name, {0, 0, 0});
            if (dynamic) o.AddComponent<Rigidbody>().SetIsKinematic(true);
            o.AddComponent<SphereCollider>(1.0f).SetIsTrigger(trigger);
            o.AddComponent<ReportLog>(&log);
            return o;
        };
        GameObject& a = make("A", c.FirstTrigger, c.FirstDynamic);
        GameObject& b = make("B", c.SecondTrigger, c.SecondDynamic);
        Step();
        if (c.Reports) {
            // One line for each side, also when both are triggers: such a pair is reported once,
            // under the collider created first.
            EXPECT_THAT(log, ElementsAre("A.Enter(B)", "B.Enter(A)"));
        } else {
            EXPECT_THAT(log, IsEmpty());
        }
        // All cases use the same spot, so this pair has to be gone before the next is made.
        a.SetActive(false);
        b.SetActive(false);
        Destroy(a);
        Destroy(b);
        engine.Step(0); // the destruction batch
    }
}

// A collider is dynamic while its object or an ancestor has something enabled that moves it. The
// three-level chain shows that the search goes past the direct parent, and each change has to show
// at once, without a step in between.
TEST_F(PhysicsTest, AColliderUnderAMovingBodyIsDynamic) {
    GameObject& boat = Spawn("Boat", {0, 0, 0});
    GameObject& hull = Spawn("Hull", {0, 0, 0}, &boat);
    GameObject& deck = Spawn("Deck", {0, 1, 0}, &hull);
    auto& collider = deck.AddComponent<BoxCollider>();
    EXPECT_FALSE(World().IsDynamic(collider));
    auto& body = boat.AddComponent<Rigidbody>();
    EXPECT_TRUE(World().IsDynamic(collider));
    body.SetEnabled(false);
    EXPECT_FALSE(World().IsDynamic(collider));
    // The controller sits on the middle object, while the body on the root is disabled, so only
    // the controller can make the answer true.
    auto& controller = hull.AddComponent<CharacterController>();
    EXPECT_TRUE(World().IsDynamic(collider));
    controller.SetEnabled(false);
    EXPECT_FALSE(World().IsDynamic(collider)) << "a disabled controller moves nothing";
    World().AddMovingObject(deck);
    EXPECT_TRUE(World().IsDynamic(collider)) << "a navigation agent, say";
    World().RemoveMovingObject(deck);
    EXPECT_FALSE(World().IsDynamic(collider));

    // Moving in and out from under a body changes the answer as well.
    body.SetEnabled(true);
    // True because of the boat's body alone; the controller is still disabled and the deck is no
    // longer registered as moving.
    EXPECT_TRUE(World().IsDynamic(collider));
    deck.SetParent(nullptr);
    EXPECT_FALSE(World().IsDynamic(collider)) << "no longer under the boat";
    deck.SetParent(&boat);
    EXPECT_TRUE(World().IsDynamic(collider)) << "back under the boat";
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersEachSortedByTriggerThenOther) {
    // Creation order decides the sorting, so the order of these four lines matters to the
    // expectations below.
    Zone("Z1", {0, 0, 0});
    Zone("Z2", {10, 0, 0});
    GameObject& b1 = Ball("B1", {0, 0, 0});
    GameObject& b2 = Ball("B2", {10, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Z1.Enter(B1)", "B1.Enter(Z1)", "Z2.Enter(B2)", "B2.Enter(Z2)"));
    // Swap them: both pairs end and two new ones begin in one step.
    MoveTo(b1, {10, 0, 0});
    MoveTo(b2, {0, 0, 0});
    Step();
    // All exits come first, even though Z1 has both an exit and an enter. Within each group Z1's
    // pair precedes Z2's, and for each pair the trigger's side hears before the other.
    EXPECT_THAT(Take(), ElementsAre("Z1.Exit(B1)", "B1.Exit(Z1)", "Z2.Exit(B2)", "B2.Exit(Z2)", "Z1.Enter(B2)",
                                    "B2.Enter(Z1)", "Z2.Enter(B1)", "B1.Enter(Z2)"));
}

TEST_F(PhysicsTest, TwoCollidersOfOneObjectReportTwice) {
    Zone("Zone", {0, 0, 0});
    GameObject& ball = Ball("Ball", {0, 0, 0});
    // The pair is made of colliders, not objects, so the second collider gives a second, identical
    // set of lines.
    ball.AddComponent<BoxCollider>(Vector3(0.5f));
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Enter(Ball)", "Ball.Enter(Zone)"));
    MoveTo(ball, {20, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(Ball)", "Ball.Exit(Zone)", "Zone.Exit(Ball)", "Ball.Exit(Zone)"));
}

// Every way a collider can leave reports its exits in that call.
TEST_F(PhysicsTest, AColliderThatGoesAwayReportsItsExitsAtOnce) {
    struct Case {
        const char* Name;
        std::function<void(GameObject& ball)> Leave;
        // True where the collider only leaves once the engine has run its destruction batch.
        bool NeedsBatch;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); }, false},
        {"object deactivated", [](GameObject& b) { b.SetActive(false); }, false},
        {"parent deactivated", [](GameObject& b) { b.Parent()->SetActive(false); }, false},
        {"collider destroyed", [](GameObject& b) { DestroyComponent(*b.GetComponent<SphereCollider>()); }, true},
        {"object destroyed", [](GameObject& b) { Destroy(b); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& zone = Zone("Zone", {0, 0, 0});
        GameObject& holder = Spawn("Holder", {0, 0, 0});
        // The ball has a parent so that one case can deactivate that instead. It has no receiver,
        // so only the zone's lines appear.
        GameObject& ball = Spawn("Ball", {0, 0, 0}, &holder);
        ball.AddComponent<Rigidbody>().SetIsKinematic(true);
        ball.AddComponent<SphereCollider>();
        Step();
        EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Ball)"));
        c.Leave(ball);
        if (c.NeedsBatch) {
            EXPECT_THAT(journal, IsEmpty()) << "destruction waits for the batch";
            // A step of zero time runs the batch, so the exit comes from the destruction and not
            // from a physics step noticing it.
            engine.Step(0);
        }
        EXPECT_THAT(Take(), ElementsAre("Zone.Exit(Ball)"));
        EXPECT_TRUE(World().Overlaps().empty()) << "the world holds nothing of it";
        // The exit was already told, so the next step must not tell it again.
        Step();
        EXPECT_THAT(Take(), IsEmpty());
        Destroy(zone);
        Destroy(holder);
        engine.Step(0);
    }
}

TEST_F(PhysicsTest, ADisabledZoneReportsExitsAndReEnabledReportsEntersAtTheNextStep) {
    GameObject& zone = Zone("Zone", {0, 0, 0});
    Ball("Ball", {0, 0, 0});
    Step();
    Take();
    auto& box = *zone.GetComponent<BoxCollider>();
    box.SetEnabled(false);
    // Both sides hear it, the zone's too: its collider is disabled but its receiver is not.
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(Ball)", "Ball.Exit(Zone)"));
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    box.SetEnabled(true);
    EXPECT_THAT(Take(), IsEmpty()) << "entries wait for the step";
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Ball)", "Ball.Enter(Zone)"));
}

TEST_F(PhysicsTest, DisabledReceiversHearNothingAndAReplayTellsThemWhatIsInside) {
    GameObject& zone = Zone("Zone", {0, 0, 0});
    Ball("Ball", {0, 0, 0});
    auto& log = *zone.GetComponent<ReportLog>();
    // Disables the receiver and leaves the collider alone, so the pair still forms and the ball
    // hears its side.
    log.SetEnabled(false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Ball.Enter(Zone)"));
    log.SetEnabled(true);
    // Nobody tells a receiver enabled later what is already inside; it has to ask, and the answer
    // comes with the next step.
    World().ReplayEnters(log);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Ball)")) << "only the one that asked";
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "a replay is once";
}

TEST_F(PhysicsTest, UnloadingASceneReportsNothing) {
    engine.RegisterScene("Other", [](Scene&) {});
    auto op = engine.LoadSceneAdditive("Other");
    engine.RunFrames(engine.LoadFrames() + 1, 1.0 / 30);
    ASSERT_TRUE(op.IsDone());
    Scene& other = *engine.FindScene("Other");
    Zone("Zone", {0, 0, 0});
    // New objects go to the active scene, so the ball lands in the scene to be unloaded and the
    // zone stays in the first one.
    engine.SetActiveScene(other);
    Ball("Ball", {0, 0, 0});
    Step();
    Take();
    engine.UnloadScene(other);
    engine.Step(0);
    // Unlike a destroyed object, an unloaded one gives no exit, not even to the zone that stays
    // behind.
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(World().Overlaps().empty());
}

TEST_F(PhysicsTest, AHandlerThatRemovesAColliderGetsItsExitAfterTheCurrentReport) {
    GameObject& zone = Zone("Zone", {0, 0, 0});
    GameObject& a = Ball("A", {0, 0, 0});
    GameObject& b = Ball("B", {0, 0, 0});
    // Entering A pools B: B's pending enter is dropped, nothing of B is heard.
    zone.GetComponent<ReportLog>()->OnEnterDo = [&](Collider& other) {
        // Compares the object itself, so that B's own reports do not trigger it.
        if (&other.GetGameObject() == &a) b.SetActive(false);
    };
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(A)", "A.Enter(Zone)"));
    // A is already inside and does not enter again, so the callback does not switch B off this
    // time.
    b.SetActive(true);
    Step();
    Take();
    // Exiting A deactivates B, which is inside: its exit follows A's whole report.
    zone.GetComponent<ReportLog>()->OnEnterDo = nullptr;
    zone.GetComponent<ReportLog>()->OnExitDo = [&](Collider& other) {
        if (&other.GetGameObject() == &a) b.SetActive(false);
    };
    MoveTo(a, {10, 0, 0});
    Step();
    // There is no line from B itself, since its object is inactive when its exit is told.
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(A)", "A.Exit(Zone)", "Zone.Exit(B)"));
}

TEST_F(PhysicsTest, AHandlerThatDestroysTheZoneLeavesNoHalfReports) {
    GameObject& zone = Zone("Zone", {0, 0, 0});
    Ball("A", {0, 0, 0});
    Ball("B", {0, 0, 0});
    // Switches the zone off in the middle of its first report, with B's enter still waiting.
    zone.GetComponent<ReportLog>()->OnEnterDo = [&](Collider&) { zone.SetActive(false); };
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(A)", "A.Enter(Zone)", "A.Exit(Zone)"))
        << "A hears the whole report, then its exit; the inactive zone hears no more, and B never entered";
    EXPECT_TRUE(World().Overlaps().empty());
}

TEST_F(PhysicsTest, StaysRunOncePerStepAfterTheReports) {
    // Built by hand because the Zone helper makes a receiver that does not journal stays.
    GameObject& zone = Spawn("Zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(true);
    zone.AddComponent<ReportLog>(&journal, true);
    GameObject& a = Ball("A", {0, 0, 0});
    Ball("B", {0, 0, 0});
    Step();
    // Two balls are inside, yet the zone hears one stay: it is told per step and receiver, not per
    // overlapping collider.
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(A)", "A.Enter(Zone)", "Zone.Enter(B)", "B.Enter(Zone)", "Zone.Stay"));
    MoveTo(a, {10, 0, 0});
    Step();
    // B is still inside, so the stay goes on after A has left.
    EXPECT_THAT(Take(), ElementsAre("Zone.Exit(A)", "A.Exit(Zone)", "Zone.Stay"));
    engine.GetTime().SetTimeScale(0);
    engine.Step(1.0);
    EXPECT_THAT(Take(), IsEmpty()) << "no step runs at time scale 0";
}

TEST_F(PhysicsTest, StepsRunAfterTheFixedUpdatesOfTheFrame) {
    // A frame of 1/32 holds exactly two fixed steps of 1/64. Both are powers of two, so no
    // rounding can lose a step.
    engine.GetTime().SetFixedDeltaTime(1.0f / 64);
    GameObject& zone = Zone("Zone", {0, 0, 0});
    GameObject& ball = Ball("Ball", {10, 0, 0});
    auto mover = engine.Loop().AddCallback(FramePhase::FixedUpdate, "Mover", [&] {
        journal.push_back("FixedUpdate");
        MoveTo(ball, {0, 0, 0});
    });
    engine.Step(1.0 / 32);
    // The enter lies between the two fixed updates: each one is followed by its own physics step,
    // which sees what that update moved. The second step finds the ball still inside and adds
    // nothing.
    EXPECT_THAT(Take(), ElementsAre("FixedUpdate", "Zone.Enter(Ball)", "Ball.Enter(Zone)", "FixedUpdate"));
    (void)zone;
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    GameObject& zone = Zone("Zone", {0, 0, 0});
    Ball("Ball", {0, 0, 0});
    // ReportLog writes its line before calling this, so the zone's enter is in the journal despite
    // the exception.
    zone.GetComponent<ReportLog>()->OnEnterDo = [](Collider&) { throw InvalidOperation("boom"); };
    LogCapture capture;
    Step();
    EXPECT_THAT(Take(), ElementsAre("Zone.Enter(Ball)", "Ball.Enter(Zone)"));
    // The log names the receiver's type and the exception's type along with the message.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[ReportLog] InvalidOperation: boom"));
}

} // namespace
} // namespace Brackwell::Platform::Testing

namespace Brackwell::Platform::Testing {
namespace {

// The world meets zones only with the moving colliders near them; that must
// find exactly the pairs a test of every pair finds, in the same order.
TEST_F(PhysicsTest, TheReportedPairsAreThoseOfTestingEveryPair) {
    // A fixed seed, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        // The unsigned product wraps at 32 bits by definition, which the generator relies on. The
        // lowest 8 bits are then dropped, and the remaining 24 fit a float exactly.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Collider*> all;
    for (int i = 0; i < 120; ++i) {
        GameObject& o = Spawn("O" + std::to_string(i), {next(0, 20), next(-1, 1), next(0, 20)});
        o.GetTransform().SetLocalEulerAngles({next(0, 90), next(0, 360), 0});
        if (i % 3 == 0) o.AddComponent<Rigidbody>().SetIsKinematic(true);
        Collider* c = nullptr;
        switch (i % 4) {
        case 0: c = &o.AddComponent<BoxCollider>(Vector3(next(0.2f, 3), next(0.2f, 3), next(0.2f, 3))); break;
        case 1: c = &o.AddComponent<SphereCollider>(next(0.2f, 1.5f)); break;
        default: c = &o.AddComponent<CapsuleCollider>(next(0.2f, 0.8f), next(0.5f, 3)); break;
        }
        // The remainders by 3, 4 and 5 share no common cycle shorter than 60, so moving and
        // static, the three shapes, and trigger and solid come in every combination among 120
        // objects.
        c->SetIsTrigger(i % 5 < 2);
        all.push_back(c);
    }
    Step();
    std::vector<std::pair<Collider*, Collider*>> expected;
    // The colliders are listed in creation order, so these loops yield pairs sorted by trigger and
    // then by other, the order the world must give too.
    for (Collider* t : all) {
        if (!t->IsTrigger()) continue;
        for (Collider* o : all) {
            // Two triggers would be found from both sides; only the one where the earlier-created
            // collider comes first is kept.
            if (o == t || (o->IsTrigger() && o->CreationOrder() < t->CreationOrder())) continue;
            if (!World().IsDynamic(*t) && !World().IsDynamic(*o)) continue;
            if (ShapeQueries::Overlap(t->ComputeWorldShape(), o->ComputeWorldShape())) expected.emplace_back(t, o);
        }
    }
    ASSERT_GT(expected.size(), 10u) << "the scene should be busy enough to mean something";
    // Compares the order as well as the pairs.
    EXPECT_EQ(World().Overlaps(), expected);
}

// Later steps reuse what earlier ones worked out (the order of the dynamic
// colliders, the static boxes' shapes); moving bodies past each other and
// moving and resizing static zones must still give the pairs of testing every pair.
TEST_F(PhysicsTest, TheReportedPairsStayThoseOfTestingEveryPairAsThingsMove) {
    std::uint32_t seed = 777;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Collider*> all;
    std::vector<GameObject*> movers;
    std::vector<BoxCollider*> staticBoxes;
    for (int i = 0; i < 90; ++i) {
        GameObject& o = Spawn("O" + std::to_string(i), {next(0, 15), next(-1, 1), next(0, 15)});
        const bool dynamic = i % 3 == 0;
        if (dynamic) {
            o.AddComponent<Rigidbody>().SetIsKinematic(true);
            movers.push_back(&o);
        }
        Collider* c = nullptr;
        if (i % 2 == 0) {
            auto& box = o.AddComponent<BoxCollider>(Vector3(next(0.5f, 3), next(0.5f, 3), next(0.5f, 3)));
            // Kept apart because these are changed by hand further down, to show that a shape kept
            // from an earlier step is not used after a change.
            if (!dynamic) staticBoxes.push_back(&box);
            c = &box;
        } else {
            c = &o.AddComponent<SphereCollider>(next(0.3f, 1.5f));
        }
        c->SetIsTrigger(i % 5 < 3);
        all.push_back(c);
    }
    // The loop changes three boxes in each step by index modulo this size; with fewer than three,
    // two of the changes would fall on the same box.
    ASSERT_GE(staticBoxes.size(), 3u);
    std::size_t seen = 0;
    for (int step = 0; step < 8; ++step) {
        Step();
        // Worked out afresh from the current transforms and sizes, so it cannot share a stale
        // value with the world's own list.
        std::vector<std::pair<Collider*, Collider*>> expected;
        for (Collider* t : all) {
            if (!t->IsTrigger()) continue;
            for (Collider* o : all) {
                if (o == t || (o->IsTrigger() && o->CreationOrder() < t->CreationOrder())) continue;
                if (!World().IsDynamic(*t) && !World().IsDynamic(*o)) continue;
                if (ShapeQueries::Overlap(t->ComputeWorldShape(), o->ComputeWorldShape())) expected.emplace_back(t, o);
            }
        }
        EXPECT_EQ(World().Overlaps(), expected) << "step " << step;
        seen += expected.size();
        // The shapes themselves follow the zones' moves and sizes.
        for (BoxCollider* box : staticBoxes) {
            const WorldShape shape = box->ComputeWorldShape();
            const Vector3 center = box->GetTransform().TransformPoint(box->Center());
            EXPECT_NEAR(glm::length(shape.Center - center), 0.0f, 1e-4f) << "step " << step;
            // The objects are never scaled, so the half extents are simply half the size.
            EXPECT_NEAR(glm::length(shape.HalfExtents - box->Size() * 0.5f), 0.0f, 1e-4f) << "step " << step;
        }
        // Small moves for most, a jump across the field for some.
        for (std::size_t m = 0; m < movers.size(); ++m) {
            Transform& tr = movers[m]->GetTransform();
            // Every seventh mover can jump up to 12 units along x and z, which upsets an order
            // kept from the last step; the others shift by at most 0.6 and barely disturb it.
            const float reach = m % 7 == 0 ? 12.0f : 0.6f;
            tr.SetPosition(tr.Position() + Vector3(next(-reach, reach), 0, next(-reach, reach)));
        }
        // The three indices run one apart, so a box meets the changes in turn: box 2 is shifted in
        // step 0, grown in step 1, then moved and turned in step 2.
        Transform& zone = staticBoxes[step % staticBoxes.size()]->GetTransform();
        zone.SetPosition(zone.Position() + Vector3(next(-3, 3), 0, next(-3, 3)));
        zone.SetLocalEulerAngles({0, next(0, 360), 0});
        BoxCollider& grown = *staticBoxes[(step + 1) % staticBoxes.size()];
        grown.SetSize(grown.Size() * 1.5f);
        BoxCollider& shifted = *staticBoxes[(step + 2) % staticBoxes.size()];
        shifted.SetCenter(shifted.Center() + Vector3(0.5f, 0, 0));
    }
    // Summed over all steps, so that matching but nearly empty lists do not pass as proof.
    EXPECT_GT(seen, 40u) << "the scene should be busy enough to mean something";
}

} // namespace
} // namespace Brackwell::Platform::Testing

namespace Brackwell::Platform::Testing {
namespace {
// Does nothing; it only takes up a component's place until it is swapped out.
class Plain : public ComponentBase<Plain> {};
} // namespace

// The receivers of an object are kept between reports; a swap that leaves the
// object with as many components as before must still be seen.
TEST_F(PhysicsTest, AReceiverAddedInPlaceOfAnotherComponentHearsTheNextReport) {
    GameObject& zone = Zone("Zone", {0, 0, 0});
    Plain& plain = zone.AddComponent<Plain>();
    GameObject& ball = Ball("Ball", {5, 0, 0});
    MoveTo(ball, {0, 0, 0});
    // Delivering this report makes the world look up the zone's receivers, so there is a kept list
    // that can go stale.
    Step();
    const Journal entered = Take();
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "Zone.Enter(Ball)"), 1);

    engine.DestroyComponent(plain);
    engine.Step(0); // the destruction batch, no physics step
    zone.AddComponent<ReportLog>(&journal);
    // The count is three again, as with Plain in place: a check that compared only the number of
    // components would miss the new receiver.
    ASSERT_EQ(zone.ComponentCount(), 3u);
    MoveTo(ball, {5, 0, 0});
    Step();
    const Journal left = Take();
    // Both receivers sit on the zone and write to the same journal, so the same line appears
    // twice.
    EXPECT_EQ(std::count(left.begin(), left.end(), "Zone.Exit(Ball)"), 2) << "both receivers hear the exit";
}

} // namespace Brackwell::Platform::Testing
