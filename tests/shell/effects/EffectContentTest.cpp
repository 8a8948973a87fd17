/*
 * Loads authored effect templates from a content folder and plays them through the service that
 * the scene's container supplies. SetUp attaches the content to the engine, loads the startup
 * scene, then resolves the service and finds the pool object under which effects live. The tests
 * follow an effect from its burst back to the pool, unload the scene in the middle of a play, and
 * look up one template without playing it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/Vfx.hpp"
#include "shell/effects/VfxEarnProduct.hpp"
#include "shell/effects/VfxService.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Brinewisp::Vfx;

namespace {

constexpr double Frame = 1.0 / 32;

// The authored effect templates and ids, with a scene that installs the
// effects service over a pool of them.
class EffectContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_unique<ContentLibrary>(std::filesystem::path(DOCKMERE_SOURCE_DIR) / "tests/shell/effects/content", engine);
        // Attaching comes before the load, because the hooks it returns are what later give access
        // to the loaded scene's container.
        ASSERT_NO_THROW(hooks = library->Attach());
        SceneOperation load = engine.LoadStartupScene();
        ASSERT_TRUE(load.IsDone() && !load.IsFailed()) << load.Error();
        scene = load.GetScene();
        service = hooks->SceneContainer(*scene)->Resolve<VfxService>();
        ASSERT_NE(service->Playlist(), nullptr);
        poolObject = scene->FindRoot("Effects");
    }

    // Declared first and so destroyed last: the library is built on this engine.
    Engine engine;
    std::unique_ptr<ContentLibrary> library;
    std::shared_ptr<ContainerSceneHooks> hooks;
    Scene* scene = nullptr;
    std::shared_ptr<VfxService> service;
    GameObject* poolObject = nullptr;
};

TEST_F(EffectContentTest, EachPlaylistEffectBurstsAndReturnsToItsPoolAfterItsDuration) {
    struct Case {
        VfxIdRef Id;
        float Duration;
    };
    const Case cases[] = {{service->Playlist()->UpgradeBoatPuff, 1.0f},
                          {service->Playlist()->PlayerStackAddItemPuff, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id->Name());
        Task<> play = service->PlayOnceAsync(c.Id, {4, 0, 9}, Math::Identity);
        // PlayOnceAsync has already placed its effect as the pool's last child when it returns, so
        // it is picked up here before anything can change the order.
        GameObject& effect = poolObject->Child(poolObject->ChildCount() - 1);
        ASSERT_NE(effect.GetComponent<Vfx>(), nullptr);
        EXPECT_FLOAT_EQ(effect.GetComponent<Vfx>()->Duration(), c.Duration);
        engine.Step(Frame);
        EXPECT_GT(effect.GetComponent<ParticleSystem>()->ParticleCount(), 0) << "the burst went off";

        // For the 1 s effect, one step plus 30 frames stops one frame short of its 32. The three
        // frames after that carry it past the end.
        engine.RunFor(c.Duration - 2 * Frame, Frame);
        EXPECT_TRUE(effect.ActiveSelf()) << "still playing before its duration is up";
        engine.RunFor(3 * Frame, Frame);
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        EXPECT_FALSE(effect.ActiveSelf()) << "back in its pool after its duration";
        EXPECT_EQ(effect.Parent(), poolObject);
    }
}

TEST_F(EffectContentTest, UnloadingTheSceneEndsPlaysStillWaiting) {
    // Capturing starts before the unload, so errors logged during it count too.
    LogCapture log;
    Task<> play = service->PlayOnceAsync(service->Playlist()->UpgradeBoatPuff, {}, Math::Identity);
    engine.UnloadScene(*scene);
    engine.Step(Frame);
    // A play cut off by the unload ends as completed, not as cancelled or failed.
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    // Runs past the effect's 1 s duration, so a timer left over from the unloaded scene would have
    // its chance to go off and log an error.
    engine.RunFor(1.5, Frame);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EffectContentTest, TheMoneyBurstTemplateReadsItsAttractionSettings) {
    TemplateRef burst = library->Templates().Find("MoneyEarnBurst");
    ASSERT_TRUE(burst);
    EXPECT_NE(burst.Get()->GetComponent<VfxEarnProduct>(), nullptr);
}

} // namespace
