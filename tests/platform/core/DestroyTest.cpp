/*
 * Pins down when objects and components die after Destroy or DestroyComponent, and in what order
 * their callbacks run. A request leaves the target alive through the frame's updates; a batch at
 * the end of the frame then runs disable hooks, destroy hooks, token callbacks and disposables.
 * Handles are how the tests observe death, since they can still be queried once the target is
 * gone. Requests with a delay wait on game time and join the batch of the frame in which they fall
 * due.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/Probe.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {
class DestroyTest : public EngineTest {};
} // namespace

TEST_F(DestroyTest, DestroyIsDeferredToEndOfFrameAndIdempotent) {
    auto& object = Spawn("A");
    auto& probe = AddProbe(object, "a");
    Handle<GameObject> handle(object);
    Handle<Probe> probeHandle(probe);
    Frame();
    journal.clear();
    // Both requests come from inside the object's own Update, where destroying it at once would
    // pull the running probe out from under its caller.
    probe.OnUpdateDo = [&](Probe&) {
        Destroy(object);
        Destroy(object);
    };
    Frame();
    EXPECT_EQ(Only(journal, "LateUpdate").size(), 1u) << "the object lives until the end of the frame";
    EXPECT_EQ(Only(journal, "OnDestroy").size(), 1u);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(probeHandle.Get(), nullptr);
    // IsSet tells whether the handle was ever given a target, so it stays true after the target
    // has died, while Get returns null.
    EXPECT_TRUE(handle.IsSet());
    EXPECT_EQ(engine.ActiveScene()->RootCount(), 0u);
}

TEST_F(DestroyTest, BatchOrderIsDisableThenDestroyThenTokenThenDisposables) {
    auto& root = Spawn("Root");
    auto& child = Spawn("Child", &root);
    AddProbe(root, "root");
    AddProbe(child, "child");
    // Kept in a local so that cancellation can still be asked about after root itself is gone.
    auto rootToken = root.DestroyToken();
    auto r1 = rootToken.Register([&] { journal.push_back("root.token"); });
    auto r2 = child.DestroyToken().Register([&] { journal.push_back("child.token"); });
    root.AddDisposable(Disposable::Create([&] { journal.push_back("root.disposable"); }));
    AddTo(Disposable::Create([&] { journal.push_back("child.disposable"); }), child);
    journal.clear();
    Destroy(root);
    EXPECT_FALSE(rootToken.IsCancellationRequested());
    Frame();
    // The journal also holds this frame's start and update hooks, so only the last eight entries
    // belong to the batch. Each stage finishes for the whole hierarchy, parent before child,
    // before the next stage begins.
    Journal tail(journal.end() - 8, journal.end());
    EXPECT_EQ(tail, (Journal{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy", "root.token",
                             "child.token", "root.disposable", "child.disposable"}));
    EXPECT_TRUE(rootToken.IsCancellationRequested());
}

TEST_F(DestroyTest, ObjectsDestroyedByBatchCallbacksJoinTheSameBatch) {
    auto& first = Spawn("First");
    auto& second = Spawn("Second");
    Handle<GameObject> secondHandle(second);
    // Second is requested while the batch is already running First's hook, so the batch has to
    // pick up additions as it goes; one Frame call must be enough for both.
    AddProbe(first, "first").OnDestroyDo = [&](Probe&) { Destroy(second); };
    AddProbe(second, "second");
    Destroy(first);
    Frame();
    EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"first.OnDestroy", "second.OnDestroy"}));
    EXPECT_FALSE(secondHandle.IsAlive());
}

TEST_F(DestroyTest, DelayedDestroyFallsInTheBatchOfTheFrameWhenDue) {
    struct Case {
        double Delay;
        int FramesAlive; // whole frames of 0.25 s that end with the object still alive
    };
    // Each frame adds 0.25 s and a delay is due once game time reaches it. A delay of 0.5 survives
    // the frame ending at 0.25 and dies in the one reaching 0.5, so 1 frame alive; 0.6 has to wait
    // for 0.75, so 2; 0.75 is met exactly there, also 2; 0 dies in the first frame.
    for (const Case c : {Case{0.5, 1}, Case{0.6, 2}, Case{0.75, 2}, Case{0.0, 0}}) {
        auto& object = Spawn("Delayed");
        Handle<GameObject> handle(object);
        Destroy(object, c.Delay);
        int alive = 0;
        for (int i = 0; i < 5 && handle.IsAlive(); ++i) {
            Frame(0.25);
            if (handle.IsAlive()) ++alive;
        }
        EXPECT_EQ(alive, c.FramesAlive) << "delay " << c.Delay;
    }
}

TEST_F(DestroyTest, DelayIsGameTimeAndTheEarlierRequestWins) {
    auto& object = Spawn("Delayed");
    Handle<GameObject> handle(object);
    Destroy(object, 1.0);
    // The second request brings the deadline forward from 1.0 to 0.1, and the third, at 5.0, must
    // not push it back.
    Destroy(object, 0.1);
    Destroy(object, 5.0);
    engine.GetTime().SetTimeScale(0);
    // A full second of unscaled time passes here, well beyond the 0.1 s delay.
    engine.RunFrames(10, 0.1);
    EXPECT_TRUE(handle.IsAlive()) << "frozen game time never brings the delay due";
    engine.GetTime().SetTimeScale(1);
    Frame(0.1);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(DestroyTest, DestroyedObjectsRunNoMoreHooksAndChildLookupsSkipThem) {
    auto& object = Spawn("A");
    AddProbe(object, "a");
    Frame();
    Destroy(object);
    // A later delayed request must not postpone the destruction already pending for this frame.
    Destroy(object, 2.0);
    journal.clear();
    Frame();
    Frame();
    EXPECT_EQ(Only(journal, "Update").size(), 1u) << "only the frame of the Destroy call";
    EXPECT_EQ(engine.FindFirstObjectOfType<Probe>(), nullptr);
}

TEST_F(DestroyTest, DestroyComponentRemovesOnlyThatComponent) {
    auto& object = Spawn("A");
    auto& doomed = AddProbe(object, "doomed");
    AddProbe(object, "kept");
    Handle<Probe> doomedHandle(doomed);
    Frame();
    journal.clear();
    DestroyComponent(doomed);
    DestroyComponent(doomed);
    Frame();
    EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"doomed.OnDestroy"}));
    EXPECT_FALSE(doomedHandle.IsAlive());
    // The object survives with the one remaining probe.
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(object.GetComponent<Probe>()->Label(), "kept");
    journal.clear();
    Frame();
    EXPECT_EQ(Only(journal, "Update"), (Journal{"kept.Update"}));
}

TEST_F(DestroyTest, DisposableAddedByADestroyTokenCallbackIsStillDisposed) {
    auto& object = Spawn("A");
    bool lateDisposed = false;
    AddProbe(object, "a").OnDestroyDo = [&](Probe& p) {
        // The token is not cancelled yet, the composite not yet disposed.
        EXPECT_FALSE(p.GetGameObject().DestroyToken().IsCancellationRequested());
    };
    // Token callbacks run after OnDestroy and before the disposables, so what this one adds is
    // still in time for the same batch.
    auto sub = object.DestroyToken().Register([&] {
        object.AddDisposable(Disposable::Create([&] { lateDisposed = true; }));
    });
    Destroy(object);
    Frame();
    EXPECT_TRUE(lateDisposed);
}
