// Test helpers for steering: a full-screen dragging plane that is also the
// touch area, a HUD button above part of it, the kept event system fed by a
// test pointer, and the registry over the touch input.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/FieldAssigner.hpp"
#include "tests/platform/ui/UiFixture.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/input/TouchMotionInput.hpp"

namespace Brackwell::Dockmere::Input::Testing {

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

class InputTest : public UiTest {
protected:
    static constexpr float DragForFull = 100;

    void SetUp() override {
        UiTest::SetUp();
        events = &engine.CreateKeptObject("EventSystem").AddComponent<EventSystem>();
        events->SetPointer(pointer);

        auto& area = Widget("Area", {0, 0});
        plane = area.GetComponent<RectTransform>();
        plane->SetAnchors({0, 0}, {1, 1});
        input = &area.AddComponent<TouchMotionInput>();
        input->SetPointerDevice(pointer);
        SetField(*input, "DraggingPlane", Handle<RectTransform>(plane));
        SetField(*input, "DragLocalPointsForFullInput", DragForFull);
        // A button in the bottom-left corner, above the area.
        auto& hud = Widget("Hud", {200, 200});
        hud.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
        hud.GetComponent<RectTransform>()->SetPivot({0, 0});

        registry = std::make_unique<MotionInputRegistry>(std::vector<Handle<IMotionInput>>{Handle<IMotionInput>(input)});
        Frame(); // every component starts
    }

    static bool IsZero(Vector2 v) { return v.x == 0 && v.y == 0; }

    std::shared_ptr<PointerDevice> pointer = std::make_shared<PointerDevice>();
    EventSystem* events = nullptr;
    RectTransform* plane = nullptr;
    TouchMotionInput* input = nullptr;
    std::unique_ptr<MotionInputRegistry> registry;
};

} // namespace Brackwell::Dockmere::Input::Testing
