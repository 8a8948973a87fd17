// The camera views of an unlock cut-scene over the scene's camera brain: the
// focus camera is off until the opening, the opening waits for the blend to
// it (not at all for a cut), and the unfocus view waits for the blend back.
#include <gtest/gtest.h>

#include <memory>

#include "level/unlockers/UnlockerCameraFocusView.hpp"
#include "level/unlockers/UnlockerCameraUnfocusView.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Dockmere::Level {
namespace {

using namespace Platform;

// Runs the focus and unfocus presenters against a real camera brain and measures their waits in
// engine steps. Both views hold the same virtual camera: the first switches its object on, the
// second switches it off, and the brain follows by priority. Each returned task is polled while
// the engine is stepped, since a blend advances only as frames pass. SetUp leaves the brain
// resting on the player's camera, which is where every test begins.
class UnlockerCameraViewsTest : public ::testing::Test {
protected:
    // 1/32 is exact in binary, so steps add up without rounding and the 0.5 s blend is 16 of them.
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        brain = &engine.CreateObject("GameCamera").AddComponent<CameraBrain>();
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 0.5f, {}});
        auto& player = engine.CreateObject("PlayerCamera").AddComponent<VirtualCamera>();
        player.SetPriority(10);
        GameObject& focusObject = engine.CreateObject("FocusCamera");
        focusObject.GetTransform().SetPosition({5, 5, 5});
        focus = &focusObject.AddComponent<VirtualCamera>();
        // Higher than the player camera's 10, so switching this object on is enough to win the
        // brain, and switching it off gives the view back.
        focus->SetPriority(20);
        focusObject.SetActive(false);  // as the scene places it
        GameObject& spot = engine.CreateObject("Spot");
        auto& focusView = spot.AddComponent<UnlockerCameraFocusView>();
        focusView.SetVirtualCamera(Handle<VirtualCamera>(focus));
        auto& unfocusView = spot.AddComponent<UnlockerCameraUnfocusView>();
        unfocusView.SetVirtualCamera(Handle<VirtualCamera>(focus));
        // The presenters are created from the container, so it is built first.
        container->Build();
        focusPresenter = focusView.CreatePresenter(*container);
        unfocusPresenter = unfocusView.CreatePresenter(*container);
        // Lets the brain settle on the player's camera, so the opening has a view to blend from.
        engine.Step(Dt);
    }
    void TearDown() override { container->Dispose(); }

    // The task is polled, not waited on, because nothing but these steps moves time. One that
    // never completes returns 200, far outside the expected 16.
    int FramesUntil(Task<>& task) {
        int n = 0;
        while (!task.IsCompleted() && n < 200) {
            engine.Step(Dt);
            ++n;
        }
        return n;
    }

    Engine engine;
    CameraBrain* brain = nullptr;
    VirtualCamera* focus = nullptr;
    std::shared_ptr<Container> container = Container::CreateRoot();
    std::shared_ptr<IUnlockerStatePresenter> focusPresenter;
    std::shared_ptr<IUnlockerStatePresenter> unfocusPresenter;
};

TEST_F(UnlockerCameraViewsTest, TheOpeningFliesToTheFocusCameraAndBackWaitingForEachBlend) {
    focusPresenter->Init(UnlockerState::Locking);
    unfocusPresenter->Init(UnlockerState::Locking);
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf()) << "off until the opening";
    // A change to Locking has nothing to wait for: its task is already complete and the camera
    // stays off.
    auto locking = focusPresenter->ChangeStateAsync(UnlockerState::Locking, {});
    EXPECT_TRUE(locking.IsCompletedSuccessfully());
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());

    auto there = focusPresenter->ChangeStateAsync(UnlockerState::NotLocking, {});
    EXPECT_TRUE(focus->GetGameObject().ActiveSelf());
    EXPECT_FALSE(there.IsCompleted()) << "the brain blends to the spot";
    EXPECT_NEAR(FramesUntil(there), 16, 2) << "half a second of blend";
    EXPECT_EQ(brain->ActiveVirtualCamera(), focus);

    // The camera goes off within the call itself; what the task waits for is the blend back to the
    // player's camera.
    auto back = unfocusPresenter->ChangeStateAsync(UnlockerState::NotLocking, {});
    EXPECT_FALSE(focus->GetGameObject().ActiveSelf());
    EXPECT_NEAR(FramesUntil(back), 16, 2);
    EXPECT_NE(brain->ActiveVirtualCamera(), focus);
}

TEST_F(UnlockerCameraViewsTest, ACutCompletesWithinTheCall) {
    // Replaces the half-second blend from SetUp before the opening asks for one.
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f, {}});
    focusPresenter->Init(UnlockerState::Locking);
    // No engine step lies between this call and the checks, so the switch and the completion must
    // both happen inside it.
    auto there = focusPresenter->ChangeStateAsync(UnlockerState::NotLocking, {});
    EXPECT_TRUE(there.IsCompletedSuccessfully()) << "the forced update makes the cut at once";
    EXPECT_EQ(brain->ActiveVirtualCamera(), focus);
}

} // namespace
} // namespace Brackwell::Dockmere::Level
