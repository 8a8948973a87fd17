// The loose queue's standing places: taking a free one at random or the
// nearest, giving it back, and what happens when none is free.
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/text/Random.hpp"
#include "world/queues/LooseQueue.hpp"

using namespace Brackwell::Platform;
using Brackwell::Utils::Queue::LooseQueue;

namespace {

// Runs a loose queue inside a real engine scene, with each test building its own queue from a list
// of x positions. Places are taken at random or by distance, given back, and then compared with
// the queue's own lists of listed and occupied places. The checks compare object pointers, so they
// follow which place was handed out and not merely how many are left. The startup scene has to be
// loaded before a queue can be built.
class LooseQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // A fixed seed puts the shared generator in the same state before each test, so a run can
        // be repeated.
        Random::Shared().SetSeed(7);
    }

    // A queue with places at the given x positions along the quay.
    LooseQueue& MakeQueue(const std::vector<float>& xs, bool listFirstTwice = false) {
        GameObject& root = engine.CreateObject("SenderPlaces");
        std::vector<Handle<GameObject>> places;
        for (float x : xs) {
            GameObject& place = engine.CreateObject("Place" + std::to_string(places.size()), &root);
            place.GetTransform().SetPosition({x, 0, 0});
            places.emplace_back(place);
        }
        // The repeat goes last: positions 0 and 2 give the list Place0, Place1, Place0, three
        // entries for two objects.
        if (listFirstTwice) places.push_back(places.front());
        LooseQueue& queue = root.AddComponent<LooseQueue>();
        SetField(queue, "Places", places);
        return queue;
    }

    Engine engine;
};

TEST_F(LooseQueueTest, WithEveryPlaceTakenNothingIsHandedOutAndNothingChanges) {
    LooseQueue& queue = MakeQueue({0, 2}, /*listFirstTwice=*/true);
    GameObject* a = queue.OccupyRandomPlace();
    GameObject* b = queue.OccupyRandomPlace();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "a place listed twice is still one place";
    // Both objects are taken, yet the list still has a third entry. Counting entries instead of
    // objects would hand out Place0 again here.
    EXPECT_EQ(queue.OccupyRandomPlace(), nullptr);
    EXPECT_EQ(queue.OccupyClosestPlace({0, 0, 0}), nullptr);
    EXPECT_EQ(queue.OccupiedPlaces().size(), 2u);
}

TEST_F(LooseQueueTest, FreeingAPlaceThatIsNotTakenOrTwiceChangesNothing) {
    LooseQueue& queue = MakeQueue({0, 2, 4});
    GameObject* taken = queue.OccupyClosestPlace({0, 0, 0});
    // The same request now gets x 2, since x 0 is gone. That leaves the third listed place, x 4,
    // free for the check below.
    GameObject* other = queue.OccupyClosestPlace({0, 0, 0});
    ASSERT_TRUE(taken && other);
    GameObject& stranger = engine.CreateObject("Stranger");

    queue.FreePlace(stranger);
    queue.FreePlace(*queue.Places()[2].Get()); // listed but free
    EXPECT_EQ(queue.OccupiedPlaces().size(), 2u);

    queue.FreePlace(*taken);
    queue.FreePlace(*taken);
    ASSERT_EQ(queue.OccupiedPlaces().size(), 1u);
    // The second call for the same place must not remove the other entry in its stead.
    EXPECT_EQ(queue.OccupiedPlaces()[0].Get(), other);
    EXPECT_FALSE(queue.IsOccupied(*taken));
    EXPECT_EQ(queue.OccupyClosestPlace({0, 0, 0}), taken) << "a freed place can be taken again";
}

TEST_F(LooseQueueTest, RandomPlacesAreChosenAboutEquallyOften) {
    LooseQueue& queue = MakeQueue({0, 2, 4, 6});
    std::map<GameObject*, int> counts;
    constexpr int Rounds = 4000;
    for (int i = 0; i < Rounds; ++i) {
        GameObject* place = queue.OccupyRandomPlace();
        ASSERT_NE(place, nullptr);
        ++counts[place];
        // Giving the place back at once keeps all four free for the next draw; without it the
        // fifth round would get null.
        queue.FreePlace(*place);
    }
    ASSERT_EQ(counts.size(), 4u) << "every free place is offered";
    for (const auto& [place, count] : counts) {
        // The expected count is 4000 / 4 = 1000, so 850 to 1150 passes. Equal odds give a standard
        // deviation of about 27, which leaves the band wide.
        EXPECT_NEAR(count, Rounds / 4, 150) << place->Name();
    }
}

TEST_F(LooseQueueTest, TheClosestFreePlaceIsTakenAndATieGoesToTheEarlierListed) {
    LooseQueue& queue = MakeQueue({4, 0, 8});
    EXPECT_EQ(queue.OccupyClosestPlace({6, 0, 0}), queue.Places()[0].Get())
        << "x 4 and x 8 are equally far from x 6; x 4 is listed first";
    EXPECT_EQ(queue.OccupyClosestPlace({6, 0, 0}), queue.Places()[2].Get()) << "the nearest free one";
    EXPECT_EQ(queue.OccupyClosestPlace({6, 0, 0}), queue.Places()[1].Get());
    const std::vector<GameObject*> order = {queue.OccupiedPlaces()[0].Get(), queue.OccupiedPlaces()[1].Get(),
                                            queue.OccupiedPlaces()[2].Get()};
    // The order taken is x 4, 8, 0 while the list reads 4, 0, 8, so the check can tell the two
    // orders apart.
    EXPECT_EQ(order, (std::vector<GameObject*>{queue.Places()[0].Get(), queue.Places()[2].Get(),
                                                queue.Places()[1].Get()}))
        << "occupied places are kept in the order they were taken";
}

} // namespace
