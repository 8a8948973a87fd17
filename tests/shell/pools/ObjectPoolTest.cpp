/*
 * Covers the life of a pooled instance: the first Pop copies the template under the pool's parent,
 * Push deactivates the instance and puts it back there, and the next Pop hands it out again. The
 * Crate component records when it was injected and woken, which lets the tests check the order of
 * those steps. The later tests cover misuse and loss, such as double pushes, destroyed instances
 * and a missing template or parent, and then the component wrapper and the typed Pop helper.
 */
#include <gtest/gtest.h>

#include "tests/shell/pools/PoolsFixture.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/pools/ObjectPool.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "shell/pools/ObjectPoolExtension.hpp"

using namespace PoolsTest;
using Brackwell::Utils::Pools::ObjectPool;
using Brackwell::Utils::Pools::ObjectPoolBehaviour;
namespace ObjectPoolExtension = Brackwell::Utils::Pools::ObjectPoolExtension;

namespace {

using ObjectPoolTest = PoolsTest::PoolsTest;

TEST_F(ObjectPoolTest, FirstPopCreatesAnInstanceInjectedBeforeItWakes) {
    ObjectPool pool(*crateTemplate, *shelf);
    GameObject& crate = pool.Pop(true);

    EXPECT_NE(&crate, crateTemplate);
    EXPECT_EQ(crate.Parent(), shelf) << "new instances are made under the pool's parent";
    EXPECT_TRUE(crate.ActiveInHierarchy());
    Crate& component = *crate.GetComponent<Crate>();
    // One entry means that injection ran for the copy and ran once; a crate's copy constructor
    // does not take over the template's history.
    ASSERT_EQ(component.Injections.size(), 1u) << "injected exactly once";
    EXPECT_EQ(component.Injections[0], dock);
    // A component may use its injected services in Awake, so injection has to come first.
    EXPECT_TRUE(component.InjectedBeforeAwake);
    EXPECT_TRUE(component.Awoken);
}

TEST_F(ObjectPoolTest, InstancesAreReusedLastInFirstOut) {
    ObjectPool pool(*crateTemplate, *shelf);
    GameObject& first = pool.Pop(true);
    GameObject& second = pool.Pop(true);
    ASSERT_NE(&first, &second);
    // Moved away from the shelf first; otherwise the parent check after Push would pass even if
    // Push did nothing about the parent.
    first.SetParent(nullptr);

    pool.Push(first);
    EXPECT_FALSE(first.ActiveSelf()) << "a pushed instance is deactivated";
    EXPECT_EQ(first.Parent(), shelf) << "a pushed instance goes back under the pool's parent";
    pool.Push(second);

    // Pushed first, then second, so they come out as second, then first. With the pool empty
    // again, the third Pop has to make a new object.
    EXPECT_EQ(&pool.Pop(true), &second);
    EXPECT_EQ(&pool.Pop(true), &first);
    GameObject& third = pool.Pop(true);
    EXPECT_NE(&third, &first);
    EXPECT_NE(&third, &second);
    EXPECT_EQ(first.GetComponent<Crate>()->Injections.size(), 1u) << "reuse does not inject again";
}

TEST_F(ObjectPoolTest, PopActivatesOnlyWhenAsked) {
    struct Case {
        bool Reused;
        bool Activate;
    };
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << (c.Reused ? "reused" : "new") << " instance, activateOnPop " << c.Activate);
        ObjectPool pool(*crateTemplate, *shelf);
        // Pops and pushes once, so the Pop below finds a free instance that has already been
        // woken.
        if (c.Reused) pool.Push(pool.Pop(true));
        GameObject& crate = pool.Pop(c.Activate);
        EXPECT_EQ(crate.ActiveSelf(), c.Activate);
        // Waking happens once in a lifetime. A new instance popped inactive has not woken, whereas
        // a reused one woke on its earlier trip even if it now comes out inactive. Of the four
        // cases, just new with no activation expects false.
        EXPECT_EQ(crate.GetComponent<Crate>()->Awoken, c.Activate || c.Reused)
            << "an instance popped inactive does not wake until its user activates it";
        // Activation by the user must complete what the inactive Pop left undone.
        crate.SetActive(true);
        EXPECT_TRUE(crate.GetComponent<Crate>()->Awoken);
    }
}

TEST_F(ObjectPoolTest, CreatingAnInstanceLeavesTheTemplatesActiveStateAsItWas) {
    // Uses an object in the scene as the template, because such an object has an active state of
    // its own that making a copy could disturb.
    for (bool templateActive : {true, false}) {
        SCOPED_TRACE(templateActive ? "active template in the scene" : "inactive template in the scene");
        GameObject& sceneTemplate = engine.CreateObject("Barrel");
        sceneTemplate.AddComponent<Crate>();
        sceneTemplate.SetActive(templateActive);
        ObjectPool pool(sceneTemplate, *shelf);

        GameObject& barrel = pool.Pop(false);
        EXPECT_EQ(sceneTemplate.ActiveSelf(), templateActive);
        EXPECT_FALSE(barrel.ActiveSelf()) << "the copy starts inactive whatever the template's state";
        // An active template must not let its copy wake for a moment before it is switched off.
        EXPECT_FALSE(barrel.GetComponent<Crate>()->Awoken);
    }
}

TEST_F(ObjectPoolTest, ASecondPushOfTheSameObjectIsIgnoredWithAnError) {
    ObjectPool pool(*crateTemplate, *shelf);
    GameObject& crate = pool.Pop(true);
    pool.Push(crate);
    // Capturing starts after the legitimate first push, so the log holds what the extra push
    // causes.
    LogCapture log;
    pool.Push(crate);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ObjectPool] 'Crate' is already in the pool")) << "one error per extra push";
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(&pool.Pop(true), &crate);
    // A duplicate entry would give two users the same object; here the second Pop finds the pool
    // empty and makes a new one.
    EXPECT_NE(&pool.Pop(true), &crate) << "the object must not be handed out twice";

    pool.Push(crate);
    // The count is still the 1 from before: the check concerns being in the pool now, not having
    // been pushed before.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "after it left the pool it may be pushed again";
}

TEST_F(ObjectPoolTest, AnObjectDestroyedWhilePooledIsNeverHandedOut) {
    // Destroying takes effect at the next engine step, so a pooled object can be merely marked or
    // already gone. Both states have to be recognised.
    for (bool freed : {false, true}) {
        SCOPED_TRACE(freed ? "destroyed and freed" : "destroy requested this frame");
        ObjectPool pool(*crateTemplate, *shelf);
        GameObject& kept = pool.Pop(true);
        GameObject& doomed = pool.Pop(true);
        pool.Push(kept);
        // Pushed last, so this object would be the next one out if the pool did not skip it.
        pool.Push(doomed);
        Destroy(doomed);
        if (freed) engine.Step(1.0 / 30);

        EXPECT_EQ(&pool.Pop(true), &kept);
        GameObject& fresh = pool.Pop(true);
        EXPECT_NE(&fresh, &kept);
        EXPECT_FALSE(fresh.IsDestroyRequested());
        // The dead entry is discarded on the way, not left behind in the free count.
        EXPECT_EQ(pool.FreeCount(), 0u);
    }
}

TEST_F(ObjectPoolTest, PopFailsClearlyOnceTheTemplateOrTheParentIsGone) {
    GameObject& scratchTemplate = engine.CreateObject("Scratch");
    GameObject& scratchShelf = engine.CreateObject("ScratchShelf");
    ObjectPool lostTemplate(scratchTemplate, *shelf);
    ObjectPool lostParent(*crateTemplate, scratchShelf);
    Destroy(scratchTemplate);
    Destroy(scratchShelf);
    // The step carries out the two requested destructions before the pools are used.
    engine.Step(1.0 / 30);

    EXPECT_THROW(lostTemplate.Pop(true), ObjectDisposed);
    EXPECT_THROW(lostParent.Pop(true), ObjectDisposed);
    // The temporary pool ends with this statement while its instance lives on, so a pool does not
    // destroy what it handed out.
    GameObject& crate = ObjectPool(*crateTemplate, *shelf).Pop(true);
    // Push needs the parent as well, because it puts the instance back under it.
    EXPECT_THROW(lostParent.Push(crate), ObjectDisposed);
}

TEST_F(ObjectPoolTest, PoolBehaviourHoldsItsInstancesUnderItself) {
    GameObject& holder = engine.CreateObject("CratePool");
    auto& behaviour = holder.AddComponent<ObjectPoolBehaviour>();
    // The component exists before its template is assigned, so using it too early has to give a
    // clear error.
    EXPECT_THROW(behaviour.Pop(true), InvalidOperation) << "no template set";
    SetField(behaviour, "Template", TemplateRef("Crate", *crateTemplate));

    GameObject& crate = behaviour.Pop(true);
    EXPECT_EQ(crate.Parent(), &holder);
    crate.SetParent(nullptr);
    behaviour.Push(crate);
    EXPECT_EQ(crate.Parent(), &holder);
    // The pushed crate comes back, so the component keeps one pool between calls.
    EXPECT_EQ(&behaviour.Pop(false), &crate);
}

TEST_F(ObjectPoolTest, PopWithComponentReturnsTheComponentOrFailsWithoutIt) {
    ObjectPool pool(*crateTemplate, *shelf);
    Crate& crate = ObjectPoolExtension::PopWithComponent<Crate>(pool, true);
    EXPECT_EQ(crate.GetGameObject().Parent(), shelf);

    pool.Push(crate.GetGameObject());
    try {
        // The Pop itself succeeds and takes the free crate; the failure comes from the missing
        // component afterwards.
        ObjectPoolExtension::PopWithComponent<Tag>(pool, true);
        FAIL() << "expected InvalidOperation";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "'Crate' has no Tag");
    }
    // The crate was taken out and is not put back by the failed call, so the pool ends up with no
    // free instance.
    EXPECT_EQ(pool.FreeCount(), 0u) << "the instance without the component stays out of the pool";
}

} // namespace
