// The common reward: the configured area's current flight reward in the
// configured currency; the area found once among the registered objects by
// id, and a clear failure while none is registered.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "level/level/ILevelService.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"
#include "progression/rewards/BasicCommonRewardService.hpp"
#include "tests/progression/rewards/RewardsTestDoubles.hpp"

namespace Brackwell::Dockmere::Rewards {
namespace {

using namespace Brackwell::Platform;

// The reward service is a template over the area type, so this small component can stand in for a
// real area. Reward is public so that a test can change it between two calls.
class TestArea : public ComponentBase<TestArea, Level::LevelObjectBehaviourBase> {
public:
    int GetCurrentFlightRewardAmount() const { return Reward; }
    int Reward = 0;
};

// A level whose registered objects are simply what the test puts in the list. It reports no
// unlocks, and a refresh finishes at once.
class ListLevelService : public Level::ILevelService {
public:
    void Init() override {}
    void Run() override {}
    // Hands out the list itself by reference, so objects added or cleared later are seen by the
    // next lookup without building a new service.
    const std::vector<Handle<Level::ILevelObjectBehaviour>>& GetAllRegistered() const override { return Registered; }
    Observable<Level::Unlocker*> OnUnlockAsObservable() const override { return Never<Level::Unlocker*>(); }
    Task<> RefreshUnlockersAsync(CancellationToken) override { co_return; }
    std::vector<Handle<Level::ILevelObjectBehaviour>> Registered;
};

class CommonRewardServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // A fatal failure here keeps the test body from running, so no test creates objects
        // without a loaded scene.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }
    // Builds an object with its id and its area, then registers the area with the level. The list
    // gets only a handle; the returned reference lets the test alter the reward afterwards.
    TestArea& Area(const std::shared_ptr<const Level::LevelObjectPersistenceId>& id, int reward) {
        GameObject& object = engine.CreateObject(id->Name());
        object.AddComponent<Level::LevelObjectPersistenceIdProvider>(id);
        auto& area = object.AddComponent<TestArea>();
        area.Reward = reward;
        level->Registered.emplace_back(static_cast<Level::ILevelObjectBehaviour*>(&area));
        return area;
    }

    // Declared first and so destroyed last, after the level and the handles it holds.
    Engine engine;
    std::shared_ptr<ListLevelService> level = std::make_shared<ListLevelService>();
    std::shared_ptr<const Level::LevelObjectPersistenceId> areaA = Level::LevelObjectPersistenceId::Create("A", Guid::NewGuid());
    std::shared_ptr<const Level::LevelObjectPersistenceId> areaB = Level::LevelObjectPersistenceId::Create("B", Guid::NewGuid());
};

TEST_F(CommonRewardServiceTest, TheConfiguredAreasCurrentFlightRewardInTheConfiguredCurrency) {
    // Area A is registered first with another amount, so a service that took the first area
    // instead of matching the id would return 40, not 137.
    Area(areaA, 40);
    TestArea& b = Area(areaB, 137);
    BasicCommonRewardService<TestArea> service(level, areaB, Testing::MoneyId());
    auto reward = service.CalculateReward();
    EXPECT_EQ(reward.Amount, 137);
    EXPECT_TRUE(reward.ProductPersistenceId->Equals(Testing::MoneyId().get()));
    b.Reward = 250;
    EXPECT_EQ(service.CalculateReward().Amount, 250) << "the area's current reward, read at each call";
}

TEST_F(CommonRewardServiceTest, NoAreaWithTheIdFailsUntilOneIsRegisteredThenItIsKept) {
    Area(areaA, 40);
    BasicCommonRewardService<TestArea> service(level, areaB, Testing::MoneyId());
    // The failed lookup must not be remembered: the same service finds area B as soon as it is
    // registered.
    EXPECT_THROW(service.CalculateReward(), InvalidOperation);
    Area(areaB, 90);
    EXPECT_EQ(service.CalculateReward().Amount, 90);
    // Only the list is emptied; the area's object still lives in the engine. A second search would
    // throw here, so getting 90 shows that the first result is reused.
    level->Registered.clear();
    EXPECT_EQ(service.CalculateReward().Amount, 90) << "looked up once and kept";
}

} // namespace
} // namespace Brackwell::Dockmere::Rewards
