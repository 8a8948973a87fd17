/*
 * Scripts a pointer device, steps the engine and checks what an event system makes of it, from the
 * hit test to the calls on handlers. Tests that follow events set the pointer's state, run a frame
 * to have it dispatched and compare the shared journal with an exact sequence, so a missing, extra
 * or misplaced event fails alike. Tests about hits alone call Raycast directly and need no frame.
 * A raycaster with a preset answer plays the world, which lets the order between overlays,
 * world-space canvases and world objects be checked without real geometry.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class EventSystemTest : public UiTest {
protected:
    // The base set-up comes first because it loads the scene and makes the default canvas. The
    // pointer already exists by then through its member initializer, so it can be handed over
    // here; tests steer it through the same shared object.
    void SetUp() override {
        UiTest::SetUp();
        auto& object = engine.CreateKeptObject("EventSystem");
        events = &object.AddComponent<EventSystem>();
        events->SetPointer(pointer);
    }

    // Gives "none" both when nothing is hit and when a hit's target handle is empty, so a test
    // that must tell these apart has to look at Raycast's own result.
    std::string HitName(Vector2 screenPoint) const {
        auto hit = events->Raycast(screenPoint);
        return hit && hit->Target ? hit->Target->Name() : "none";
    }

    std::shared_ptr<PointerDevice> pointer = std::make_shared<PointerDevice>();
    EventSystem* events = nullptr;
};

// Notes, in its early update, the journal lines present when it ran.
class EarlyReader : public ComponentBase<EarlyReader> {
public:
    explicit EarlyReader(Journal* journal) : _journal(journal) {}
    // Takes a copy, so events journalled later in the same frame cannot slip into Seen and hide a
    // wrong order.
    void EarlyUpdate() override { Seen = *_journal; }
    Journal Seen;

private:
    Journal* _journal;
};

// Ignores the point it is given and answers with whatever Hit holds. A test can therefore change
// what lies under a resting pointer by changing Hit, and can tell from Asked whether a lookup took
// place at all.
class FixedRaycaster : public IPointerRaycaster {
public:
    std::optional<PointerHit> Raycast(const Vector2&) override {
        ++Asked;
        return Hit;
    }
    int Asked = 0;
    IEventCamera* Camera() override { return WorldCamera; }
    std::optional<PointerHit> Hit;
    IEventCamera* WorldCamera = nullptr;
};

} // namespace

// Front spans x 400 to 600 and Back 300 to 700 around the centre (500, 1000). The four objects
// made after them also cover the centre and, as later siblings, would win there if they took
// pointers; each is ruled out for a different reason.
TEST_F(EventSystemTest, TheTopmostRaycastTargetIsHit) {
    Widget("Back", {400, 400});
    Widget("Front", {200, 200}); // a later sibling: drawn above Back
    auto& label = Rect("Label", {300, 300});
    label.GetGameObject().AddComponent<Text>(); // texts take no pointers
    auto& ghost = Widget("Ghost", {300, 300});
    ghost.GetComponent<Image>()->SetRaycastTarget(false);
    auto& shielded = Widget("Shielded", {300, 300});
    shielded.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    auto& hidden = Widget("Hidden", {300, 300});
    hidden.SetActive(false);

    EXPECT_EQ(HitName(AtCentre()), "Front");
    // x = 650 lies past Front's edge at 600 but within Back's at 700; the next probe, x = 800, is
    // past both.
    EXPECT_EQ(HitName(AtCentre({150, 0})), "Back") << "outside Front, inside Back";
    EXPECT_EQ(HitName(AtCentre({300, 0})), "none");

    // A higher sort order draws above; overlay canvases above world ones.
    auto& popup = MakeCanvas("Popup", CanvasRenderMode::Overlay, 5);
    Widget("Dialog", popup.GetGameObject(), {100, 100});
    EXPECT_EQ(HitName(AtCentre()), "Dialog");
    auto& world = MakeCanvas("World", CanvasRenderMode::WorldSpace, 100);
    world.SetWorldCamera(Handle<IEventCamera>(engine.CreateObject("Camera").AddComponent<OrthoCamera>()));
    // The test camera maps pixels straight onto world x and y, so this puts the canvas centre
    // exactly under the screen centre, ten units in front of the camera.
    world.GetGameObject().GetTransform().SetLocalPosition({AtCentre().x, AtCentre().y, 0});
    Widget("Sign", world.GetGameObject(), {100, 100});
    EXPECT_EQ(HitName(AtCentre()), "Dialog") << "overlay canvases take pointers before world-space ones";
    // Both overlays have to go before the world-space canvas can be reached, even though its sort
    // order of 100 is far above theirs.
    popup.GetGameObject().SetActive(false);
    canvas->GetGameObject().SetActive(false);
    auto hit = events->Raycast(AtCentre());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Target->Name(), "Sign");
    EXPECT_NE(hit->Camera.Get(), nullptr) << "a world-space hit carries the canvas camera";
}

TEST_F(EventSystemTest, PressAndReleaseOverAnElementClicksIt) {
    auto& button = Widget("Button", {200, 200});
    Record(button, "button");
    // Has no recorder and no handler above it, so pressing it journals nothing and the third case
    // starts with the button's Enter.
    Widget("Elsewhere", {100, 100}, {300, 0});

    struct Case {
        const char* Name;
        Vector2 PressAt, ReleaseAt;
        Journal Expected;
    };
    const Case cases[] = {
        {"press and release over it", AtCentre(), AtCentre({50, 0}),
         {"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"}},
        {"drag off before release", AtCentre(), AtCentre({300, 0}),
         {"button.Enter", "button.Down", "button.Exit", "button.Up"}},
        {"press elsewhere, release over it", AtCentre({300, 0}), AtCentre(), {"button.Enter", "button.Exit"}},
    };
    // Each step gets a frame of its own. In the first case the press brings Enter and Down
    // together, the move to x = 550 stays inside the button and adds nothing, the release gives Up
    // and Click, and the final move off screen gives Exit. In the second, Exit already comes with
    // the move to x = 800, so the release gives Up without Click.
    for (const auto& c : cases) {
        journal.clear();
        pointer->Press(c.PressAt);
        Frame();
        pointer->Move(c.ReleaseAt);
        Frame();
        pointer->Release();
        Frame();
        pointer->Move({-1, -1}); // off every element, to leave the next case clean
        Frame();
        EXPECT_EQ(journal, c.Expected) << c.Name;
    }
}

// Left and Right lie inside Area. With Left's recorder disabled, both children resolve to Area's
// recorder, which is why crossing from one to the other looks like staying put.
TEST_F(EventSystemTest, EventsGoToTheNearestLiveHandlerUpTheTree) {
    auto& area = Widget("Area", {400, 400});
    auto& areaRecorder = Record(area, "area");
    auto& left = Widget("Left", area, {100, 100}, {-100, 0});
    Widget("Right", area, {100, 100}, {100, 0});
    auto& leftRecorder = Record(left, "left");
    leftRecorder.SetEnabled(false);

    pointer->Move(AtCentre({-100, 0}));
    Frame();
    pointer->Move(AtCentre({100, 0}));
    Frame();
    EXPECT_EQ(journal, (Journal{"area.Enter"})) << "moving between two children of one handler neither exits nor enters it";

    journal.clear();
    // The pointer still rests over Right here. Pressing over Left then makes left the nearest
    // handler, yet the expected journal holds no area.Exit: moving down to a handler inside area
    // does not count as leaving area.
    leftRecorder.SetEnabled(true);
    pointer->Press(AtCentre({-100, 0}));
    Frame();
    EXPECT_EQ(journal, (Journal{"left.Enter", "left.Down"})) << "the nearest enabled handler takes the event";
    // The earlier area.Enter stored its event's camera, so this checks that an event from an
    // overlay canvas carries none.
    EXPECT_EQ(areaRecorder.LastCamera, nullptr);
    EXPECT_EQ(leftRecorder.LastPosition, AtCentre({-100, 0}));
}

TEST_F(EventSystemTest, UpGoesToThePressedElementEvenOnceThePointerLeftIt) {
    auto& pad = Widget("Pad", {200, 200});
    Record(pad, "pad");
    auto& other = Widget("Other", {100, 100}, {300, 0});
    Record(other, "other");
    pointer->Press(AtCentre());
    Frame();
    pointer->Move(AtCentre({300, 0}));
    Frame();
    // Drops the press and the crossing, so that only what the release itself causes is compared.
    journal.clear();
    pointer->Release();
    Frame();
    EXPECT_EQ(journal, (Journal{"pad.Up"})) << "neither other's up nor anyone's click";
}

// The recorder's journal alone would not show the order within a frame. The reader's snapshot
// does: had its early update run before dispatch, Seen would be empty.
TEST_F(EventSystemTest, DispatchRunsBeforeComponentEarlyUpdates) {
    Record(Widget("Pad", {200, 200}), "pad");
    auto& reader = engine.CreateObject("Reader").AddComponent<EarlyReader>(&journal);
    Frame(); // reader starts
    pointer->Press(AtCentre());
    Frame();
    EXPECT_EQ(reader.Seen, (Journal{"pad.Enter", "pad.Down"})) << "input code sees this frame's press";
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndDispatchGoesOn) {
    auto& pad = Widget("Pad", {200, 200});
    // The recorder journals the event before it throws, so pad.Up is still expected. The pad.Click
    // after it, sent in the same frame, is the proof that the exception did not end the dispatch.
    Record(pad, "pad").ThrowOnUp = true;
    LogCapture log;
    pointer->Press(AtCentre());
    Frame();
    pointer->Release();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PointerRecorder] InvalidOperation: handler failed"));
    EXPECT_EQ(journal, (Journal{"pad.Enter", "pad.Down", "pad.Up", "pad.Click"}));
}

TEST_F(EventSystemTest, AButtonClicksFromThePointerOnlyWhileInteractable) {
    auto& button = Widget("Buy", {200, 200}).AddComponent<Button>();
    int clicks = 0;
    auto subscription = button.OnClickAsObservable().Subscribe([&](const Unit&) { ++clicks; });
    // Press and release fall in separate frames, giving the button a full click sequence. The
    // second tap repeats it at the same place, so interactability is the one thing that differs.
    auto tap = [&] {
        pointer->Press(AtCentre());
        Frame();
        pointer->Release();
        Frame();
    };
    tap();
    button.SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
}

// The raycaster would offer the crate at every point, so the absence of crate events from the
// first press shows that the UI is asked first and its hit is final.
TEST_F(EventSystemTest, WithoutAUiHitTheWorldRaycasterIsAsked) {
    auto raycaster = std::make_shared<FixedRaycaster>();
    auto& crate = engine.CreateObject("Crate");
    auto& recorder = crate.AddComponent<PointerRecorder>(&journal, "crate");
    auto& camera = engine.CreateObject("GameCamera").AddComponent<OrthoCamera>();
    raycaster->Hit = PointerHit{Handle<GameObject>(crate), Handle<IEventCamera>(camera)};
    events->SetWorldRaycaster(raycaster);
    Record(Widget("Hud", {200, 200}), "hud");

    pointer->Press(AtCentre());
    Frame();
    // Release is called before Move, yet the journal has hud.Exit and crate.Enter ahead of hud.Up.
    // By the time the release is handled the pointer is over the crate, so the HUD gets its Up but
    // no Click.
    pointer->Release();
    pointer->Move(AtCentre({400, 0}));
    Frame();
    pointer->Press(AtCentre({400, 0}));
    Frame();
    // Within one frame the pointer moves first, then presses or releases.
    EXPECT_EQ(journal, (Journal{"hud.Enter", "hud.Down", "hud.Exit", "crate.Enter", "hud.Up", "crate.Down"}));
    EXPECT_EQ(recorder.LastCamera, &camera);
}

TEST_F(EventSystemTest, AHeldPointerFollowsWhatMovesUnderItAndAReleasedRestingOneIsNotLookedUnderAgain) {
    // Takes the UI out of play, leaving the preset world hit as the sole answer.
    canvas->GetGameObject().SetActive(false);
    auto raycaster = std::make_shared<FixedRaycaster>();
    events->SetWorldRaycaster(raycaster);
    auto& crate = engine.CreateObject("Crate");
    Record(crate, "crate");
    auto& barrel = engine.CreateObject("Barrel");
    Record(barrel, "barrel");
    // Swaps the preset hit without touching the pointer, so events that follow come from the
    // lookup being repeated and not from pointer movement. Null stands for empty space.
    auto under = [&](GameObject* object) {
        if (object) {
            raycaster->Hit = PointerHit{Handle<GameObject>(*object), {}};
        } else {
            raycaster->Hit.reset();
        }
    };

    // Held still while the things under it change: each change is an exit and an enter.
    under(&crate);
    pointer->Press(AtCentre());
    Frame();
    under(&barrel);
    Frame();
    under(nullptr);
    Frame();
    under(&crate);
    // The crate was pressed three frames ago and is back under the pointer in the frame of the
    // release, so it gets Enter, Up and also Click; the barrel in between does not cancel it.
    pointer->Release();
    Frame();
    EXPECT_EQ(journal, (Journal{"crate.Enter", "crate.Down", "crate.Exit", "barrel.Enter", "barrel.Exit",
                                "crate.Enter", "crate.Up", "crate.Click"}));

    // Released and resting: not looked under until it moves or is pressed.
    journal.clear();
    // Read after the frame that handled the release, which still did a lookup. An unchanged count
    // two frames later proves that none was made while resting.
    const int asked = raycaster->Asked;
    under(&barrel);
    Frame();
    Frame();
    EXPECT_EQ(raycaster->Asked, asked);
    EXPECT_TRUE(journal.empty());
    // The hover is the result of the last lookup, so it still names the crate although the barrel
    // now lies there.
    EXPECT_EQ(events->Hovered(), &crate);
    pointer->Move(AtCentre({1, 0}));
    Frame();
    EXPECT_EQ(journal, (Journal{"crate.Exit", "barrel.Enter"})) << "a move looks under the pointer again";
    journal.clear();
    under(&crate);
    // The position equals the current one, so it is the press and not a move that causes the new
    // lookup.
    pointer->Press(AtCentre({1, 0}));
    Frame();
    EXPECT_EQ(journal, (Journal{"barrel.Exit", "crate.Enter", "crate.Down"})) << "so does a press where it rests";
}

TEST_F(EventSystemTest, AWorldSpaceCanvasNamingNoCameraIsSeenThroughTheWorldRaycastersCamera) {
    canvas->GetGameObject().SetActive(false);
    auto& world = MakeCanvas("World", CanvasRenderMode::WorldSpace);
    world.GetGameObject().GetTransform().SetLocalPosition({AtCentre().x, AtCentre().y, 0});
    auto& sign = Widget("Sign", world.GetGameObject(), {100, 100});
    Record(sign, "sign");
    // The canvas is placed under the pointer, so the misses here and below are due to the lack of
    // a camera and not to its position. The stub's Hit stays empty throughout, so it cannot mask
    // them.
    EXPECT_EQ(HitName(AtCentre()), "none") << "no camera sees it";

    auto raycaster = std::make_shared<FixedRaycaster>();
    events->SetWorldRaycaster(raycaster);
    EXPECT_EQ(HitName(AtCentre()), "none") << "a world raycaster without a camera";
    auto& gameCamera = engine.CreateObject("GameCamera").AddComponent<OrthoCamera>();
    raycaster->WorldCamera = &gameCamera;
    auto hit = events->Raycast(AtCentre());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Target->Name(), "Sign");
    EXPECT_EQ(hit->Camera.Get(), &gameCamera);

    // A camera of its own wins: this one looks the other way and misses.
    auto& away = engine.CreateObject("Away").AddComponent<OrthoCamera>();
    // The ray starts at z = -10 and runs towards lower z, away from the canvas at z = 0. A miss
    // shows that there is no falling back to the world raycaster's camera once the canvas names
    // its own.
    away.Direction = {0.0f, 0.0f, -1.0f};
    world.SetWorldCamera(Handle<IEventCamera>(away));
    EXPECT_EQ(HitName(AtCentre()), "none");
    // Without this the canvas would keep the camera that misses, and the click sequence below
    // would find nothing.
    world.SetWorldCamera({});

    pointer->Press(AtCentre());
    Frame();
    pointer->Release();
    Frame();
    EXPECT_EQ(journal, (Journal{"sign.Enter", "sign.Down", "sign.Up", "sign.Click"}));
}

// Builds up the order from the back: an overlay below zero, then the world, then an overlay at
// zero. Each step adds a candidate at the same point that must beat the ones before it.
TEST_F(EventSystemTest, AScreenCanvasWithANegativeSortOrderLiesBehindTheWorld) {
    canvas->GetGameObject().SetActive(false);
    auto& input = MakeCanvas("Input", CanvasRenderMode::Overlay, -1);
    Widget("InputArea", input.GetGameObject(), {ScreenWidth, ScreenHeight});
    auto raycaster = std::make_shared<FixedRaycaster>();
    events->SetWorldRaycaster(raycaster);
    EXPECT_EQ(HitName(AtCentre()), "InputArea") << "nothing in the world: the input area takes it";

    auto& crate = engine.CreateObject("Crate");
    auto& gameCamera = engine.CreateObject("GameCamera").AddComponent<OrthoCamera>();
    raycaster->Hit = PointerHit{Handle<GameObject>(crate), Handle<IEventCamera>(gameCamera)};
    EXPECT_EQ(HitName(AtCentre()), "Crate") << "a tappable thing in the world comes before it";

    // The crate has to go, or a win for Sign could not be told from the world hit. The raycaster's
    // camera is set because this canvas names none of its own.
    raycaster->Hit.reset();
    raycaster->WorldCamera = &gameCamera;
    auto& world = MakeCanvas("World", CanvasRenderMode::WorldSpace, -5);
    world.GetGameObject().GetTransform().SetLocalPosition({AtCentre().x, AtCentre().y, 0});
    Widget("Sign", world.GetGameObject(), {100, 100});
    EXPECT_EQ(HitName(AtCentre()), "Sign") << "so does a world-space canvas, whatever its sort order";

    auto& hud = MakeCanvas("Hud", CanvasRenderMode::Overlay, 0);
    Widget("HudButton", hud.GetGameObject(), {100, 100});
    raycaster->Hit = PointerHit{Handle<GameObject>(crate), Handle<IEventCamera>(gameCamera)};
    EXPECT_EQ(HitName(AtCentre()), "HudButton") << "other overlays stay in front of everything";
    // x = 900 misses Sign and HudButton, which both end at 550. The crate is still on offer from
    // the raycaster, but RaycastUi leaves the world out and reaches the full-screen input area.
    auto ui = events->RaycastUi(AtCentre({400, 0}));
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->Target->Name(), "InputArea") << "the UI alone still finds the input area";
}

TEST_F(EventSystemTest, OnlyOneEventSystemDispatches) {
    // The capture has to exist before the second system is added, since the warning is looked for
    // among the lines logged from then on.
    LogCapture log;
    auto& second = engine.CreateObject("Second").AddComponent<EventSystem>();
    EXPECT_TRUE(events->IsDispatching());
    EXPECT_FALSE(second.IsDispatching());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Another event system"));

    events->SetEnabled(false);
    EXPECT_FALSE(events->IsDispatching());
    // Switching the second system off and on gives it a new enabling, at which it can take over.
    // The test does not claim that the role passes to it by itself when the first is disabled.
    second.SetEnabled(false);
    second.SetEnabled(true);
    EXPECT_TRUE(second.IsDispatching()) << "once the first is gone another may take over";
}

// Calls the static senders directly, with no pointer and no frame. Child has no handler, so the
// events climb to Pad. The search goes up and never down, so starting at the canvas misses Pad,
// returns false and journals nothing.
TEST_F(EventSystemTest, DirectSendsReachTheNearestHandler) {
    auto& pad = Widget("Pad", {200, 200});
    Record(pad, "pad");
    auto& child = Widget("Child", pad, {10, 10});
    PointerEventData data;
    EXPECT_TRUE(EventSystem::SendPointerDown(child, data));
    EXPECT_TRUE(EventSystem::SendPointerClick(child, data));
    EXPECT_FALSE(EventSystem::SendPointerUp(canvas->GetGameObject(), data)) << "no handler on the canvas or above it";
    EXPECT_EQ(journal, (Journal{"pad.Down", "pad.Click"}));
}
