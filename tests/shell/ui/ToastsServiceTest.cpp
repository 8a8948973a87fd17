// The pooled world-space toasts: where they appear, what they show, the
// rise-and-fade look, and their return to the pool 2 s of game time after
// each showing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/ui/ConsumableToast.hpp"
#include "shell/ui/IGameCameraProvider.hpp"
#include "shell/ui/TextToast.hpp"
#include "shell/ui/ToastsService.hpp"
#include "shell/ui/gameplay/TweenToastAnimation.hpp"

namespace Brackwell::Dockmere::Ui::Testing {
namespace {

using namespace Brackwell::Platform;
using Products::ProductPersistenceId;

// Runs a ToastsService on a real Engine, with one pool of text toasts and one of product toasts,
// and steps time in frames of 0.1 s. SetUp builds both templates, wires their components by field
// name, puts each behind a pool and hands pools, product data and camera to the service. A test
// usually takes hold of the toast the pool will give out next, shows one through the service,
// advances time and reads that toast's parent, active state, pose and alpha. Run must come before
// a showing is accepted, and Dispose ends each test.
const auto Fish = ProductPersistenceId::Create("Fish", Guid::Parse("c0000000-0000-4000-8000-000000000001"));
const auto Cargo = ProductPersistenceId::Create("Cargo", Guid::Parse("c0000000-0000-4000-8000-000000000002"));

// Returns the live transform of the one object it was given, so turning that object in a test
// changes what the service reads from then on.
class FixedCameraProvider : public IGameCameraProvider {
public:
    explicit FixedCameraProvider(GameObject& camera) : _camera(&camera) {}
    Transform& GameCameraTransform() const override { return _camera.Get()->GetTransform(); }

private:
    Handle<GameObject> _camera;
};

// A toast template: root (the toast) / Show (show root) / Move (rises, fades,
// holds the label and icon). The rise takes 1 s by 2 units; the fade 0.3 s.
struct ToastParts {
    GameObject* Root = nullptr;
    GameObject* Move = nullptr;
    CanvasGroup* Group = nullptr;
    Text* Label = nullptr;
    // Stays null in what MakeTemplate returns and for text toasts; SetUp adds an Image to the
    // consumable template alone.
    Image* Icon = nullptr;
    // Filled by MakeTemplate for the wiring in SetUp; PartsOf leaves it null.
    TweenToastAnimation* Animation = nullptr;
};

class ToastsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        camera = &engine.CreateObject("GameCamera");
        // A turn away from zero on two axes, so a toast that ignored the camera would not pass for
        // one that faces it.
        camera->GetTransform().SetEulerAngles({30, 45, 0});
        parent = &engine.CreateObject("Toasts");

        ToastParts text = MakeTemplate("TextToast");
        auto& textToast = text.Root->AddComponent<TextToast>();
        SetField(textToast, "Label", Handle<Text>(text.Label));
        SetField(textToast, "Animation", Handle<TweenToastAnimation>(text.Animation));
        ToastParts consumable = MakeTemplate("ConsumableToast");
        // The image sits on Move beside the label, which is where PartsOf looks for it on a pooled
        // toast.
        consumable.Icon = &consumable.Move->AddComponent<Image>();
        auto& consumableToast = consumable.Root->AddComponent<ConsumableToast>();
        SetField(consumableToast, "IconImage", Handle<Image>(consumable.Icon));
        SetField(consumableToast, "Label", Handle<Text>(consumable.Label));
        SetField(consumableToast, "Animation", Handle<TweenToastAnimation>(consumable.Animation));

        textPool = MakePool("TextPool", "TextToast", *text.Root);
        consumablePool = MakePool("ConsumablePool", "ConsumableToast", *consumable.Root);

        // Fish alone gets an entry, so showing Cargo takes the failing path of the product lookup.
        products = std::make_shared<Products::ProductsData>(
            std::vector<Products::ProductData>{{Fish, "Fish", "FishIcon"}});
        service = std::make_unique<ToastsService>(
            ToastsServiceArgs{Handle<GameObject>(parent), Handle<Utils::Pools::ObjectPoolBehaviour>(consumablePool),
                              Handle<Utils::Pools::ObjectPoolBehaviour>(textPool)},
            products, std::make_shared<FixedCameraProvider>(*camera));
    }
    // The last test has already disposed the service by the time this runs, so Dispose must accept
    // a second call.
    void TearDown() override { service->Dispose(); }

    // Builds the Show and Move objects below the template root, with the group and label on Move
    // and the animation on the root. The two child names matter, because PartsOf finds the same
    // objects in a pooled toast by name.
    ToastParts MakeTemplate(const char* name) {
        ToastParts parts;
        parts.Root = &engine.CreateTemplate(name);
        GameObject& show = engine.CreateObject("Show", parts.Root);
        parts.Move = &engine.CreateObject("Move", &show);
        // The resting height is 0.5 rather than 0, so the reuse test can tell a return to the
        // recorded place from a reset to the origin.
        parts.Move->GetTransform().SetLocalPosition({0, 0.5f, 0});
        parts.Group = &parts.Move->AddComponent<CanvasGroup>();
        parts.Label = &parts.Move->AddComponent<Text>();
        parts.Animation = &parts.Root->AddComponent<TweenToastAnimation>();
        SetField(*parts.Animation, "ShowRoot", Handle<GameObject>(&show));
        SetField(*parts.Animation, "MoveRoot", Handle<GameObject>(parts.Move));
        SetField(*parts.Animation, "CanvasGroup", Handle<CanvasGroup>(parts.Group));
        SetField(*parts.Animation, "MoveDuration", 1.0f);
        SetField(*parts.Animation, "MoveHeight", 2.0f);
        SetField(*parts.Animation, "FadeDuration", 0.3f);
        return parts;
    }
    Utils::Pools::ObjectPoolBehaviour* MakePool(const char* name, const char* templateName, GameObject& root) {
        auto& pool = engine.CreateObject(name).AddComponent<Utils::Pools::ObjectPoolBehaviour>();
        SetField(pool, "Template", TemplateRef(templateName, root));
        return &pool;
    }

    // Walks Show, then Move, by name and yields null for whatever is absent, so a test can assert
    // on the parts before using them.
    static ToastParts PartsOf(GameObject& toast) {
        ToastParts parts;
        parts.Root = &toast;
        GameObject* show = toast.FindChild("Show");
        parts.Move = show ? show->FindChild("Move") : nullptr;
        parts.Group = parts.Move ? parts.Move->GetComponent<CanvasGroup>() : nullptr;
        parts.Label = parts.Move ? parts.Move->GetComponent<Text>() : nullptr;
        parts.Icon = parts.Move ? parts.Move->GetComponent<Image>() : nullptr;
        return parts;
    }
    // Both conditions count: a toast on show sits under the Toasts object and is active, while a
    // returned one hangs under its pool and is switched off.
    static bool IsPooledUnder(const GameObject& toast, const GameObject* pool) {
        return toast.Parent() == pool && !toast.ActiveSelf();
    }

    // The toast the pool hands out next (popped and pushed straight back).
    GameObject& NextTextToast() {
        // Relies on the pool giving out the toast pushed last. The next ShowTextToast then uses
        // this very object, and the test can follow it by reference.
        GameObject& toast = textPool->Pop(false);
        textPool->Push(toast);
        return toast;
    }

    // Ten frames make 1 s of game time at time scale 1, and none at time scale 0.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(0.1);
    }

    // Declared first and so destroyed last: the service and the raw pointers below refer to
    // objects that live in this engine.
    Engine engine;
    GameObject* camera = nullptr;
    GameObject* parent = nullptr;
    Utils::Pools::ObjectPoolBehaviour* textPool = nullptr;
    Utils::Pools::ObjectPoolBehaviour* consumablePool = nullptr;
    std::shared_ptr<Products::ProductsData> products;
    std::unique_ptr<ToastsService> service;
};

TEST_F(ToastsServiceTest, ATextToastAppearsAtThePointUnderTheParentFacingTheCameraWithItsText) {
    service->Run();
    GameObject& toast = NextTextToast();
    service->ShowTextToast({4, 1, -2}, "Upgraded!");
    // The camera turns only after the showing, so the 30 and 45 degrees expected below must have
    // been read when the toast was shown.
    camera->GetTransform().SetEulerAngles({0, 0, 0});

    EXPECT_TRUE(toast.ActiveSelf());
    EXPECT_EQ(toast.Parent(), parent);
    const Vector3 position = toast.GetTransform().Position();
    EXPECT_NEAR(position.x, 4, 1e-4);
    EXPECT_NEAR(position.y, 1, 1e-4);
    EXPECT_NEAR(position.z, -2, 1e-4);
    const Vector3 euler = toast.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 30, 1e-3) << "the toast keeps the camera's turn at the moment it was shown";
    EXPECT_NEAR(euler.y, 45, 1e-3);
    EXPECT_EQ(PartsOf(toast).Label->GetText(), "Upgraded!");
}

TEST_F(ToastsServiceTest, EachToastReturnsToItsPoolTwoSecondsOfGameTimeAfterItsShowing) {
    service->Run();
    GameObject& first = NextTextToast();
    service->ShowTextToast({0, 0, 0}, "one");
    Frames(10); // 1 s
    GameObject& second = NextTextToast();
    // The first toast is still out, so the pool has to supply another object; with a single shared
    // toast the two timers could not be told apart.
    ASSERT_NE(&first, &second);
    service->ShowTextToast({0, 0, 0}, "two");

    // After 10 + 9 frames the first toast is 1.9 s old and the second 0.9 s. One more frame brings
    // them to 2 s and 1 s, and the last ten bring the second to 2 s.
    Frames(9); // 1.9 s after the first
    EXPECT_FALSE(IsPooledUnder(first, &textPool->GetGameObject())) << "out for less than 2 s";
    Frames(1); // 2 s after the first
    EXPECT_TRUE(IsPooledUnder(first, &textPool->GetGameObject())) << "the first returns 2 s after its showing";
    EXPECT_FALSE(IsPooledUnder(second, &textPool->GetGameObject())) << "the second is out for 1 s only";
    Frames(10);
    EXPECT_TRUE(IsPooledUnder(second, &textPool->GetGameObject())) << "the second returns 2 s after its own showing";
}

TEST_F(ToastsServiceTest, PausedGameTimeKeepsToastsOut) {
    service->Run();
    GameObject& toast = NextTextToast();
    service->ShowTextToast({0, 0, 0}, "paused");
    Frames(5);
    engine.GetTime().SetTimeScale(0);
    Frames(40); // 4 s of real time, none of game time
    EXPECT_FALSE(IsPooledUnder(toast, &textPool->GetGameObject())) << "real time must not return a toast";
    engine.GetTime().SetTimeScale(1);
    // 5 frames before the pause and 15 after it add up to 2 s of game time; the 40 paused frames
    // add nothing.
    Frames(15);
    EXPECT_TRUE(IsPooledUnder(toast, &textPool->GetGameObject()));
}

TEST_F(ToastsServiceTest, TheToastRisesFadesOverTheRisesEndAndAReusedOneStartsFromItsRestingPose) {
    service->Run();
    GameObject& toast = NextTextToast();
    service->ShowTextToast({0, 0, 0}, "rise");
    ToastParts parts = PartsOf(toast);
    ASSERT_TRUE(parts.Move && parts.Group);

    const struct {
        int Frames; // of 0.1 s, counted from the show
        float Alpha;
        bool ShowRootActive;
    } steps[] = {{6, 1.0f, true}, {1, 1.0f, true}, {2, 1.0f - 0.2f / 0.3f, true}, {1, 0.0f, false}};
    int at = 0;
    for (const auto& step : steps) {
        Frames(step.Frames);
        at += step.Frames;
        EXPECT_NEAR(parts.Group->Alpha(), step.Alpha, 0.02) << "alpha at " << at / 10.0 << " s";
        EXPECT_EQ(parts.Move->Parent()->ActiveSelf(), step.ShowRootActive) << "show root at " << at / 10.0 << " s";
    }
    // The resting height of 0.5 plus the move height of 2 gives 2.5.
    EXPECT_NEAR(parts.Move->GetTransform().LocalPosition().y, 2.5f, 1e-3) << "risen by the move height";

    Frames(10); // back in the pool
    ASSERT_TRUE(IsPooledUnder(toast, &textPool->GetGameObject()));
    // Getting the same object back keeps the pointers in parts valid for the second showing.
    ASSERT_EQ(&NextTextToast(), &toast);
    service->ShowTextToast({0, 0, 0}, "again");
    // No frame has run since the second showing, so place, alpha and show root must be reset by
    // the showing itself, not by a later step.
    EXPECT_NEAR(parts.Move->GetTransform().LocalPosition().y, 0.5f, 1e-4) << "a reused toast starts at its recorded place";
    EXPECT_FLOAT_EQ(parts.Group->Alpha(), 1.0f) << "and fully visible";
    EXPECT_TRUE(parts.Move->Parent()->ActiveSelf());
}

TEST_F(ToastsServiceTest, AConsumableToastShowsTheProductsIconAndAmountAndReturnsLikeTheOthers) {
    service->Run();
    // Same pop and push as NextTextToast, done here on the consumable pool.
    GameObject& toast = consumablePool->Pop(false);
    consumablePool->Push(toast);
    service->ShowConsumableToast(ConsumableToastArgs(Fish, 1500, {1, 2, 3}));
    ToastParts parts = PartsOf(toast);
    EXPECT_TRUE(toast.ActiveSelf());
    EXPECT_EQ(parts.Icon->Sprite(), "FishIcon");
    EXPECT_EQ(parts.Label->GetText(), "+1.5k");
    Frames(20);
    EXPECT_TRUE(IsPooledUnder(toast, &consumablePool->GetGameObject()));
}

TEST_F(ToastsServiceTest, AProductMissingFromTheDataFailsWithNotFoundAndLeavesNoToastOut) {
    service->Run();
    GameObject& toast = consumablePool->Pop(false);
    consumablePool->Push(toast);
    try {
        service->ShowConsumableToast(ConsumableToastArgs(Cargo, 3, {0, 0, 0}));
        FAIL() << "a product without data must not show";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Not found");
        EXPECT_EQ(e.Param(), "persistenceId");
    }
    // The failed showing must leave the toast under its pool and inactive, whether or not it had
    // been taken out before the lookup failed.
    EXPECT_TRUE(IsPooledUnder(toast, &consumablePool->GetGameObject()));
    EXPECT_EQ(&consumablePool->Pop(false), &toast) << "the same toast is handed out next, not lost";
}

TEST_F(ToastsServiceTest, ToastsBeforeRunAreRefusedAndAfterDisposeStayOut) {
    EXPECT_THROW(service->ShowTextToast({0, 0, 0}, "early"), InvalidOperation);
    service->Run();
    GameObject& toast = NextTextToast();
    service->ShowTextToast({0, 0, 0}, "late");
    service->Dispose();
    // 3 s pass, well beyond the 2 s after which a running service would have returned the toast.
    Frames(30);
    EXPECT_FALSE(IsPooledUnder(toast, &textPool->GetGameObject())) << "a disposed service returns nothing";
}

} // namespace
} // namespace Brackwell::Dockmere::Ui::Testing
