/*
 * Exercises a queue of requests to show targets with temporary cameras, together with the helpers
 * that wait for a focus or a blend. Enqueue returns a handle; the request takes a pooled clone of
 * the player camera, becomes focused once the brain's blend is over, and gives the camera back
 * after Finish or when the handle is dropped. The next request starts only then. The tests step a
 * real engine and read the brain's live camera, the clones' priorities and their active state to
 * see each stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/camera/CameraBrainExtension.hpp"
#include "foundation/camera/CameraTargetingHandleAsyncExtension.hpp"
#include "foundation/camera/CameraTargetingService.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/TaskDiagnostics.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Cameras;
using CameraTargetingHandleAsyncExtension::WaitForFocusAsync;

namespace {

// A power of two, so frame times add up without rounding: eight steps make exactly the 0.25 s of
// the default blend.
constexpr double Dt = 1.0 / 32;

// Sets up a brain, a player camera at priority 10 and three targets, with the service on top. The
// raw pointers refer to objects that belong to the engine, so they are valid only as long as it
// lives. The service is declared after the engine and is therefore destroyed first.
class CameraTargetingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything else is created, so that TearDown can compare against a count free
        // of this test's own routines.
        frames = TaskDiagnostics::LiveFrames();
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        brainObject = &engine.CreateObject("GameCamera");
        brain = &brainObject->AddComponent<CameraBrain>();
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 0.25f, {}});
        GameObject& rig = engine.CreateObject("Cameras");
        // The player camera gets a parent because the pool puts its clones beside it, and Clone
        // looks for them under that parent.
        GameObject& playerObject = engine.CreateObject("PlayerCamera", &rig);
        player = &playerObject.AddComponent<VirtualCamera>();
        player->SetPriority(10);
        // These body and aim settings are the prototype's: clones start from them, and a reused
        // clone returns to them.
        player->SetBody(Transposer{{0.0f, 10.0f, -10.0f}});
        player->SetAim(Composer{{0.0f, 1.0f, 0.0f}});
        for (int i = 0; i < 3; ++i) {
            GameObject& target = engine.CreateObject("Target" + std::to_string(i));
            // The targets stand at x = 10, 20 and 30, so no two share a position.
            target.GetTransform().SetPosition({10.0f * (i + 1), 0.0f, 0.0f});
            targets.push_back(&target.GetTransform());
        }
        // Lets the brain make the player camera live before the service exists, so the first
        // request has a camera to blend away from.
        brain->ManualUpdate();
        service = std::make_unique<CameraTargetingService>(*brain, *player);
    }
    void TearDown() override {
        // The service has to go before the frame count is compared, because its routines count as
        // live frames. The handles and tasks of the test body are already destroyed at this point.
        service.reset();
        EXPECT_EQ(logs.Count(LogLevel::Error), 0) << "unexpected errors were logged";
        EXPECT_EQ(TaskDiagnostics::LiveFrames(), frames) << "a routine or wait outlived the service";
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Dt);
    }
    // Steps until the condition holds; fails past a bound.
    template <class Pred>
    void StepUntil(Pred pred, const char* what, int bound = 200) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default bound of 200 steps is 6.25 s of engine time, far longer than the 0.25 s blend.
        for (int i = 0; !pred(); ++i) {
            if (i == bound) {
                // Records a failure without ending the test, so the caller carries on with its
                // next statement.
                ADD_FAILURE() << "never happened: " << what;
                return;
            }
            engine.Step(Dt);
        }
    }
    VirtualCamera* Live() const { return brain->ActiveVirtualCamera(); }
    // Builds the clone's name from a one-digit index: 1 looks for "VirtualCamerasPool_vcam_01".
    // The result is null if the pool has not made that clone, which tests use to prove that a
    // camera was reused.
    GameObject* Clone(int index) const {
        return player->GetGameObject().Parent()->FindChild("VirtualCamerasPool_vcam_0" + std::to_string(index));
    }
    // Replaces the default blend, so it is called before Enqueue, which may start the blend
    // itself.
    void UseCuts() { brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f, {}}); }

    // Declared first so that the capture is in place while the engine is being constructed.
    LogCapture logs;
    Engine engine;
    GameObject* brainObject = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* player = nullptr;
    std::vector<Transform*> targets;
    std::unique_ptr<CameraTargetingService> service;
    std::int64_t frames = 0;
};

} // namespace

TEST_F(CameraTargetingServiceTest, RequestsAreServedOneAtATimeInArrivalOrderEachWithItsOwnCamera) {
    // Declared before the handles, because their handlers keep a reference to it and must not
    // outlive it.
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<ICameraTargetingHandle>> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(service->Enqueue(*targets[i]));
        // The index is captured by value, since the loop variable is gone when the handlers run.
        handles.back()->AddProcessingStarted([&journal, i](ICameraTargetingHandle&) {
            journal.push_back("started" + std::to_string(i));
        });
        handles.back()->AddFocused([&journal, i](ICameraTargetingHandle&) {
            journal.push_back("focused" + std::to_string(i));
        });
    }
    EXPECT_TRUE(handles[0]->IsProcessingStarted()) << "the first request starts inside Enqueue";
    EXPECT_FALSE(handles[1]->IsProcessingStarted());
    // The request being served is not counted as pending, so three requests leave two.
    EXPECT_EQ(service->PendingCount(), 2u);

    StepUntil([&] { return handles[0]->IsFocused(); }, "first focus");
    ASSERT_NE(Clone(0), nullptr) << "the first request's camera is the first clone";
    EXPECT_EQ(Live(), Clone(0)->GetComponent<VirtualCamera>());
    EXPECT_EQ(Live()->Follow(), targets[0]);
    EXPECT_EQ(Live()->LookAt(), targets[0]);
    EXPECT_EQ(Live()->Priority(), 11) << "one above the primary camera";
    Frames(5);
    EXPECT_FALSE(handles[1]->IsProcessingStarted()) << "the second waits until the first is finished";

    handles[0]->Finish();
    // In this one step the routine releases the first camera and starts the second request.
    Frames(1);
    EXPECT_TRUE(handles[1]->IsProcessingStarted());
    StepUntil([&] { return handles[1]->IsFocused(); }, "second focus");
    ASSERT_NE(Clone(1), nullptr) << "the first camera was still blending away, so a new one was made";
    EXPECT_EQ(Live(), Clone(1)->GetComponent<VirtualCamera>());
    // 9 is one below the player's 10, so with no request being served the player camera wins.
    EXPECT_EQ(Clone(0)->GetComponent<VirtualCamera>()->Priority(), 9) << "a released camera drops below the primary";

    handles[1]->Finish();
    StepUntil([&] { return handles[2]->IsFocused(); }, "third focus");
    handles[2]->Finish();
    // The player becomes the live camera as soon as the blend back begins, so the end of the blend
    // has to be checked as well.
    StepUntil([&] { return Live() == player && !brain->IsBlending(); }, "back on the player camera");
    EXPECT_FALSE(service->IsServing());
    // The first request's start came inside Enqueue, before its handler was added.
    EXPECT_EQ(journal, (std::vector<std::string>{"focused0", "started1", "focused1", "started2", "focused2"}));
}

TEST_F(CameraTargetingServiceTest, FocusWaitsForTheBlendToEnd) {
    // Enqueue runs the request up to its first wait: it takes a camera and makes the brain switch
    // to it before returning.
    auto handle = service->Enqueue(*targets[0]);
    Task<> focus = WaitForFocusAsync(*handle);
    EXPECT_TRUE(brain->IsBlending()) << "the brain reacts inside Enqueue";
    EXPECT_FALSE(handle->IsFocused());
    StepUntil([&] { return !brain->IsBlending(); }, "blend end");
    EXPECT_FALSE(focus.IsCompleted()) << "focus is seen by the next frame's routine step";
    // The blend ended after the routine had taken its turn in that frame, so it needs one more
    // frame to notice. The handle and the waiting task then complete together.
    Frames(1);
    EXPECT_TRUE(handle->IsFocused());
    EXPECT_TRUE(focus.IsCompletedSuccessfully());
}

// With no blend to wait for, starting, switching and focusing all happen inside Enqueue, so no
// frame is stepped here.
TEST_F(CameraTargetingServiceTest, WithACutTheRequestIsFocusedWhenEnqueueReturns) {
    UseCuts();
    auto handle = service->Enqueue(*targets[0]);
    EXPECT_TRUE(handle->IsFocused());
    EXPECT_TRUE(WaitForFocusAsync(*handle).IsCompletedSuccessfully()) << "a focused handle's wait completes at once";
}

TEST_F(CameraTargetingServiceTest, RequestFinishedBeforeFocusIsStillFocusedBeforeItsCameraIsReleased) {
    auto handle = service->Enqueue(*targets[0]);
    // The brain names the new camera as live from the start of the blend, so it can be fetched
    // before the focus.
    VirtualCamera* camera = Live();
    ASSERT_NE(camera, player);
    handle->Finish();
    // Two of the blend's eight frames: Finish has been called, but the blend is still running.
    // Finishing early does not skip the focus, so code waiting for it is still woken.
    Frames(2);
    EXPECT_FALSE(handle->IsFocused());
    EXPECT_EQ(camera->Priority(), 11) << "the camera is kept until the request was focused";
    StepUntil([&] { return handle->IsFocused(); }, "focus of a finished request");
    EXPECT_EQ(camera->Priority(), 9) << "released in the same step that focused it";
}

TEST_F(CameraTargetingServiceTest, ReleasedCameraReturnsToThePoolAfterTheBlendAwayAndIsReused) {
    auto first = service->Enqueue(*targets[0]);
    StepUntil([&] { return first->IsFocused(); }, "first focus");
    VirtualCamera* camera = Live();
    // Finish only marks the request. The next step lowers the camera's priority, and the brain
    // then starts the blend back with this camera as its source.
    first->Finish();
    Frames(2);
    EXPECT_TRUE(brain->IsBlending()) << "the brain blends back to the player";
    EXPECT_TRUE(camera->GetGameObject().ActiveSelf()) << "a camera in the running blend stays out of the pool";
    // Going back to the pool deactivates the camera's object, so the active flag shows whether it
    // is spare. Deactivating it during the blend would take away the view being blended from.
    StepUntil([&] { return !camera->GetGameObject().ActiveSelf(); }, "camera back in the pool");
    EXPECT_FALSE(brain->IsBlending()) << "it returned only once the blend was over";
    EXPECT_EQ(camera->Follow(), nullptr) << "a pooled camera lets go of its target";

    // The spare camera must come back fully set up, with the new target and the raised priority,
    // and not with what release left on it.
    auto second = service->Enqueue(*targets[1]);
    EXPECT_EQ(Live(), camera) << "the spare camera is reused";
    EXPECT_EQ(Live()->Follow(), targets[1]);
    EXPECT_EQ(Live()->Priority(), 11);
    EXPECT_EQ(Clone(1), nullptr) << "no second clone was made";
}

// A cut has no blend whose end could trigger the return, so the service must also notice a
// released camera that no blend involves.
TEST_F(CameraTargetingServiceTest, CameraCutAwayFromReturnsToThePoolAtOnceAndIsReused) {
    UseCuts();
    auto first = service->Enqueue(*targets[0]);
    ASSERT_TRUE(first->IsFocused());
    VirtualCamera* camera = Live();
    first->Finish();
    Frames(1); // the routine releases the camera; the brain cuts back to the player
    Frames(1); // no blend involves the camera, so it goes back to the pool
    EXPECT_EQ(Live(), player);
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf()) << "a cut away must not leave the camera out of the pool";

    auto second = service->Enqueue(*targets[1]);
    EXPECT_TRUE(second->IsFocused());
    EXPECT_EQ(Live(), camera) << "the cut-away camera is reused";
    EXPECT_EQ(Clone(1), nullptr);
}

TEST_F(CameraTargetingServiceTest, CutToTheNextRequestReturnsThePreviousCameraInTheSameStep) {
    UseCuts();
    auto first = service->Enqueue(*targets[0]);
    // Queued while the first request holds its camera, so the second needs a different one when
    // its turn comes.
    auto second = service->Enqueue(*targets[1]);
    VirtualCamera* firstCamera = Live();
    first->Finish();
    Frames(1);
    EXPECT_TRUE(second->IsFocused());
    EXPECT_NE(Live(), firstCamera);
    EXPECT_FALSE(firstCamera->GetGameObject().ActiveSelf());
}

namespace {
// A caller that never reaches Finish: it is cancelled or its owner goes first.
Task<> ShowThenFinish(ICameraTargetingService& service, Transform& target, CancellationToken ct, bool* finished) {
    // The coroutine frame owns the handle. A cancellation at either wait below leaves the function
    // early and destroys the handle without a Finish, and that alone must free the queue.
    auto handle = service.Enqueue(target);
    co_await WaitForFocusAsync(*handle, ct);
    // Holds the request for one more frame after the focus, which also gives a cancellation a
    // second place to take effect.
    co_await NextFrame(ct);
    handle->Finish();
    *finished = true;
}
} // namespace

// Four cases combine two ways of giving up a request with two moments for doing so. A second
// request waits behind the abandoned one, and its focus proves that the queue moved on.
TEST_F(CameraTargetingServiceTest, AbandonedRequestsDoNotStallTheQueue) {
    struct Case {
        const char* Name;
        bool FocusFirst; // cancel/drop after the focus rather than while waiting for it
        bool DropHandle; // the owner is disposed with its handle instead of its waiter being cancelled
    };
    for (const Case& c : {Case{"waiter cancelled before focus", false, false},
                          Case{"waiter cancelled after focus", true, false},
                          Case{"owner disposed before focus", false, true},
                          Case{"owner disposed after focus", true, true}}) {
        SCOPED_TRACE(c.Name);
        // Declared before the waiter, which writes to it through a pointer.
        bool finished = false;
        CancellationTokenSource cts;
        std::unique_ptr<ICameraTargetingHandle> owned;
        Task<> waiter;
        if (c.DropHandle) {
            owned = service->Enqueue(*targets[0]);
        } else {
            // The task runs at once up to its first wait, so its request is in the queue before
            // the next one is added.
            waiter = ShowThenFinish(*service, *targets[0], cts.Token(), &finished);
        }
        auto next = service->Enqueue(*targets[1]);
        // In the waiter cases the handle is hidden inside the coroutine, so the moment is picked
        // from what the brain shows: target 0 followed and no blend running.
        if (c.FocusFirst) StepUntil([&] { return Live() && Live()->Follow() == targets[0] && !brain->IsBlending(); }, "first focus");
        if (c.DropHandle) {
            owned.reset();
        } else {
            cts.Cancel();
            EXPECT_TRUE(waiter.IsCanceled());
        }
        StepUntil([&] { return next->IsFocused(); }, "the next request is served");
        EXPECT_FALSE(finished);
        // Dropping the handle ends this request too, without a call to Finish.
        next.reset();
        // The cases share one service and one brain, so each must leave the queue empty and the
        // player camera settled for the next.
        StepUntil([&] { return !service->IsServing() && Live() == player && !brain->IsBlending(); }, "queue idle");
    }
}

TEST_F(CameraTargetingServiceTest, FocusWaitHonoursItsToken) {
    UseCuts();
    auto focused = service->Enqueue(*targets[0]);
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(WaitForFocusAsync(*focused, cancelled.Token()).IsCanceled())
        << "an already cancelled token wins even over a focused handle";

    // This request waits behind the focused one, so it cannot complete before the cancellation.
    auto queued = service->Enqueue(*targets[1]);
    CancellationTokenSource cts;
    Task<> wait = WaitForFocusAsync(*queued, cts.Token());
    EXPECT_FALSE(wait.IsCompleted());
    cts.Cancel();
    EXPECT_TRUE(wait.IsCanceled());
    focused->Finish();
    // Cuts are in use, so the queued request is focused as soon as it is started after the Finish.
    Frames(2);
    EXPECT_TRUE(queued->IsFocused()) << "a cancelled wait leaves the request itself alone";
}

TEST_F(CameraTargetingServiceTest, OverridesShapeThePooledCameraAndItsBlend) {
    // Run comes before Enqueue in both tests that override a blend duration; requests without
    // overrides are served without it.
    service->Run();
    auto overrides = CameraTargetingOverrides::New()
                         .WithFollowOffset({1.0f, 2.0f, 3.0f})
                         .WithLookAtOffset({0.0f, 5.0f, 0.0f})
                         .WithFieldOfView(30.0f)
                         .WithBlendDuration(0.0f);
    auto handle = service->Enqueue(*targets[0], overrides);
    EXPECT_TRUE(handle->IsFocused()) << "the override duration 0 cuts";
    VirtualCamera* camera = Live();
    EXPECT_EQ(camera->GetTransposer()->FollowOffset, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(camera->GetComposer()->TrackedObjectOffset, (Vector3{0.0f, 5.0f, 0.0f}));
    EXPECT_FLOAT_EQ(camera->Lens().FieldOfView, 30.0f);
    handle->Finish();
    // The override covers only the blend towards the request's camera. On the way back the 0.25 s
    // default applies, so after two frames the blend is still running.
    Frames(2);
    EXPECT_TRUE(brain->IsBlending()) << "the blend back to the player uses the default again";

    StepUntil([&] { return !camera->GetGameObject().ActiveSelf(); }, "camera back in the pool");
    // The same camera served a request with its own offsets and a field of view of 30. None of
    // that may carry over to a request without overrides.
    auto plain = service->Enqueue(*targets[1]);
    EXPECT_EQ(Live(), camera);
    EXPECT_EQ(camera->GetTransposer()->FollowOffset, player->GetTransposer()->FollowOffset)
        << "a reused camera takes the prototype's settings again";
    EXPECT_FLOAT_EQ(camera->Lens().FieldOfView, player->Lens().FieldOfView);
    EXPECT_FALSE(plain->IsFocused()) << "without overrides the default blend applies";
}

TEST_F(CameraTargetingServiceTest, OverrideValidation) {
    auto overrides = CameraTargetingOverrides::New();
    // A try block is used so that the parameter name and the message can be checked along with the
    // type. The line after the call reports a failure if nothing was thrown.
    try {
        overrides.WithBlendDuration(-0.5f);
        ADD_FAILURE() << "a negative duration was accepted";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "duration");
        EXPECT_STREQ(e.what(), "Only non-negative values.");
    }
    // A rejected value must not be stored, so the duration still counts as not given.
    EXPECT_FALSE(overrides.TryGetBlendDuration().has_value());
    EXPECT_THROW(overrides.WithBlendEaseCurve(nullptr), ArgumentNull);

    // World and local rotation exclude each other, and both orders are tried. The identity
    // rotation counts as set, so the check is on whether a value was given, not on what it is.
    auto world = CameraTargetingOverrides::New().WithRotation(Math::Identity);
    auto local = CameraTargetingOverrides::New().WithLocalRotation(Math::Identity);
    try {
        world.WithLocalRotation(Math::Identity);
        ADD_FAILURE() << "a local rotation was accepted next to a world rotation";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "_rotation is already set.");
    }
    try {
        local.WithRotation(Math::Identity);
        ADD_FAILURE() << "a world rotation was accepted next to a local rotation";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "_localRotation is already set.");
    }
}

TEST_F(CameraTargetingServiceTest, BlendCompletionWait) {
    using CameraBrainExtension::WaitForBlendCompletionAsync;
    EXPECT_TRUE(WaitForBlendCompletionAsync(*brain).IsCompletedSuccessfully()) << "no blend: completes at once";

    GameObject& view = engine.CreateObject("UnlockView");
    // The camera is added and given its priority while the object is inactive, so the brain meets
    // it complete when it is switched on. Priority 50 beats the player's 10.
    view.SetActive(false);
    auto& camera = view.AddComponent<VirtualCamera>();
    camera.SetPriority(50);
    view.SetActive(true);
    // By default the wait first updates the brain by hand. Without that, the brain would not yet
    // know of the camera and the wait would complete before the blend had begun.
    Task<> wait = WaitForBlendCompletionAsync(*brain);
    EXPECT_FALSE(wait.IsCompleted()) << "the initial manual update saw the new camera and started a blend";
    StepUntil([&] { return !brain->IsBlending(); }, "blend end");
    Frames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    view.SetActive(false);
    // The last argument turns the manual update off. The next call leaves it on, so the brain sees
    // that the camera is gone, starts blending back, and the wait stays open until it is
    // cancelled.
    EXPECT_TRUE(WaitForBlendCompletionAsync(*brain, {}, false).IsCompletedSuccessfully())
        << "without the manual update the brain has not seen the change yet";
    CancellationTokenSource cts;
    Task<> cancelled = WaitForBlendCompletionAsync(*brain, cts.Token());
    EXPECT_FALSE(cancelled.IsCompleted());
    cts.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(CameraTargetingServiceTest, DisposeStopsTheRoutinesAndRemovesTheBlendHook) {
    service->Run();
    // This request is served at once with a cut and keeps the second one waiting, so Dispose meets
    // both an active and a pending request.
    auto handle = service->Enqueue(*targets[0], CameraTargetingOverrides::New().WithBlendDuration(0.0f));
    auto queued = service->Enqueue(*targets[1]);
    service->Dispose();
    // If a routine had survived, these frames would give it the chance to start the queued
    // request. TearDown also checks that no routine is left.
    Frames(3);
    EXPECT_FALSE(queued->IsProcessingStarted());
    // Enqueue on a disposed service throws instead of returning a handle that would never be
    // served.
    EXPECT_THROW((void)service->Enqueue(*targets[2]), ObjectDisposed);
}
