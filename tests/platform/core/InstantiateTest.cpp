/*
 * Checks what a copy of an object tree contains and when its lifecycle hooks run. BuildTemplate
 * makes a small tree whose handles point both inside and outside it; Instantiate or CopyInto then
 * copies that tree, and the tests compare handles, parents and the journal. Probes write their
 * hooks to the fixture's journal, so an empty journal means that nothing woke. The remaining types
 * stand for components that cannot be copied faithfully and must be refused.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/Probe.hpp"
#include "platform/core/CloneContext.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class Linker : public ComponentBase<Linker> {
public:
    int Value = 0;
    Handle<GameObject> Target;
    Handle<Probe> Partner;
    // Presents the value and both handles to a visitor under fixed names. A handle left out here
    // would not be seen by code that walks the fields.
    template <class V>
    void Fields(V& v) {
        v.Field("Value", Value).Field("Target", Target).Field("Partner", Partner);
    }
};

class Uncopyable : public ComponentBase<Uncopyable> {
public:
    Uncopyable() = default;
    // With no copy constructor, the component still compiles and can be added to a template. The
    // failure comes at run time, when Instantiate reaches it.
    Uncopyable(const Uncopyable&) = delete;
};

class Enemy : public ComponentBase<Enemy> {};
// Skips ComponentBase: a copy would silently lose what Boss adds.
class Boss : public Enemy {
public:
    // State that the clone inherited from Enemy knows nothing about, since that clone builds an
    // Enemy.
    int Phase = 2;
};

class InstantiateTest : public EngineTest {
protected:
    // Template: Crate (Linker) -> Lid (Probe "lid"); the Linker points at the
    // lid object, at the lid probe, and at an outside object.
    GameObject& BuildTemplate(GameObject& outside) {
        auto& crate = engine.CreateTemplate("Crate");
        auto& lid = engine.TemplateStore().CreateObject("Lid", &crate);
        lid.GetTransform().SetLocalPosition({0, 1, 0});
        auto& lidProbe = AddProbe(lid, "lid");
        // The Linker is added after the lid and its probe exist, because its handles are made from
        // those objects.
        auto& link = crate.AddComponent<Linker>();
        link.Value = 7;
        link.Target = Handle<GameObject>(lid);
        link.Partner = Handle<Probe>(lidProbe);
        // A second Linker, on the child, holds the outside reference. One copy therefore has to
        // treat handles of the same component type in both ways.
        outsideLink = &lid.AddComponent<Linker>();
        outsideLink->Target = Handle<GameObject>(outside);
        return crate;
    }
    Linker* outsideLink = nullptr;
};

} // namespace

TEST_F(InstantiateTest, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
    auto& outside = Spawn("Outside");
    auto& crate = BuildTemplate(outside);
    EXPECT_TRUE(journal.empty()) << "templates never wake";
    auto& parent = Spawn("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& copy = Instantiate(crate, &parent);

    ASSERT_EQ(copy.ChildCount(), 1u);
    auto& lidCopy = copy.Child(0);
    // The handles must lead to the copied lid and its probe. If they still pointed into the
    // template, a change made through the copy would alter the template.
    auto* link = copy.GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Value, 7);
    EXPECT_EQ(link->Target.Get(), &lidCopy);
    EXPECT_EQ(link->Partner.Get(), lidCopy.GetComponent<Probe>());
    EXPECT_EQ(lidCopy.GetComponent<Linker>()->Target.Get(), &outside) << "outside references are kept";
    EXPECT_EQ(crate.GetComponent<Linker>()->Target.Get(), &crate.Child(0)) << "the template is untouched";
    EXPECT_EQ(&copy.GetScene(), engine.ActiveScene());
    EXPECT_EQ(copy.Parent(), &parent);
    // The parent stands at (10, 0, 0) and the lid at local (0, 1, 0) under a crate that was not
    // moved, so the world position is (10, 1, 0).
    EXPECT_EQ(lidCopy.GetTransform().Position(), Vector3(10, 1, 0));
    EXPECT_EQ(journal, (Journal{"lid.Awake", "lid.OnEnable"}));
}

TEST_F(InstantiateTest, InactiveTemplateGivesInactiveCopyThatWakesOnActivation) {
    auto& outside = Spawn("Outside");
    auto& crate = BuildTemplate(outside);
    // Only the root is switched off. The copy takes over that flag, which keeps the lid's probe
    // asleep until the root of the copy is activated.
    crate.SetActive(false);
    auto& copy = Instantiate(crate);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(journal.empty());
    copy.SetActive(true);
    EXPECT_EQ(journal, (Journal{"lid.Awake", "lid.OnEnable"}));
    EXPECT_TRUE(crate.Child(0).GetComponent<Probe>() != copy.Child(0).GetComponent<Probe>());
}

TEST_F(InstantiateTest, HooksSeeTheCopyBeforeItsAwake) {
    engine.SetSceneHooks(std::make_shared<RecordingHooks>(&journal));
    auto& outside = Spawn("Outside");
    Instantiate(BuildTemplate(outside));
    EXPECT_EQ(journal, (Journal{"hooks.Instantiated(Crate)", "lid.Awake", "lid.OnEnable"}));
}

TEST_F(InstantiateTest, CopyIntoAStillUnliveSceneRunsNoHooksAndRefusesALiveOne) {
    engine.SetSceneHooks(std::make_shared<RecordingHooks>(&journal));
    auto& outside = Spawn("Outside");
    auto& crate = BuildTemplate(outside);
    auto& holder = engine.CreateTemplate("Holder");
    auto& copy = engine.CopyInto(crate, engine.TemplateStore(), &holder);
    EXPECT_TRUE(journal.empty()) << "no hooks and no wake in a scene that is not live";
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(copy.GetComponent<Linker>()->Target.Get(), &copy.Child(0)) << "remapped as Instantiate does";
    // The holder was the last root created. If the copy had been added as a root as well as a
    // child, it would now be last instead.
    EXPECT_EQ(&engine.TemplateStore().Root(engine.TemplateStore().RootCount() - 1), &holder) << "not a new root";

    // The active scene is live, and CopyInto wakes nothing, so it refuses such a target;
    // Instantiate is the call that wakes a copy.
    EXPECT_THROW(engine.CopyInto(crate, *engine.ActiveScene()), InvalidOperation);
    EXPECT_THROW(engine.CopyInto(crate, engine.TemplateStore(), &outside), InvalidOperation)
        << "a parent in another scene";
}

TEST_F(InstantiateTest, CopyingALiveObjectGivesAFreshLifecycle) {
    auto& original = Spawn("Original");
    AddProbe(original, "p");
    // Lets the original start first. The copy must not take over that state: it gets its own Awake
    // now and its own Start in the next frame.
    Frame();
    journal.clear();
    auto& copy = Instantiate(original);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
    EXPECT_FALSE(copy.GetComponent<Probe>()->HasStarted());
    Frame();
    EXPECT_EQ(Only(journal, "Start"), (Journal{"p.Start"}));
}

TEST_F(InstantiateTest, UncopyableComponentFailsWithItsNameAndLeavesNothingBehind) {
    auto& tmpl = engine.CreateTemplate("Bad");
    tmpl.AddComponent<Uncopyable>();
    try {
        Instantiate(tmpl);
        FAIL() << "expected InvalidOperation";
    } catch (const InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("Uncopyable"), std::string::npos) << e.what();
    }
    // Nothing else was spawned here, so a root count of zero shows that the half-made copy was
    // removed.
    EXPECT_EQ(engine.ActiveScene()->RootCount(), 0u);
}

TEST_F(InstantiateTest, SubclassThatWouldBeSlicedIsRefused) {
    auto& tmpl = engine.CreateTemplate("Boss");
    tmpl.AddComponent<Boss>();
    EXPECT_THROW(Instantiate(tmpl), InvalidOperation);
    // Boss does not pass itself to ComponentBase, so its overrides cannot be worked out from its
    // type. Registering for all hooks costs some empty calls but misses none.
    EXPECT_EQ(tmpl.GetComponent<Boss>()->DeclaredHooks(), AllHooks) << "unknown overrides: all hooks are registered";
}
