// Character queues on a straight spline along +x: where places are laid,
// reservations, claiming on arrival, serving the head and moving up.
#include <gtest/gtest.h>

#include <vector>

#include "level/queues/CharacterQueue.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/spline/Spline.hpp"
#include "world/characters/Character.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Gameplay;
using Queues::CharacterQueue;

// Places are computed in floats along the spline, so positions and directions are compared within
// this tolerance instead of exactly.
constexpr float Eps = 1e-4f;

// Checks each axis with a non-fatal EXPECT, so one wrong vector can report all three axes and the
// test goes on. A failure is reported at a line of this helper, so `what` is what tells the
// calling check apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
    EXPECT_NEAR(actual.z, expected.z, Eps) << what;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and no
// queues. The helpers hand back references to components living on engine objects; the tests drive
// the queue directly and run a frame just where a destroyed character has to disappear.
class CharacterQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The startup scene must be registered before it is loaded; an empty one is enough, since
        // the tests create their own objects. A fatal failure in SetUp makes GoogleTest skip the
        // test body.
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // A queue on a spline from `origin` running `length` along +x; the object
    // is activated only when `activate` is set.
    CharacterQueue& MakeQueue(int capacity, float length, bool activate = true, Vector3 origin = Vector3(0.0f)) {
        GameObject& object = engine.CreateObject("Queue");
        // Switched off before any component is added, so the spline and the queue get their points
        // and fields while inactive. Activation comes last, once the queue has both its spline and
        // its capacity.
        object.SetActive(false);
        object.GetTransform().SetPosition(origin);
        auto& spline = object.AddComponent<Spline>();
        // Points are relative to the object: with the object at (10, 0, -3), a place 2 along the
        // line is expected at (12, 0, -3).
        spline.SetPoints({Vector3(0.0f), Vector3(length, 0.0f, 0.0f)});
        auto& queue = object.AddComponent<CharacterQueue>();
        // Fields are addressed by string, so the compiler does not notice here when one is renamed
        // in the queue.
        SetField(queue, "Spline", Handle<Spline>(spline));
        SetField(queue, "Capacity", capacity);
        if (activate) object.SetActive(true);
        return queue;
    }

    Characters::CharacterBase& MakeCharacter(const char* name) {
        return engine.CreateObject(name).AddComponent<Characters::Character>();
    }

    // As a fixture member it outlives the locals of the test body, so subscriptions and place
    // pointers are gone before the engine is destroyed.
    Engine engine;
};

TEST_F(CharacterQueueTest, PlacesAreSpreadSoThatAFullLineSpansTheSpline) {
    struct Case {
        int capacity;
        float length;
        std::vector<float> distances;
    };
    // The gap is length / (capacity - 1), which puts the last place on the spline's end: 8 / 4 =
    // 2, 6 / 3 = 2, 3 / 1 = 3. With capacity 1 there is no gap to divide by, and the single place
    // lies at the start.
    const Case cases[] = {
        {5, 8.0f, {0, 2, 4, 6, 8}},
        {4, 6.0f, {0, 2, 4, 6}},
        {2, 3.0f, {0, 3}},
        {1, 8.0f, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " on " << c.length);
        const Vector3 origin(10.0f, 0.0f, -3.0f);
        CharacterQueue& queue = MakeQueue(c.capacity, c.length, true, origin);
        for (float d : c.distances) {
            auto place = queue.GetOrEnqueueEmptyPlace();
            ASSERT_NE(place, nullptr);
            ExpectNear(place->Position, origin + Vector3(d, 0.0f, 0.0f), "world position along the spline");
            // Filling the place is what claims it. Without this the next pass would get the same
            // empty place back, and its position at 0 would be compared with distance 2.
            place->Character = Handle<Characters::CharacterBase>(MakeCharacter("Waiting"));
        }
        EXPECT_EQ(queue.Count(), c.capacity);
        EXPECT_EQ(queue.GetOrEnqueueEmptyPlace(), nullptr) << "every place exists and is claimed";
        ExpectNear(queue.GetHeadPosition(), origin, "the head is the spline's start");
    }
}

TEST_F(CharacterQueueTest, TheHeadFacesWorldForwardAndEveryoneBehindFacesAlongThePathTowardIt) {
    CharacterQueue& queue = MakeQueue(3, 4.0f);
    // The pointers are kept across the dequeue on purpose: places are shared objects that the
    // queue updates in place, so a holder sees its new position and direction without asking
    // again.
    std::vector<CharacterQueue::PlacePtr> places;
    for (int i = 0; i < 3; ++i) places.push_back(queue.ClaimPlace(MakeCharacter("Waiting")));
    ExpectNear(places[0]->Direction, Vector3(0, 0, 1), "head, on a path along x");
    ExpectNear(places[1]->Direction, Vector3(-1, 0, 0), "second, toward the head");
    ExpectNear(places[2]->Direction, Vector3(-1, 0, 0), "third, toward the head");

    queue.DequeuePlace();
    // The same object read (-1, 0, 0) a moment ago. Becoming head changes the rule for its
    // direction from "toward the head" to world forward, whatever way the path runs.
    ExpectNear(places[1]->Direction, Vector3(0, 0, 1), "the new head faces forward");
}

TEST_F(CharacterQueueTest, AQueueIsSetUpBeforeItsObjectIsEverActive) {
    // Generators ask a queue as soon as its station is registered, which can
    // come before the station's object has been active for a frame.
    CharacterQueue& inactive = MakeQueue(4, 6.0f, false);
    // No frame has run and the object has never been active, so the queue has to set itself up on
    // the first query instead of waiting for a start callback.
    EXPECT_EQ(inactive.Count(), 0);
    EXPECT_TRUE(inactive.HasPlaceToReserve());
    EXPECT_TRUE(inactive.TryReservePlace());
    // 6 / (4 - 1) = 2, which needs both the spline and the capacity to have been read by now.
    EXPECT_FLOAT_EQ(inactive.Gap(), 2.0f);
    ASSERT_NE(inactive.GetOrEnqueueEmptyPlace(), nullptr);

    CharacterQueue& active = MakeQueue(4, 6.0f);
    EXPECT_FALSE(active.HasStarted()) << "queried in the frame it was created";
    EXPECT_FLOAT_EQ(active.Gap(), 2.0f);
    EXPECT_EQ(active.Count(), 0);
}

TEST_F(CharacterQueueTest, ReservationsStopAtTheCapacityAndAreCountedApartFromPlaces) {
    CharacterQueue& queue = MakeQueue(3, 4.0f);
    for (int i = 0; i < 3; ++i) {
        // Asking does not take anything: after three rounds of asking and then reserving, the
        // count is 3, not 6.
        EXPECT_TRUE(queue.HasPlaceToReserve()) << "reservation " << i;
        EXPECT_TRUE(queue.TryReservePlace()) << "reservation " << i;
    }
    EXPECT_FALSE(queue.HasPlaceToReserve());
    EXPECT_FALSE(queue.TryReservePlace()) << "a fourth reservation on a queue of 3";
    EXPECT_EQ(queue.ReservedPlacesCount(), 3);
    EXPECT_EQ(queue.Count(), 0) << "reserving makes no place";

    queue.ClaimPlace(MakeCharacter("First"));
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.ReservedPlacesCount(), 3) << "claiming leaves reservations alone";

    queue.DequeuePlace();
    EXPECT_EQ(queue.ReservedPlacesCount(), 2) << "serving the head ends one reservation";
    // The count goes 3, then 2 after the serve, then 3 again, so a served head makes room for
    // exactly one more reservation.
    EXPECT_TRUE(queue.TryReservePlace());
}

TEST_F(CharacterQueueTest, ArrivalsTakeTheLowestFreePlaceOrANewOneUpToTheCapacity) {
    CharacterQueue& queue = MakeQueue(3, 4.0f);
    std::vector<CharacterQueue::PlacePtr> announced;
    // `announced` is declared before the subscription and is therefore destroyed after it, so the
    // callback cannot write into a dead vector.
    auto subscription = queue.OnEnqueueFreePlaceAsObservable().Subscribe(
        [&](const CharacterQueue::PlacePtr& place) { announced.push_back(place); });

    auto& a = MakeCharacter("A");
    auto first = queue.ClaimPlace(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Character.Get(), &a);
    EXPECT_FALSE(first->IsReached) << "claimed, not yet reached";
    EXPECT_EQ(queue.IndexOf(*first), 0);

    // A place handed out but never claimed stays in the line, empty, and is
    // the next arrival's before any new place is made.
    auto unclaimed = queue.GetOrEnqueueEmptyPlace();
    ASSERT_NE(unclaimed, nullptr);
    EXPECT_EQ(queue.IndexOf(*unclaimed), 1);
    auto third = queue.ClaimPlace(MakeCharacter("B"));
    EXPECT_EQ(third, unclaimed) << "the empty place at index 1 is reused";
    EXPECT_EQ(queue.Count(), 2);

    auto last = queue.ClaimPlace(MakeCharacter("C"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(queue.IndexOf(*last), 2);
    // A full line answers with null and stays as it was; the caller has to handle a character that
    // got no place.
    EXPECT_EQ(queue.ClaimPlace(MakeCharacter("D")), nullptr) << "capacity 3, all three claimed";
    EXPECT_EQ(queue.Count(), 3);
    // The three are A's place, the one handed out empty, and C's. Reusing the empty place for B
    // and refusing D announce nothing.
    EXPECT_EQ(announced.size(), 3u) << "each new place is announced once";

    // A claimant that is destroyed no longer holds its place.
    engine.Destroy(a.GetGameObject());
    // One frame runs after the destroy before the queue is asked again. Nothing is dequeued: the
    // line still has three places, and index 0 is simply free, so the old place object comes back
    // instead of null.
    engine.Step(1.0 / 30);
    EXPECT_EQ(queue.GetOrEnqueueEmptyPlace(), first);
}

TEST_F(CharacterQueueTest, ServingTheHeadMovesEveryoneUpOnePlace) {
    // The gap is 6 / 3 = 2, so A, B and C start at 0, 2 and 4. Serving A shifts B to 0 and C to 2.
    CharacterQueue& queue = MakeQueue(4, 6.0f);
    std::vector<Characters::CharacterBase*> characters;
    std::vector<CharacterQueue::PlacePtr> places;
    for (const char* name : {"A", "B", "C"}) {
        queue.TryReservePlace();
        characters.push_back(&MakeCharacter(name));
        places.push_back(queue.ClaimPlace(*characters.back()));
        // Set by the test in the walker's stead, so that the check below can tell whether moving
        // up resets it.
        places.back()->IsReached = true;
    }
    std::vector<CharacterQueue::PlacePtr> dequeued;
    auto subscription = queue.OnDequeuePlaceAsObservable().Subscribe(
        [&](const CharacterQueue::PlacePtr& place) { dequeued.push_back(place); });

    auto head = queue.DequeuePlace();
    EXPECT_EQ(head, places[0]);
    ASSERT_EQ(dequeued.size(), 1u);
    EXPECT_EQ(dequeued[0], places[0]) << "the removed place is announced";
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.GetFirst(), places[1]);
    EXPECT_EQ(queue.IndexOf(*places[2]), 1) << "the character at index 2 is now at index 1";
    ExpectNear(places[2]->Position, Vector3(2, 0, 0), "and stands where index 1 was");
    ExpectNear(places[1]->Position, Vector3(0, 0, 0), "the new head stands at the start");
    EXPECT_EQ(places[2]->Character.Get(), characters[2]) << "a place keeps its character as it moves up";
    // C's target has moved from 4 to 2 while the flag still says reached, so whoever walks the
    // character must clear it before relying on it.
    EXPECT_TRUE(places[2]->IsReached) << "the place keeps its flag; the walker clears it";
    // IndexOf returns an empty optional for a place outside the line, so callers holding an old
    // place must test the result before using it.
    EXPECT_FALSE(queue.IndexOf(*head).has_value()) << "the served place has left the line";

    // The next arrival takes a new place at the back, index 2.
    auto next = queue.ClaimPlace(MakeCharacter("D"));
    // Two places remain after the serve and the capacity is 4, so a new one is made at index 2,
    // distance 2 * 2 = 4.
    EXPECT_EQ(queue.IndexOf(*next), 2);
    ExpectNear(next->Position, Vector3(4, 0, 0), "a new place at the back");
}

TEST_F(CharacterQueueTest, ServingNeverTakesReservationsBelowNone) {
    CharacterQueue& queue = MakeQueue(2, 2.0f);
    EXPECT_EQ(queue.DequeuePlace(), nullptr) << "an empty line";
    EXPECT_EQ(queue.ReservedPlacesCount(), 0);

    // Places claimed without reservations, then served.
    queue.ClaimPlace(MakeCharacter("A"));
    queue.ClaimPlace(MakeCharacter("B"));
    // Two serves with no reservation to end. If each still subtracted one, the count would be -2
    // and four reservations would then fit on a queue of 2.
    queue.DequeuePlace();
    queue.DequeuePlace();
    EXPECT_EQ(queue.ReservedPlacesCount(), 0);
    EXPECT_TRUE(queue.TryReservePlace());
    EXPECT_TRUE(queue.TryReservePlace());
    EXPECT_FALSE(queue.TryReservePlace()) << "still only the capacity can be reserved";

    // Already at the capacity, so this call is refused and the count stays at 2 for the serve of
    // the empty line that follows.
    queue.TryReservePlace();
    EXPECT_EQ(queue.DequeuePlace(), nullptr);
    EXPECT_EQ(queue.ReservedPlacesCount(), 2) << "serving an empty line ends no reservation";
}

TEST_F(CharacterQueueTest, ACopyHasItsOwnLineAndReservations) {
    CharacterQueue& queue = MakeQueue(2, 2.0f);
    queue.TryReservePlace();
    queue.ClaimPlace(MakeCharacter("A"));
    // Instantiating carries over the configured fields, here capacity 2, but neither the line nor
    // the reservation made on the original.
    GameObject& copy = engine.Instantiate(queue.GetGameObject());
    auto& copied = *copy.GetComponent<CharacterQueue>();
    EXPECT_EQ(copied.Count(), 0);
    EXPECT_EQ(copied.ReservedPlacesCount(), 0);
    EXPECT_EQ(copied.Capacity(), 2);
    // Only the copy is moved, and before its first place is made. Were its spline handle still
    // pointing at the original's spline, the place would lie at z = 0.
    copy.GetTransform().SetPosition(Vector3(0, 0, 5));
    ExpectNear(copied.GetOrEnqueueEmptyPlace()->Position, Vector3(0, 0, 5), "laid on the copy's own spline");
}

} // namespace
