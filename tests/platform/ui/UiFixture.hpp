// Test helpers for UI: an engine with one loaded scene, a screen-covering
// canvas, widgets placed by size and position, a component that journals
// every pointer event it receives and an orthographic test camera.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/IEventCamera.hpp"
#include "platform/ui/IPointerClickHandler.hpp"
#include "platform/ui/IPointerDownHandler.hpp"
#include "platform/ui/IPointerEnterHandler.hpp"
#include "platform/ui/IPointerExitHandler.hpp"
#include "platform/ui/IPointerUpHandler.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerDevice.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Brackwell::Platform::Testing {

using Journal = std::vector<std::string>;

// Handles all five pointer events, so while enabled it is a candidate for each kind on its object
// and for children without a handler. Recorders in a test share one journal, which makes the order
// of events across objects visible.
class PointerRecorder : public ComponentBase<PointerRecorder>,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerClickHandler {
public:
    // Keeps a plain pointer, so the journal must outlive the component.
    PointerRecorder(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}

    void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
    void OnPointerEnter(const PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Note("Exit", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }

    // Overwritten by each event of whatever kind. Null means either that nothing has arrived or
    // that the last event had no camera; the journal tells which.
    const IEventCamera* LastCamera = nullptr;
    Vector2 LastPosition{0.0f, 0.0f};
    bool ThrowOnUp = false;

private:
    // Records everything before it may throw, so a failing handler still leaves its entry. The
    // exception passes out through OnPointerUp to the caller.
    void Note(const char* kind, const PointerEventData& e) {
        _journal->push_back(_label + "." + kind);
        LastCamera = e.EventCamera;
        LastPosition = e.Position;
        if (ThrowOnUp && std::string(kind) == "Up") throw InvalidOperation("handler failed");
    }
    Journal* _journal;
    std::string _label;
};

// Looks along +Z from z = -10; screen pixels map one to one onto world x, y.
class OrthoCamera : public ComponentBase<OrthoCamera>, public IEventCamera {
public:
    // The origin depends on the pixel alone; the transform of the object holding the camera plays
    // no part, so tests need not place it.
    CameraRay ScreenPointToRay(const Vector2& p) const override { return {{p.x, p.y, -10.0f}, Direction}; }
    // Open to change, so that a test can turn the view away from a canvas or parallel to it.
    Vector3 Direction{0.0f, 0.0f, 1.0f};
};

class UiTest : public ::testing::Test {
protected:
    static constexpr float ScreenWidth = 1000;
    static constexpr float ScreenHeight = 2000;

    // The scene's builder is empty, so a test starts with this one canvas. A failed ASSERT returns
    // from this function with canvas still null.
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        canvas = &MakeCanvas("Canvas", CanvasRenderMode::Overlay);
    }

    Canvas& MakeCanvas(const std::string& name, CanvasRenderMode mode, int sortOrder = 0) {
        auto& c = engine.CreateObject(name).AddComponent<Canvas>();
        c.SetRenderMode(mode);
        c.SetSortOrder(sortOrder);
        // Each canvas gets the same size, which keeps AtCentre valid for all of them.
        c.SetScreenSize({ScreenWidth, ScreenHeight});
        return c;
    }

    // A point-anchored rect at the parent's centre, offset by position.
    RectTransform& Rect(const std::string& name, GameObject& parent, Vector2 size, Vector2 position = {0, 0}) {
        // Creation order matters: a rect made later under the same parent is a later sibling and
        // is drawn above. Anchors and pivot stay at their defaults, which the centred placement
        // relies on.
        auto& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSize(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    RectTransform& Rect(const std::string& name, Vector2 size, Vector2 position = {0, 0}) {
        return Rect(name, canvas->GetGameObject(), size, position);
    }
    // A rect with an image that takes pointers.
    GameObject& Widget(const std::string& name, GameObject& parent, Vector2 size, Vector2 position = {0, 0}) {
        auto& rect = Rect(name, parent, size, position);
        // The image is what a hit test finds; a plain Rect with no graphic takes no pointer.
        rect.GetGameObject().AddComponent<Image>();
        return rect.GetGameObject();
    }
    GameObject& Widget(const std::string& name, Vector2 size, Vector2 position = {0, 0}) {
        return Widget(name, canvas->GetGameObject(), size, position);
    }
    PointerRecorder& Record(GameObject& object, const std::string& label) {
        return object.AddComponent<PointerRecorder>(&journal, label);
    }

    // Screen point of a position relative to the screen centre.
    static Vector2 AtCentre(Vector2 offset = {0, 0}) { return Vector2{ScreenWidth / 2, ScreenHeight / 2} + offset; }

    // Pointer changes made by a test reach handlers only in a step, so call this after each change
    // whose events should be separate.
    void Frame() { engine.Step(1.0 / 30); }

    // Declared before the engine and therefore destroyed after it, since recorders owned by the
    // engine point to it.
    Journal journal;
    Engine engine;
    // Borrowed from the engine, and valid once SetUp has run.
    Canvas* canvas = nullptr;
};

} // namespace Brackwell::Platform::Testing
