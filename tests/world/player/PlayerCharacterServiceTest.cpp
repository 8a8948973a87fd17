// The player service over a character pool holding a small player template:
// where the player is placed, what the camera follows, and the presenters it
// runs and ends.
#include <gtest/gtest.h>

#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Scene.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/player/PlayerCharacterService.hpp"

namespace CharacterTests {
namespace {

using namespace Gameplay::Characters;
using Gameplay::Player::PlayerCharacterService;
using Gameplay::Player::PlayerCharacterServiceParams;

// Builds a player template by hand, registers it in a character pool under one id, and drives the
// service built on that pool through Init, Run and Dispose. SetUp wires everything but never calls
// Init, so each test starts with no player and decides itself how far to go. The template, the
// recorder on its body and the rig's stack belong to the template object. The tests therefore read
// the spawned player back through the service instead of keeping pointers from SetUp.
class PlayerCharacterServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // A failed ASSERT in SetUp also keeps the test body from running, so no test works on a
        // scene that didn't load.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());

        GameObject& player = engine.CreateTemplate("Player");
        GameObject& body = engine.CreateObject("Body", &player);
        auto& animations = body.AddComponent<RecordingAnimations>();
        auto& view = body.AddComponent<CharacterView>();
        SetField(view, "Animations", Handle<CharacterAnimationsBase>(animations));
        ProductStackRig rig(engine, player);
        // These three are kept because the spawned player's stack has to be given its pool and
        // slots again in the Run test.
        crate = rig.crate;
        productPool = rig.pool;
        slots = rig.slots;
        auto& character = player.AddComponent<Character>();
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(rig.stack));

        pool = &engine.CreateObject("Characters").AddComponent<CharacterTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<CharacterIdRef>> bindings;
        // The binding and the service parameters below share the same playerId object, which ties
        // the service's request to this template.
        bindings.push_back({playerId, TemplateRef("Player", player)});
        SetField(*pool, "Bindings", std::move(bindings));

        GameObject& puff = engine.CreateTemplate("Puff");
        puffs = &engine.CreateObject("Puffs").AddComponent<Brackwell::Utils::Pools::ObjectPoolBehaviour>();
        SetField(*puffs, "Template", TemplateRef("Puff", puff));
        effects = &engine.CreateObject("Effects");
        root = &engine.CreateObject("PlayerRoot");
        // The root stands away from the origin and is turned by 90 degrees, so a player left at
        // the default pose would fail the placement checks.
        root->GetTransform().SetPosition({4, 0, -2});
        root->GetTransform().SetRotation(Math::Euler(0, 90, 0));
        camera = &engine.CreateObject("PlayerCamera").AddComponent<VirtualCamera>();

        service = std::make_shared<PlayerCharacterService>(
            Handle<CharacterTemplatePoolBehaviour>(pool),
            PlayerCharacterServiceParams{playerId, Handle<GameObject>(root), Handle<VirtualCamera>(camera)},
            std::make_shared<StepsVfxPresenterFactory>(Handle<Brackwell::Utils::Pools::ObjectPoolBehaviour>(puffs),
                                                       Handle<GameObject>(effects)));
    }

    // Initialised with the fixture, so it is ready before SetUp uses it for the binding and again
    // for the service.
    std::shared_ptr<const CharacterId> playerId =
        CharacterId::Create("Player", *Guid::TryParse("a1a1a1a1-2b2b-4c3c-8d4d-5e5e5e5e5e5e"));
    std::shared_ptr<const Products::ProductPersistenceId> crate;
    Products::ProductTemplatePoolBehaviour* productPool = nullptr;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;
    Engine engine;
    CharacterTemplatePoolBehaviour* pool = nullptr;
    Brackwell::Utils::Pools::ObjectPoolBehaviour* puffs = nullptr;
    GameObject* effects = nullptr;
    GameObject* root = nullptr;
    VirtualCamera* camera = nullptr;
    // Declared last and so destroyed first: the fixture lets go of the service before the engine
    // goes away.
    std::shared_ptr<PlayerCharacterService> service;
};

TEST_F(PlayerCharacterServiceTest, InitSpawnsThePlayerUnderItsRootAndTheCameraFollowsIt) {
    EXPECT_EQ(service->Character(), nullptr) << "no player before Init";
    // Run needs the player that Init spawns, so calling it first throws instead of doing nothing.
    EXPECT_THROW(service->Run(), InvalidOperation);
    service->Init();
    GameObject* player = service->PlayerObject();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->ActiveInHierarchy());
    EXPECT_EQ(player->Parent(), root);
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), Vector3(4, 0, -2)), 0.0f, 1e-5f);
    EXPECT_LT(Math::Angle(player->GetTransform().Rotation(), root->GetTransform().Rotation()), 0.01f);
    // Compares addresses: the camera must hold the spawned player's own transform, not one that
    // merely has the same position.
    EXPECT_EQ(camera->Follow(), &player->GetTransform());
    EXPECT_EQ(camera->LookAt(), &player->GetTransform());
    ASSERT_NE(service->Character(), nullptr);
    EXPECT_TRUE(service->IsPlayerCharacter(*service->Character()));
    EXPECT_THROW(service->Init(), InvalidOperation) << "one player per scene";
}

TEST_F(PlayerCharacterServiceTest, RunStartsTheCarryingFlagAndTheFootstepsUntilDisposed) {
    service->Init();
    // The recorder must come from the spawned player, because the one added in SetUp sits on the
    // template.
    auto* animations = service->PlayerObject()->GetComponentInChildren<RecordingAnimations>();
    ASSERT_NE(animations, nullptr);
    service->Run();
    // Comparing the whole list proves that Run reports the empty pile exactly once, and that Init
    // alone reported nothing.
    EXPECT_EQ(animations->HasStack, std::vector<bool>{false});
    // The container injects a spawned copy in the game.
    auto& stack = service->Character()->ProductsStack();
    stack.Construct(std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
                        Handle<ItemsStacking::ProductsStack::ItemsPool>(productPool)),
                    Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
    // Only the newest entry is checked after this push, so the test doesn't fix how many times the
    // flag is reported.
    stack.Push({crate, false});
    EXPECT_EQ(animations->HasStack.back(), true);

    // The step is raised by hand through the recorder's stream. The resulting effect shows up as a
    // child of the effects object, which is why the child count serves as the measure.
    animations->Steps->OnNext({1, 0, 1});
    EXPECT_EQ(effects->Children().size(), 1u) << "a footstep effect plays";
    service->Dispose();
    EXPECT_EQ(effects->Children().size(), 0u) << "its effect goes back to its pool with the service";
    // A step after Dispose must add no child, which shows that the service has stopped listening
    // as well as cleared its running effect.
    animations->Steps->OnNext({2, 0, 1});
    EXPECT_EQ(effects->Children().size(), 0u);
}

} // namespace
} // namespace CharacterTests
