/*
 * Checks how a presenter asks a video service once a frame whether a video is available and passes
 * the answer to a view as its loading state. The first tests pair a switchable service with a
 * recording view and count the calls. Later ones use the real view, which swaps two root objects
 * and spins the loading one with a tween, and a button that shares that look. Nothing is refreshed
 * between frames, so a change of the service reaches the view with the next Frame. The presenter's
 * refresh ends when it is disposed or destroyed, or when its view is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/shell/ui/UiKitFixture.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "foundation/ads/StubRewardedVideoService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/tween/Tweens.hpp"
#include "shell/ui/RewardedVideoButton.hpp"
#include "shell/ui/RewardedVideoLoadingPresenter.hpp"
#include "shell/ui/RewardedVideoLoadingView.hpp"

using namespace Brackwell::Dockmere::Ui;
using namespace Brackwell::Dockmere::Ui::Testing;
using Brackwell::Utils::Ads::RewardedVideoStartResult;
using Brackwell::Utils::Ads::StubRewardedVideoService;

namespace {

// Availability is a plain field that starts as false, so a presenter begins in the loading state.
// Setting it raises no signal, which means that a change can be noticed only by asking again.
class SwitchableVideoService : public StubRewardedVideoService {
public:
    SwitchableVideoService() : StubRewardedVideoService(RewardedVideoStartResult::Success) {}
    bool IsAvailable() const override { return Available; }
    bool Available = false;
};

// Keeps every value it is given in order, repeats included, so a test can tell a refresh on each
// frame from one on change. It is a scene component because the presenter refuses views that are
// not.
class RecordingView : public Brackwell::Platform::ComponentBase<RecordingView>, public IRewardedVideoLoadingView {
public:
    void SetRewardedVideoLoading(bool isLoading) override { Calls.push_back(isLoading); }
    std::vector<bool> Calls;
};

class RewardedVideoLoadingTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        auto& holder = Object("VideoButton");
        loading = &Object("Spinner", &holder);
        notLoading = &Object("Label", &holder);
        view = &holder.AddComponent<RewardedVideoLoadingView>();
        // The loading root comes first and the other second; swapped, the view would show the
        // spinner when a video is ready.
        view->SetRoots(Handle<GameObject>(loading), Handle<GameObject>(notLoading));
        recorder = &Object("Recorder").AddComponent<RecordingView>();
    }

    // Gives the angle within a turn, not the number of turns made: after one turn and a quarter it
    // reads 90 again.
    float SpinDegrees() const { return Math::EulerAngles(loading->GetTransform().LocalRotation()).z; }

    std::shared_ptr<SwitchableVideoService> service = std::make_shared<SwitchableVideoService>();
    RecordingView* recorder = nullptr;
    GameObject* loading = nullptr;
    GameObject* notLoading = nullptr;
    RewardedVideoLoadingView* view = nullptr;
};

TEST_F(RewardedVideoLoadingTest, ThePresenterFollowsAvailabilityEveryFrameUntilDisposed) {
    Disposable presenter = RewardedVideoLoadingPresenter::CreateAndRun(*recorder, service);
    EXPECT_TRUE(recorder->Calls.empty()) << "the first refresh comes with the frame";
    Frame();
    EXPECT_EQ(recorder->Calls, (std::vector<bool>{true})) << "no video: loading";
    // The flip alone must cause no call, so the count is checked before the next frame runs.
    service->Available = true;
    EXPECT_EQ(recorder->Calls.size(), 1u);
    Frame();
    EXPECT_EQ(recorder->Calls, (std::vector<bool>{true, false})) << "the next frame shows the change";
    Frame();
    EXPECT_EQ(recorder->Calls, (std::vector<bool>{true, false, false})) << "told every frame, not only on change";

    presenter.Dispose();
    // The service is flipped back so that a surviving refresh would add a further entry; the count
    // has to stay at three.
    service->Available = false;
    Frames(3);
    EXPECT_EQ(recorder->Calls.size(), 3u) << "disposed: the view keeps its last look";
    EXPECT_NO_THROW(presenter.Dispose());
}

// Run does nothing while the presenter is running, and Dispose may be repeated. The count shows
// it: two Runs in a row give one call for the frame, and the Run after the disposals gives the
// second.
TEST_F(RewardedVideoLoadingTest, APresenterRunsOnceAndStopsWhenDestroyed) {
    {
        RewardedVideoLoadingPresenter presenter(*recorder, service);
        presenter.Run();
        presenter.Run();
        Frame();
        EXPECT_EQ(recorder->Calls.size(), 1u) << "a second Run does not subscribe twice";
        presenter.Dispose();
        presenter.Dispose();
        EXPECT_FALSE(presenter.IsRunning());
        // The presenter is left running at the end of the block, so its destructor has a live
        // subscription to end.
        presenter.Run();
        Frame();
        EXPECT_EQ(recorder->Calls.size(), 2u) << "it may run again after a dispose";
    }
    Frames(2);
    EXPECT_EQ(recorder->Calls.size(), 2u) << "destroying the presenter stops it";
    EXPECT_THROW(RewardedVideoLoadingPresenter(*recorder, nullptr), ArgumentNull);
}

TEST_F(RewardedVideoLoadingTest, AViewThatIsNotALiveSceneComponentIsRefusedWhenBound) {
    // Implements the interface without being a component, so it has no scene object whose end
    // could be noticed.
    struct PlainView : IRewardedVideoLoadingView {
        void SetRewardedVideoLoading(bool) override { ++Calls; }
        int Calls = 0;
    } plain;
    EXPECT_THROW(RewardedVideoLoadingPresenter(plain, service), ArgumentOutOfRange)
        << "nothing could tell the presenter when a plain object is gone";
    // The factory path must refuse the view too, and since no presenter came to run, the frame
    // below reaches nobody.
    EXPECT_THROW(RewardedVideoLoadingPresenter::CreateAndRun(plain, service), ArgumentOutOfRange);
    Frame();
    EXPECT_EQ(plain.Calls, 0);
}

TEST_F(RewardedVideoLoadingTest, TheViewShowsOneRootAndSpinsTheLoadingOneWithoutRestartingIt) {
    Disposable presenter = RewardedVideoLoadingPresenter::CreateAndRun(*view, service);
    Frame();
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_FALSE(notLoading->ActiveSelf());
    // At one turn a second and 32 frames a second, a frame turns the spinner by 360 / 32 = 11.25
    // degrees, and eight frames make 90. Had each refresh restarted the tween, the angle would
    // never get past the first step.
    EXPECT_NEAR(SpinDegrees(), 360.0f / 32, 1e-3f) << "the spin starts turning in the frame it is started";
    Frames(7); // a quarter turn at one turn a second
    EXPECT_NEAR(SpinDegrees(), 90.0f, 1e-3f) << "refreshed every frame, the spin was never restarted";
    Frames(32);
    EXPECT_NEAR(SpinDegrees(), 90.0f, 1e-3f) << "a whole turn later it is back at a quarter turn";
    EXPECT_TRUE(Tweens::IsTweening(&loading->GetTransform()));

    // The spin stands at a quarter turn here. Stopping the tween alone would leave the spinner
    // tilted, so its rotation has to be reset as well.
    service->Available = true;
    Frame();
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_TRUE(notLoading->ActiveSelf());
    EXPECT_FALSE(Tweens::IsTweening(&loading->GetTransform()));
    EXPECT_EQ(loading->GetTransform().LocalRotation(), Math::Identity) << "the spinner is set upright";
}

TEST_F(RewardedVideoLoadingTest, ADestroyedViewEndsTheRefreshAndItsSpin) {
    RewardedVideoLoadingPresenter presenter(*view, service);
    presenter.Run();
    Frame();
    ASSERT_TRUE(Tweens::IsTweening(&loading->GetTransform()));
    // The spinner is a child of the destroyed object, so the tween's target goes with the view.
    // The presenter is not disposed here and has to stop by itself.
    engine.Destroy(view->GetGameObject());
    Frames(3);
    EXPECT_FALSE(presenter.IsRunning()) << "nothing is left to refresh";
    EXPECT_EQ(engine.System<TweenRunner>().ActiveCount(), 0u) << "the spin died with its object";
}

TEST_F(RewardedVideoLoadingTest, TheButtonSharesTheLoadingLookAndForwardsClicks) {
    auto& holder = Object("Offer");
    // The holder stays inactive until the roots and the Button field are set, so the component is
    // fully wired before its object becomes active.
    holder.SetActive(false);
    auto& spinner = Object("Spinner", &holder);
    auto& label = Object("Label", &holder);
    auto& button = holder.AddComponent<Button>();
    auto& offer = holder.AddComponent<RewardedVideoButton>();
    offer.SetRoots(Handle<GameObject>(spinner), Handle<GameObject>(label));
    SetField(offer, "Button", Handle<Button>(button));
    holder.SetActive(true);

    IRewardedVideoLoadingView& asView = offer;
    // No presenter or service is involved: the button takes the loading state through the same
    // interface as the plain view.
    asView.SetRewardedVideoLoading(true);
    EXPECT_TRUE(spinner.ActiveSelf());
    EXPECT_FALSE(label.ActiveSelf());

    int clicks = 0;
    Disposable watch = offer.OnClickAsObservable().Subscribe([&](const Unit&) { ++clicks; });
    // The click comes while the loading look is on and is still forwarded; the look itself does
    // not block clicks.
    button.Click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
