// A character generator over a character pool holding a small passenger
// template: where a spawned passenger stands, the carrying flag its presenter
// keeps until the passenger is handed back, its config under the generator's
// id and the body colour it may draw.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/Scene.hpp"
#include "platform/render/RenderColor.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterGeneratorBase.hpp"
#include "world/characters/CharacterGeneratorIdProvider.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/characters/CharacterView.hpp"

namespace CharacterTests {
namespace {

using namespace Gameplay::Characters;

// Drives a generator through its life on templates built in code: Init hands it the root, the
// configs and the character pool, SpawnCharacter takes a copy from the pool and DestroyCharacter
// gives it back. A spawned copy has a presenter that passes the state of its product stack on to
// the animations, and the recording animations show when that link starts and ends. SpawnedCount
// follows the generator's own spawns, not the copies others take from the pool. The fixture leaves
// Init to the tests, because some calls made before it must throw.
class WaveConfig : public Configs::ConfigBase {
public:
    WaveConfig(std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId> id, int size)
        : ConfigBase(std::move(id)), Size(size) {}
    int Size;
};

// Counts the calls to the two hooks, so a test can tell that Init and Run of the base class each
// reach their own hook and not the other's.
class TestGenerator : public ComponentBase<TestGenerator, CharacterGeneratorBase> {
public:
    int Inits = 0;
    int Runs = 0;

protected:
    void OnInit() override { ++Inits; }
    void OnRun() override { ++Runs; }
};

class CharacterGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());

        GameObject& passenger = engine.CreateTemplate("Passenger");
        GameObject& body = engine.CreateObject("Body", &passenger);
        body.AddComponent<RecordingAnimations>();
        auto& shape = body.AddComponent<ShapeRenderer>(RenderShape::Capsule, glm::vec4(0.2f, 0.3f, 0.8f, 1));
        auto& view = body.AddComponent<CharacterView>();
        SetField(view, "Animations", Handle<CharacterAnimationsBase>(body.GetComponent<RecordingAnimations>()));
        SetField(view, "BodyMaterialRenderer", Handle<ShapeRenderer>(shape));
        // The rig is local to SetUp; the crate id, the product pool and the slots are copied out
        // because InjectStack and the stack checks need them later.
        ProductStackRig rig(engine, passenger);
        crate = rig.crate;
        productPool = rig.pool;
        slots = rig.slots;
        auto& character = passenger.AddComponent<Character>();
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(rig.stack));

        // A template with neither a Character nor a CharacterView, for the spawn that must be
        // refused.
        GameObject& crateless = engine.CreateTemplate("Crateless");
        engine.CreateObject("Body", &crateless);

        pool = &engine.CreateObject("Characters").AddComponent<CharacterTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<CharacterIdRef>> bindings;
        bindings.push_back({passengerId, TemplateRef("Passenger", passenger)});
        bindings.push_back({brokenId, TemplateRef("Crateless", crateless)});
        SetField(*pool, "Bindings", std::move(bindings));

        root = &engine.CreateObject("Passengers");
        GameObject& gate = engine.CreateObject("Gate");
        // Away from the origin and turned, so a copy left at a default pose would fail the pose
        // checks.
        gate.GetTransform().SetPosition({6, 0, -3});
        gate.GetTransform().SetRotation(Math::Euler(0, -90, 0));
        auto& ids = gate.AddComponent<CharacterGeneratorIdProvider>();
        SetField(ids, "Id", std::shared_ptr<const CharacterGeneratorId>(generatorId));
        generator = &gate.AddComponent<TestGenerator>();
        SetField(*generator, "IdProvider", Handle<CharacterGeneratorIdProvider>(ids));
    }

    void Init() {
        auto configs = std::make_shared<Configs::ConfigsData>(
            std::vector<std::shared_ptr<const Configs::ConfigBase>>{std::make_shared<WaveConfig>(generatorId, 4)});
        generator->Init({Handle<GameObject>(root), configs, Handle<CharacterTemplatePoolBehaviour>(pool)});
    }
    // The container injects the stack of a popped copy in the game.
    void InjectStack(GameObject& passenger) {
        // Works on the spawned copy and not on the template, so a test calls it after
        // SpawnCharacter and before the first Push.
        passenger.GetComponent<Character>()->ProductsStack().Construct(
            std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
                Handle<ItemsStacking::ProductsStack::ItemsPool>(productPool)),
            Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
    }
    static RecordingAnimations& AnimationsOf(GameObject& passenger) {
        // The true argument extends the search to inactive objects, which matters once a passenger
        // is handed back and switched off.
        return *passenger.GetComponentInChildren<RecordingAnimations>(true);
    }

    Engine engine;
    std::shared_ptr<const CharacterId> passengerId =
        CharacterId::Create("Passenger", *Guid::TryParse("b1b1b1b1-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    std::shared_ptr<const CharacterId> brokenId =
        CharacterId::Create("Crateless", *Guid::TryParse("b2b2b2b2-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    std::shared_ptr<const CharacterId> unknownId =
        CharacterId::Create("Nobody", *Guid::TryParse("b3b3b3b3-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    std::shared_ptr<const CharacterGeneratorId> generatorId =
        CharacterGeneratorId::Create("GateWave", *Guid::TryParse("c1c1c1c1-2c2c-4d3d-8e4e-5f5f5f5f5f5f"));
    std::shared_ptr<const Products::ProductPersistenceId> crate;
    Products::ProductTemplatePoolBehaviour* productPool = nullptr;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;
    CharacterTemplatePoolBehaviour* pool = nullptr;
    GameObject* root = nullptr;
    TestGenerator* generator = nullptr;
};

TEST_F(CharacterGeneratorTest, InitAndRunReachTheKindAndItsConfigIsFoundUnderTheGeneratorId) {
    EXPECT_THROW(generator->GetConfig<WaveConfig>(), InvalidOperation) << "before Init";
    EXPECT_THROW(generator->SpawnCharacter(passengerId), InvalidOperation) << "no pool before Init";
    Init();
    EXPECT_EQ(generator->Inits, 1);
    EXPECT_EQ(generator->Runs, 0);
    generator->Run();
    EXPECT_EQ(generator->Runs, 1);
    EXPECT_EQ(generator->GetConfig<WaveConfig>()->Size, 4);
    // An entry exists under the id but it is a WaveConfig, so the failure is a wrong cast and not
    // a missing config.
    EXPECT_THROW(generator->GetConfig<Configs::CharacterConfig>(), InvalidCast) << "a config of another kind";
}

TEST_F(CharacterGeneratorTest, ASpawnedCharacterStandsAtTheGeneratorAndCarriesItsFlagUntilHandedBack) {
    Init();
    GameObject& first = generator->SpawnCharacter(passengerId);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_EQ(first.Parent(), root);
    EXPECT_NEAR(glm::distance(first.GetTransform().Position(), Vector3(6, 0, -3)), 0.0f, 1e-5f);
    EXPECT_LT(Math::Angle(first.GetTransform().Rotation(), Math::Euler(0, -90, 0)), 0.01f) << "the generator's own pose";
    // The whole list is compared: exactly one report, made during the spawn, for a stack that
    // starts empty.
    EXPECT_EQ(AnimationsOf(first).HasStack, std::vector<bool>{false}) << "the presenter runs at once";
    EXPECT_EQ(generator->SpawnedCount(), 1u);

    InjectStack(first);
    first.GetComponent<Character>()->ProductsStack().Push({crate, false});
    EXPECT_EQ(AnimationsOf(first).HasStack.back(), true);

    generator->DestroyCharacter(passengerId, first);
    EXPECT_FALSE(first.ActiveSelf()) << "back in its pool";
    EXPECT_EQ(generator->SpawnedCount(), 0u);
    // Counted after the hand-back and before the pop. Taking the one crate out empties the stack,
    // a change that a live presenter would report, so an unchanged count shows that it no longer
    // listens.
    const std::size_t told = AnimationsOf(first).HasStack.size();
    ItemsStacking::ItemPopResult popped;
    first.GetComponent<Character>()->ProductsStack().TryPop(crate, popped);
    EXPECT_EQ(AnimationsOf(first).HasStack.size(), told) << "its presenter ended with the hand-back";

    // The crate was popped above, so the reused passenger starts with an empty stack and its new
    // presenter reports false.
    GameObject& again = generator->SpawnCharacter(passengerId);
    EXPECT_EQ(&again, &first) << "the pool hands the same passenger out again";
    EXPECT_EQ(AnimationsOf(again).HasStack.back(), false) << "with a new presenter";
    EXPECT_EQ(generator->SpawnedCount(), 1u);
}

TEST_F(CharacterGeneratorTest, HandingBackACharacterItDidNotSpawnOnlyReturnsItToThePool) {
    Init();
    // Popped straight from the pool, so the generator has no record of it. It is still out when
    // own is spawned, which makes them two objects under one id; the hand-back must match by
    // object, or it would drop own from the count.
    GameObject& stray = pool->Get(passengerId).Pop(true);
    GameObject& own = generator->SpawnCharacter(passengerId);
    generator->DestroyCharacter(passengerId, stray);
    EXPECT_FALSE(stray.ActiveSelf());
    EXPECT_EQ(generator->SpawnedCount(), 1u) << "its own spawn is untouched";
    EXPECT_TRUE(own.ActiveSelf());
}

TEST_F(CharacterGeneratorTest, ATemplateItCannotUseGoesBackToItsPoolAndAnUnknownIdFails) {
    Init();
    // This id is bound, so a copy can be taken before the generator finds it unusable; the unknown
    // id below has no template at all and fails with a different exception.
    EXPECT_THROW(generator->SpawnCharacter(brokenId), InvalidOperation);
    EXPECT_EQ(generator->SpawnedCount(), 0u);
    GameObject& pooled = pool->Get(brokenId).Pop(false);
    EXPECT_FALSE(pooled.ActiveSelf()) << "the refused copy was kept in the pool, not lost";
    EXPECT_THROW(generator->SpawnCharacter(unknownId), KeyNotFound);
}

TEST_F(CharacterGeneratorTest, TheBodyTakesOneOfTheGeneratorsMaterialsAndKeepsItsOwnWithoutAny) {
    Init();
    GameObject& passenger = generator->SpawnCharacter(passengerId);
    auto* body = passenger.GetComponentInChildren<ShapeRenderer>();
    const glm::vec4 own = body->Colour();
    generator->SetBodyMaterial(passenger);
    EXPECT_EQ(body->Colour(), own) << "no materials: the template's colour stays";

    const std::vector<Color> materials{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    SetField(*generator, "BodyMaterials", materials);
    // Vectors of floats have the ordering a set needs, which glm::vec4 lacks; alpha is left out,
    // being 1 in all three materials.
    std::set<std::vector<float>> seen;
    // If the draws are even and independent, 60 of them miss one of the three colours with a
    // chance of about 3 x (2/3)^60, below one in ten billion, so the count of 3 does not fail by
    // bad luck.
    for (int i = 0; i < 60; ++i) {
        generator->SetBodyMaterial(passenger);
        const glm::vec4 c = body->Colour();
        EXPECT_NE(std::find(materials.begin(), materials.end(), ToColor(c)), materials.end()) << "one of the list";
        seen.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(seen.size(), 3u) << "each of the three is drawn";
}

} // namespace
} // namespace CharacterTests
