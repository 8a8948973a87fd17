#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/UiFixture.hpp"
#include "platform/core/FrameSystemCatalog.hpp"
#include "platform/ui/UiRegistry.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// Two more overlay canvases of the fixture's sort order, each covered by one
// widget: which one takes the pointer depends only on hierarchy order, which
// the registry keeps up with between frames.
class UiRegistryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& object = engine.CreateKeptObject("EventSystem");
        events = &object.AddComponent<EventSystem>();
        Widget("Base", {ScreenWidth, ScreenHeight});
        first = &MakeCanvas("First", CanvasRenderMode::Overlay);
        Widget("FirstWidget", first->GetGameObject(), {ScreenWidth, ScreenHeight});
        second = &MakeCanvas("Second", CanvasRenderMode::Overlay);
        Widget("SecondWidget", second->GetGameObject(), {ScreenWidth, ScreenHeight});
    }

    std::string Top() {
        Frame();
        auto hit = events->Raycast(AtCentre());
        return hit && hit->Target ? hit->Target->Name() : "none";
    }

    // The names of the registry's canvases, in its order.
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (Canvas* c : UiRegistry::LiveCanvases(engine)) names.push_back(c->GetGameObject().Name());
        return names;
    }

    EventSystem* events = nullptr;
    Canvas* first = nullptr;
    Canvas* second = nullptr;
};

} // namespace

TEST_F(UiRegistryTest, TheTopCanvasFollowsHierarchyOrderThroughEveryKindOfChange) {
    ASSERT_NE(UiRegistry::Of(engine), nullptr) << "the built-in engine keeps the list";
    EXPECT_EQ(Top(), "SecondWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "First", "Second"}));

    // Enabling again keeps the hierarchy's order, not the order of enabling.
    first->SetEnabled(false);
    EXPECT_EQ(Top(), "SecondWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "Second"}));
    first->SetEnabled(true);
    EXPECT_EQ(Top(), "SecondWidget");
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Top(), "FirstWidget");
    second->GetGameObject().SetActive(true);
    EXPECT_EQ(Top(), "SecondWidget");

    // Moving First under an object that comes after Second puts it above.
    auto& holder = engine.CreateObject("Holder");
    first->GetGameObject().SetParent(&holder);
    EXPECT_EQ(Top(), "FirstWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "Second", "First"}));
    // Back to a root: the end of the scene's roots, still after Second.
    first->GetGameObject().SetParent(nullptr);
    EXPECT_EQ(Top(), "FirstWidget");
    // Under a canvas it is a nested canvas, hit only through its root canvas.
    first->GetGameObject().SetParent(&canvas->GetGameObject());
    EXPECT_EQ(Top(), "SecondWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "First", "Second"}));
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Top(), "FirstWidget") << "the nested canvas's widget is the last one drawn on the root canvas";
    second->GetGameObject().SetActive(true);

    // The kept bucket comes after the loaded scenes.
    first->GetGameObject().SetParent(nullptr);
    engine.Keep(first->GetGameObject());
    EXPECT_EQ(Top(), "FirstWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "Second", "First"}));

    // A destroyed canvas leaves at its destruction; one added later joins at
    // its place in the hierarchy.
    engine.Destroy(first->GetGameObject());
    EXPECT_EQ(Top(), "SecondWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "Second"}));
    auto& late = engine.CreateObject("Late", &canvas->GetGameObject());
    late.AddComponent<Canvas>().SetScreenSize({ScreenWidth, ScreenHeight});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "Late", "Second"}));
    engine.DestroyComponent(*second);
    EXPECT_EQ(Top(), "Base");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "Late"}));
}

TEST_F(UiRegistryTest, AnotherSceneOrdersItsCanvasesAfterTheFirstAndLeavesWithIt) {
    engine.RegisterScene("Popup", [](Scene& scene) {
        auto& c = scene.CreateObject("PopupCanvas").AddComponent<Canvas>();
        c.SetScreenSize({ScreenWidth, ScreenHeight});
        auto& w = scene.CreateObject("PopupWidget", &c.GetGameObject());
        w.AddComponent<RectTransform>().SetSize({ScreenWidth, ScreenHeight});
        w.AddComponent<Image>();
    });
    auto load = engine.LoadSceneAdditive("Popup");
    for (int i = 0; i < 10 && !load.IsDone(); ++i) Frame();
    ASSERT_TRUE(load.IsDone());
    EXPECT_EQ(Top(), "PopupWidget");
    // A canvas made later in the first scene is still below the second scene's.
    auto& third = MakeCanvas("Third", CanvasRenderMode::Overlay);
    Widget("ThirdWidget", third.GetGameObject(), {ScreenWidth, ScreenHeight});
    EXPECT_EQ(Top(), "PopupWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "First", "Second", "Third", "PopupCanvas"}));
    engine.UnloadScene(*engine.FindScene("Popup"));
    EXPECT_EQ(Top(), "ThirdWidget");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Canvas", "First", "Second", "Third"}));
}

TEST(UiRegistryWithoutSystem, AnEngineWithoutTheRegistryStillFindsItsCanvasesInOrder) {
    FrameSystemCatalog none;
    Engine engine(none);
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    ASSERT_EQ(UiRegistry::Of(engine), nullptr);
    auto& a = engine.CreateObject("A").AddComponent<Canvas>();
    auto& b = engine.CreateObject("B").AddComponent<Canvas>();
    engine.CreateObject("C").AddComponent<Canvas>().SetEnabled(false);
    a.GetGameObject().SetParent(&b.GetGameObject());
    EXPECT_EQ(UiRegistry::LiveCanvases(engine), (std::vector<Canvas*>{&b, &a}));
}

// The hit test keeps what it walks between frames; each change below comes
// between two frames and must show in the next hit.
TEST_F(UiRegistryTest, HitsFollowWidgetsComingGoingAndMovingBetweenFrames) {
    second->GetGameObject().SetActive(false);
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(Top(), "Base");
    auto& late = Rect("Late", {100, 100});
    EXPECT_EQ(Top(), "Base") << "a rect without a graphic takes no pointer";
    late.GetGameObject().AddComponent<Image>();
    EXPECT_EQ(Top(), "Late") << "a graphic added to an object already there";
    late.GetGameObject().SetActive(false);
    EXPECT_EQ(Top(), "Base");
    late.GetGameObject().SetActive(true);
    EXPECT_EQ(Top(), "Late");
    late.GetGameObject().GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Top(), "Base");
    late.GetGameObject().GetComponent<Image>()->SetEnabled(true);
    late.SetSize({10, 10});
    EXPECT_EQ(Top(), "Late") << "still under the pointer at the centre";
    late.SetAnchoredPosition({200, 0});
    EXPECT_EQ(Top(), "Base") << "moved away from the pointer";
    late.SetAnchoredPosition({0, 0});
    engine.DestroyComponent(*late.GetGameObject().GetComponent<Image>());
    EXPECT_EQ(Top(), "Base") << "a graphic removed";
    late.GetGameObject().AddComponent<Image>();
    EXPECT_EQ(Top(), "Late");

    // Moved to another canvas: drawn with that one now.
    first->GetGameObject().SetActive(true);
    EXPECT_EQ(Top(), "FirstWidget");
    late.GetGameObject().SetParent(&first->GetGameObject(), false);
    EXPECT_EQ(Top(), "Late") << "the last one drawn on the top canvas";
    first->SetSortOrder(-1);
    EXPECT_EQ(Top(), "Base") << "a sort order changed";
    first->SetSortOrder(0);
    // A canvas added on the way up makes First a nested canvas of Holder's.
    auto& holder = engine.CreateObject("Holder");
    holder.AddComponent<RectTransform>();
    first->GetGameObject().SetParent(&holder, false);
    EXPECT_EQ(Top(), "Late");
    auto& outer = holder.AddComponent<Canvas>();
    outer.SetScreenSize({ScreenWidth, ScreenHeight});
    outer.SetEnabled(false);
    EXPECT_EQ(Top(), "Base") << "under a disabled root canvas nothing is hit";
    outer.SetEnabled(true);
    EXPECT_EQ(Top(), "Late");
    engine.DestroyComponent(outer);
    EXPECT_EQ(Top(), "Late");
    engine.Destroy(late.GetGameObject());
    EXPECT_EQ(Top(), "FirstWidget");
}
