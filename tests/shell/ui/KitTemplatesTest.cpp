// The joystick and tutorial-hand templates of this folder, read as the
// content loader reads templates and used as a player would use them. The
// UI widgets and the touch input take their fields here through test readers
// (Size, AnchorMin, AnchorMax, Pivot, AnchoredPosition; Color, Sprite,
// RaycastTarget; _draggingPlane, _dragLocalPointsForFullInput) until they
// register with the scene files themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerDevice.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/input/TouchMotionInput.hpp"
#include "shell/input/TouchMotionJoystick.hpp"
#include "shell/ui/MoveHand.hpp"

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Input::TouchMotionInput;
using Brackwell::Dockmere::Input::TouchMotionJoystick;
using Brackwell::Dockmere::UI::MoveHand;

namespace {

// Places shipped templates under a canvas of fixed size and drives them through a simulated
// pointer. A test changes the pointer first and then calls Frame, as the event system and the
// input see the change only when the engine steps.
class KitTemplatesTest : public ::testing::Test {
protected:
    static constexpr float Width = 1080;
    static constexpr float Height = 1920;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // The shipped templates themselves.
        folder = std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content" / "templates" / "ui";
        ASSERT_NO_THROW({
            templates.DeclareFolder(folder, folder);
            templates.ReadDeclared();
        });
        auto& events = engine.CreateKeptObject("EventSystem").AddComponent<EventSystem>();
        // The event system and the tests share this one device, so a Press made in a test is what
        // the widgets receive.
        events.SetPointer(pointer);
        canvas = &engine.CreateObject("Canvas").AddComponent<Canvas>();
        // The positions expected in the tests are worked out from this size, for example the
        // centre at (540, 960).
        canvas->SetScreenSize({Width, Height});
    }

    // The canvas is the parent because the templates' anchors are resolved against it; without
    // one, a full-screen area would have no screen to fill.
    GameObject& Place(const char* name) {
        TemplateRef ref = templates.Find(name);
        EXPECT_TRUE(ref) << name;
        return ref.Instantiate(&canvas->GetGameObject());
    }
    void Frame() { engine.Step(1.0 / 30); }

    std::filesystem::path folder;
    Engine engine;
    // A reference to the shared registry, not a copy: anything registered through it would stay
    // for later tests in the same process.
    ComponentRegistry& registry = ComponentRegistry::Builtin();
    TemplateLibrary templates{engine, registry};
    std::shared_ptr<PointerDevice> pointer = std::make_shared<PointerDevice>();
    Canvas* canvas = nullptr;
};

TEST_F(KitTemplatesTest, DraggingOnTheJoystickTemplateMovesTheKnobAndSteers) {
    GameObject& joystickObject = Place("Joystick");
    auto* input = joystickObject.GetComponent<TouchMotionInput>();
    auto* joystick = joystickObject.GetComponent<TouchMotionJoystick>();
    ASSERT_TRUE(input && joystick);
    // The pointer and the dragging plane are set before the checks and the first frame, so the
    // input never runs without them.
    input->SetPointerDevice(pointer); // the container's pointer in a game
    input->SetDraggingPlane(Handle<RectTransform>(joystickObject.GetComponent<RectTransform>()));
    EXPECT_NO_THROW(joystick->Validate());
    EXPECT_NO_THROW(input->Validate());
    Frame();
    GameObject* root = joystickObject.Children().front();
    ASSERT_EQ(root->Name(), "Root");
    EXPECT_FALSE(root->ActiveSelf()) << "hidden until touched";
    EXPECT_FLOAT_EQ(joystick->Multiplier(), 150 - 60);

    const Vector2 press{300, 500};
    pointer->Press(press);
    Frame();
    EXPECT_TRUE(root->ActiveSelf()) << "a press anywhere on the screen shows the joystick";
    // The press is measured from the screen centre: (300, 500) - (540, 960) = (-240, -460).
    EXPECT_EQ(root->GetComponent<RectTransform>()->AnchoredPosition(), (press - Vector2{Width / 2, Height / 2}));
    pointer->Move(press + Vector2{50, 0});
    Frame();
    // The knob is found by position, as the first child of Root's first child, so reordering the
    // children in the template breaks this lookup.
    auto* stick = root->Children().front()->Children().front()->GetComponent<RectTransform>();
    // The multiplier is 150 - 60 = 90 and the 50-unit drag gives an input of 0.5, so the knob
    // moves 0.5 * 90 = 45.
    EXPECT_EQ(stick->AnchoredPosition(), (Vector2{45, 0})) << "half the full drag moves the knob half its reach";
    EXPECT_EQ(input->InputValue(), (Vector2{0.5f, 0}));

    pointer->Release();
    // Ten frames at 30 per second allow a third of a second for the fade.
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_FALSE(root->ActiveSelf()) << "faded out and hidden after the release";
}

// Reads the raw file because the drag test sets the dragging plane in code and would pass even
// with a wrong one in the template. The components are picked by index, so their order in the file
// matters here.
TEST_F(KitTemplatesTest, TheJoystickDragsOnItsOwnFullScreenArea) {
    std::ifstream file(folder / "Joystick.json");
    const auto document = nlohmann::json::parse(file);
    const auto& input = document.at("components").at(2);
    ASSERT_EQ(input.at("type"), "TouchMotionInput");
    EXPECT_EQ(input.at("fields").at("_draggingPlane").at("ref"), "Joystick");
    EXPECT_EQ(document.at("components").at(0).at("fields").at("AnchorMax"), nlohmann::json::array({1, 1}));
}

TEST_F(KitTemplatesTest, TheMoveHandTemplateReportsAPressAnywhereOnTheScreen) {
    GameObject& handObject = Place("MoveHand");
    auto* hand = handObject.GetComponent<MoveHand>();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->OverlayButton(), nullptr);
    int presses = 0;
    Disposable watch = hand->OnPointerDownAsObservable().Subscribe([&](const Unit&) { ++presses; });
    Frame();
    // A point 10 units from two edges, (1070, 10), is reached only if the overlay really stretches
    // into the corners.
    pointer->Press({Width - 10, 10});
    Frame();
    EXPECT_EQ(presses, 1);
}

} // namespace
