// The launch pad's presenter over a small scene: a character on the pad fills
// it at the configured rate, an empty pad drains in 0.3 s and a character
// stepping back on resumes from where the fill stood; the click signal comes
// every frame while full, and hiding the pad empties it.
#include <memory>

#include <gtest/gtest.h>

#include "level/departures/DepartureButton.hpp"
#include "level/departures/DepartureButtonPresenter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/Image.hpp"
#include "shell/ui/ShowHideRoot.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Gameplay::Characters::CharacterIdsProvider;
using Brackwell::Dockmere::Gameplay::Triggers::CharacterTrigger;

// With the fill rate of 0.5 used below, a frame adds 1/60 to the fill, so 60 frames fill an empty
// pad.
constexpr double Dt = 1.0 / 30;

// The tests play the character by calling the trigger's enter and exit themselves, then step
// frames and read the fill and the number of clicks.
class DepartureButtonPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& pad = engine.CreateObject("Pad");
        zone = &pad.AddComponent<CharacterTrigger>();
        fill = &engine.CreateObject("Fill").AddComponent<Image>();
        auto& root = pad.AddComponent<Brackwell::Dockmere::Ui::ShowHideRoot>();
        root.SetRoots(Handle<GameObject>(pad), Handle<GameObject>(pad));
        // Starts hidden without animation, so each test decides when the pad appears.
        root.SetShowing(false, false);
        button = &engine.CreateObject("Button").AddComponent<DepartureButton>();
        SetField(*button, "ButtonFill", Handle<Image>(fill));
        SetField(*button, "CharacterTrigger", Handle<CharacterTrigger>(zone));
        SetField(*button, "ShowHideRoot", Handle<Brackwell::Dockmere::Ui::ShowHideRoot>(root));
        // A fill rate of 0.5 a second: two seconds to launch.
        presenter = std::make_shared<DepartureButtonPresenter>(Handle<DepartureButton>(button), 0.5f, nullptr);
        presenter->Run();
        GameObject& character = engine.CreateObject("Character");
        character.AddComponent<CharacterIdsProvider>();
        // Sits on the same object as CharacterIdsProvider and is handed straight to the trigger,
        // so the character needs no position on the pad.
        collider = &character.AddComponent<BoxCollider>();
        clicking = presenter->OnClickAsObservable().Subscribe([this](const Unit&) { ++clicks; });
    }
    void TearDown() override {
        // The handler counts into this fixture, so it is cut off before the presenter goes.
        clicking.Dispose();
        presenter->Dispose();
    }
    float Fill() const { return presenter->FillAmountProp().Value(); }
    void Enter() { zone->OnTriggerEnter(*collider); }
    void Exit() { zone->OnTriggerExit(*collider); }

    // Declared first, so the presenter and the subscription are destroyed before the engine that
    // owns the scene objects.
    Engine engine;
    CharacterTrigger* zone = nullptr;
    Image* fill = nullptr;
    DepartureButton* button = nullptr;
    BoxCollider* collider = nullptr;
    std::shared_ptr<DepartureButtonPresenter> presenter;
    Disposable clicking;
    int clicks = 0;
};

TEST_F(DepartureButtonPresenterTest, FillsAtItsRateDrainsWhenLeftAndResumesWhereItStood) {
    Enter();
    engine.RunFrames(15, Dt);
    EXPECT_EQ(Fill(), 0.0f) << "a hidden pad does not fill";
    // The character entered while the pad was hidden and does not enter again: showing the pad is
    // enough to start the fill.
    presenter->SetShowing(true, false);
    engine.RunFrames(30, Dt);
    EXPECT_NEAR(Fill(), 0.5f, 0.04f) << "half full after one second";
    EXPECT_FLOAT_EQ(fill->FillAmount(), Fill()) << "the image shows the fill";

    Exit();
    // Four frames are 0.13 s of a drain that may take 0.3 s, so the fill is caught on its way
    // down.
    engine.RunFrames(4, Dt);
    const float draining = Fill();
    EXPECT_GT(draining, 0.0f);
    EXPECT_LT(draining, 0.45f);
    Enter();
    engine.RunFrames(1, Dt);
    EXPECT_GE(Fill(), draining) << "stepping back on resumes from the drained fill, without a jump";
    // One frame adds about 0.017, so a limit of 0.05 leaves no room for a jump back to the earlier
    // 0.5.
    EXPECT_LT(Fill(), draining + 0.05f);

    Exit();
    // 12 frames are 0.4 s, longer than the drain, and the fill must stop at exactly 0.
    engine.RunFrames(12, Dt);
    EXPECT_EQ(Fill(), 0.0f) << "drained within 0.3 s";
    EXPECT_EQ(clicks, 0);
}

TEST_F(DepartureButtonPresenterTest, AFullPadSignalsEveryFrameUntilItIsHiddenWhichEmptiesIt) {
    presenter->SetShowing(true, false);
    Enter();
    // 59 frames give 59/60, about 0.98, so the pad is one frame short of full and must not have
    // signalled yet.
    engine.RunFrames(59, Dt);
    EXPECT_LT(Fill(), 1.0f);
    EXPECT_EQ(clicks, 0);
    // Goes two frames past the 60 needed, because rounding can shift the frame on which the pad
    // fills. For the same reason the check on clicks asks for at least one.
    engine.RunFrames(3, Dt);
    EXPECT_EQ(Fill(), 1.0f) << "full after two seconds, never past 1";
    EXPECT_GE(clicks, 1);
    const int whileFull = clicks;
    engine.RunFrames(3, Dt);
    EXPECT_EQ(clicks, whileFull + 3) << "one signal a frame while full";

    presenter->SetShowing(false, false);
    // Read before a frame is stepped: hiding empties the pad at once and does not run the drain.
    EXPECT_EQ(Fill(), 0.0f);
    // The character has not left the pad, so it is the hidden state alone that keeps the fill at 0
    // here.
    engine.RunFrames(5, Dt);
    EXPECT_EQ(clicks, whileFull + 3) << "a hidden pad signals nothing";
    EXPECT_EQ(Fill(), 0.0f) << "and does not fill under the character";
}

} // namespace
