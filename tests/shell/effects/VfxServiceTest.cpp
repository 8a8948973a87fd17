/*
 * Plays effects through the service on a running engine and judges the outcome from the children
 * of the pool object. An instance made for a play stays a child of that object, active while it
 * plays and inactive once returned, so the child count tells how many were made and the active
 * flag tells which are in use. One-time plays hand back a task that moves on as the tests step
 * frames, and that also ends when the service is disposed. The fixture joins engine, templates,
 * pool and service in that order, since each step needs the one before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/di/Container.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/Vfx.hpp"
#include "shell/effects/VfxPool.hpp"
#include "shell/effects/VfxServiceBase.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Brinewisp::Vfx;
using Brackwell::Utils::Pools::TemplateBinding;

namespace {

// A power of two is exact in binary, so frame times add up without rounding: 0.25 s is exactly 8
// frames and the 0.5 s effect exactly 16.
constexpr double Frame = 1.0 / 32;

// A scene with an effects pool binding "Puff" (a Vfx of 0.5 s over its own
// particle system) and "Bare" (no Vfx), and a service over that pool.
class VfxServiceTest : public ::testing::Test {
protected:
    // The scene hooks need the built container and must be in place before the startup scene
    // loads. The objects are created after that, once there is a loaded scene to hold them.
    void SetUp() override {
        project = Container::CreateRoot();
        project->Build();
        engine.SetSceneHooks(std::make_shared<ContainerSceneHooks>(project));
        engine.RegisterScene("Harbour", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());

        GameObject& puff = engine.CreateTemplate("Puff");
        auto& particles = puff.AddComponent<ParticleSystem>();
        particles.SetEmissionRate(20);
        auto& vfx = puff.AddComponent<Vfx>();
        // The effect is given its particle system through the field, as a loaded scene would do
        // it. Without this link the Vfx would not know what to play.
        SetField(vfx, "Root", Handle<ParticleSystem>(particles));
        vfx.SetDuration(0.5f);
        GameObject& bare = engine.CreateTemplate("Bare");

        poolObject = &engine.CreateObject("Effects");
        pool = &poolObject->AddComponent<VfxPool>();
        SetField(*pool, "Bindings",
                 std::vector<TemplateBinding<VfxIdRef>>{TemplateBinding<VfxIdRef>{puffId, TemplateRef("Puff", puff)},
                                                        TemplateBinding<VfxIdRef>{bareId, TemplateRef("Bare", bare)}});
        service = std::make_unique<VfxServiceBase>(Handle<VfxPool>(pool));
    }

    // Drops the service while the engine and the pool it refers to are still alive. A test may
    // have destroyed the pool object by then, so nothing here touches it.
    void TearDown() override { service.reset(); }

    // Instances held inactive under the pool object.
    std::size_t PooledCount() const {
        // Counts children whose own active flag is off, which is how a returned instance looks. It
        // reads the pool object, so it must not be called after that object is destroyed.
        std::size_t free = 0;
        for (GameObject* child : poolObject->Children()) free += child->ActiveSelf() ? 0 : 1;
        return free;
    }

    VfxIdRef puffId = VfxId::Create("Puff", *Guid::TryParse("1b7e2c44-0d5f-4a3e-8c21-9f0a6b3d5e01"));
    VfxIdRef bareId = VfxId::Create("Bare", *Guid::TryParse("1b7e2c44-0d5f-4a3e-8c21-9f0a6b3d5e02"));
    VfxIdRef unknownId = VfxId::Create("Ghost", *Guid::TryParse("1b7e2c44-0d5f-4a3e-8c21-9f0a6b3d5e03"));
    std::shared_ptr<Container> project;
    Engine engine;
    GameObject* poolObject = nullptr;
    VfxPool* pool = nullptr;
    std::unique_ptr<VfxServiceBase> service;
};

TEST_F(VfxServiceTest, PlayPlacesAPlayingInstanceAtThePose) {
    const Quaternion turn = Math::Euler(0, 90, 0);
    GameObject& puff = service->Play(puffId, {3, 1, -2}, turn);
    EXPECT_TRUE(puff.ActiveInHierarchy());
    EXPECT_EQ(puff.GetTransform().Position(), Vector3(3, 1, -2));
    EXPECT_LT(Math::Angle(puff.GetTransform().Rotation(), turn), 0.01f);
    // Four frames are 0.125 s, which at 20 particles a second is time for about 2.5 particles, and
    // well inside the effect's 0.5 s.
    engine.RunFrames(4, Frame);
    EXPECT_GT(puff.GetComponent<ParticleSystem>()->ParticleCount(), 0) << "the effect's particles are playing";
}

TEST_F(VfxServiceTest, PlayFailsWithTheIdsTextForAnUnboundIdOrAnInstanceWithoutVfx) {
    try {
        // An id with no binding fails before any instance is made, which is why the count at the
        // end of the test is one and not two.
        service->Play(unknownId, {}, Math::Identity);
        FAIL() << "expected a failure";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "No vfx with id " + unknownId->ToString());
    }
    try {
        // This id is bound, so an instance is made before the missing Vfx is noticed. The service
        // has to give that instance back before it throws, or it would stay active in the scene.
        service->Play(bareId, {}, Math::Identity);
        FAIL() << "expected a failure";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "No vfx component on Bare with id " + bareId->ToString());
    }
    EXPECT_EQ(PooledCount(), 1u) << "the instance without a Vfx is not left playing in the scene";
}

TEST_F(VfxServiceTest, OneTimePlaysReturnToThePoolEachAfterItsOwnDuration) {
    Task<> first = service->PlayOnceAsync(puffId, {1, 0, 0}, Math::Identity);
    // The second play starts 0.25 s after the first, so their ends lie 0.25 s apart and each wait
    // below can fall between or after them.
    engine.RunFor(0.25, Frame);
    Task<> second = service->PlayOnceAsync(puffId, {2, 0, 0}, Math::Identity);
    ASSERT_EQ(poolObject->ChildCount(), 2u) << "two plays at once take two instances";
    GameObject& firstGo = poolObject->Child(0);
    GameObject& secondGo = poolObject->Child(1);

    // About 0.55 s have now passed for the first play and 0.3 s for the second, so only the first
    // has outlived its 0.5 s. A timer shared by both plays would fail one of the two groups of
    // checks.
    engine.RunFor(0.3, Frame);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(firstGo.ActiveSelf()) << "the first is back in its pool after 0.5 s";
    // Going back to the pool also clears the particles, so the next play does not begin with
    // leftovers from this one.
    EXPECT_EQ(firstGo.GetComponent<ParticleSystem>()->ParticleCount(), 0);
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_TRUE(secondGo.ActiveSelf());

    engine.RunFor(0.25, Frame);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(secondGo.ActiveSelf());

    // Both instances are free here. The pool hands out the one returned last, so a change to its
    // reuse order shows up in this check.
    GameObject& again = service->Play(puffId, {}, Math::Identity);
    EXPECT_EQ(&again, &secondGo) << "returned instances are reused";
}

TEST_F(VfxServiceTest, TheAnchoredPlayStartsWhereTheAnchorIsAfterTheDelay) {
    GameObject& anchor = engine.CreateObject("Slot");
    anchor.GetTransform().SetPosition({0, 0, 0});
    Task<> play = service->PlayOnceAsync(puffId, anchor.GetTransform(), 0.25f);
    EXPECT_EQ(poolObject->ChildCount(), 0u) << "nothing plays before the delay";
    // The anchor moves after the call but before the delay is over. Landing at (5, 2, 1) shows
    // that the position is read when the delay ends and not when the play is requested.
    anchor.GetTransform().SetPosition({5, 2, 1});

    engine.RunFor(0.3, Frame);
    ASSERT_EQ(poolObject->ChildCount(), 1u);
    GameObject& puff = poolObject->Child(0);
    EXPECT_TRUE(puff.ActiveSelf());
    EXPECT_EQ(puff.GetTransform().Position(), Vector3(5, 2, 1));
    // The effect began at 0.25 s and lasts 0.5 s, so it ends at 0.75 s. The two waits add up to
    // about 0.8 s, just past that.
    engine.RunFor(0.5, Frame);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_FALSE(puff.ActiveSelf());
}

TEST_F(VfxServiceTest, AnAnchorGoneBeforeTheDelayEndsPlaysNothing) {
    GameObject& anchor = engine.CreateObject("Slot");
    Task<> play = service->PlayOnceAsync(puffId, anchor.GetTransform(), 0.1f);
    // The delay of 0.1 s is longer than three frames, so the anchor is gone well before the
    // service looks at it again. The play then counts as finished, not as failed.
    Destroy(anchor);
    engine.RunFor(0.2, Frame);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(poolObject->ChildCount(), 0u);
}

TEST_F(VfxServiceTest, PlaysStillWaitingWhenTheScopeEndsDoNothing) {
    LogCapture log;
    Task<> timed = service->PlayOnceAsync(puffId, {}, Math::Identity);
    GameObject& anchor = engine.CreateObject("Slot");
    Task<> delayed = service->PlayOnceAsync(puffId, anchor.GetTransform(), 0.2f);
    // The timed play has its instance already, while the delayed one has taken none, so the first
    // child can only belong to the timed play.
    GameObject& puff = poolObject->Child(0);

    // Both tasks have to finish inside this call: they are checked before another frame runs.
    service->Dispose();
    EXPECT_TRUE(timed.IsCompletedSuccessfully()) << "the play ends quietly";
    EXPECT_TRUE(delayed.IsCompletedSuccessfully());
    // One second is longer than both the 0.5 s effect and the 0.2 s delay, so a timer that
    // survived the disposal would have fired by now.
    engine.RunFor(1.0, Frame);
    EXPECT_EQ(poolObject->ChildCount(), 1u) << "the delayed play never started";
    EXPECT_TRUE(puff.ActiveSelf()) << "nothing touched the pool after the scope ended";
    EXPECT_TRUE(service->PlayOnceAsync(puffId, {}, Math::Identity).IsCompletedSuccessfully());
    EXPECT_EQ(poolObject->ChildCount(), 1u) << "a disposed service starts no play";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(VfxServiceTest, APoolDestroyedDuringAPlayIsLeftAlone) {
    LogCapture log;
    Task<> timed = service->PlayOnceAsync(puffId, {}, Math::Identity);
    // From here on the fixture's pool pointers must not be used. The play's end, due at 0.5 s,
    // finds no pool to return to and has to finish without an error in the log.
    Destroy(*poolObject);
    engine.RunFor(1.0, Frame);
    EXPECT_TRUE(timed.IsCompletedSuccessfully());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
