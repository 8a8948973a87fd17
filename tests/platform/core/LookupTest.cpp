/*
 * Checks how components are found by type: on one object, among its children or parents, and
 * across scenes. The fixture builds a tree with one inactive branch, and short ids turn each
 * lookup result into a string that can be compared. Later tests add types with several bases and
 * compare the engine's type test with dynamic_cast. The last test changes the scene between calls,
 * because answers that are kept for reuse must follow each such change.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/Probe.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// Not a component itself. A lookup through it has to move from the component to another base of
// the same object.
class IMarker {
public:
    virtual ~IMarker() = default;
    virtual std::string Id() const = 0;
};

class Marker : public ComponentBase<Marker>, public IMarker {
public:
    explicit Marker(std::string id) : _id(std::move(id)) {}
    std::string Id() const override { return _id; }

private:
    std::string _id;
};

class Other : public ComponentBase<Other> {};

std::vector<std::string> Ids(const std::vector<IMarker*>& markers) {
    std::vector<std::string> out;
    for (auto* m : markers) out.push_back(m->Id());
    return out;
}

// Turns a missing result into the text "null", so that a lookup that finds nothing can stand in
// the same table as the others.
std::string IdOf(const IMarker* marker) { return marker ? marker->Id() : "null"; }

// Root(r1, r2) -> A(a) -> A1(a1)
//              -> B inactive (b) -> B1(b1)
//              -> C(c)
class LookupTest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the Spawn calls below depend on it.
        EngineTest::SetUp();
        root = &Spawn("Root");
        // Placed before the markers so that the first component on the root is not a match and the
        // lookup has to pass over it.
        root->AddComponent<Other>();
        root->AddComponent<Marker>("r1");
        root->AddComponent<Marker>("r2");
        auto& a = Spawn("A", root);
        a.AddComponent<Marker>("a");
        a1 = &Spawn("A1", &a);
        a1->AddComponent<Marker>("a1");
        b = &Spawn("B", root);
        b->AddComponent<Marker>("b");
        b1 = &Spawn("B1", b);
        b1->AddComponent<Marker>("b1");
        // Only B is switched off. B1 keeps its own active flag and is inactive through its parent,
        // so the lookups must look at the whole hierarchy.
        b->SetActive(false);
        Spawn("C", root).AddComponent<Marker>("c");
    }
    GameObject* root = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
};

} // namespace

TEST_F(LookupTest, ComponentLookupsFollowAddAndTreeOrder) {
    // The lookups run while the table is being filled, so the rows hold finished results and the
    // loop only compares them.
    struct Case {
        const char* Name;
        std::string Actual;
        std::string Expected;
    };
    const Case cases[] = {
        {"first in add order, through an interface", IdOf(root->GetComponent<IMarker>()), "r1"},
        {"in children starts with self", IdOf(root->GetComponentInChildren<IMarker>()), "r1"},
        {"in children of a leaf", IdOf(a1->GetComponentInChildren<IMarker>()), "a1"},
        {"in children of an inactive object", IdOf(b->GetComponentInChildren<IMarker>()), "null"},
        {"in children including inactive", IdOf(b->GetComponentInChildren<IMarker>(true)), "b"},
        {"in parent starts with self", IdOf(a1->GetComponentInParent<IMarker>()), "a1"},
        {"in parent from an inactive object skips it", IdOf(b1->GetComponentInParent<IMarker>()), "r1"},
        {"first object of type across scenes", IdOf(engine.FindFirstObjectOfType<IMarker>()), "r1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}

TEST_F(LookupTest, AllUnderARootAreActiveOnlyDepthFirstParentFirst) {
    // A lookup on one object returns each match it has, in the order of adding, so both root
    // markers appear.
    EXPECT_EQ(Ids(root->GetComponents<IMarker>()), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<IMarker>()), (std::vector<std::string>{"r1", "r2", "a", "a1", "c"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<IMarker>(true)),
              (std::vector<std::string>{"r1", "r2", "a", "a1", "b", "b1", "c"}));
}

TEST_F(LookupTest, GetOrAddComponentAddsOnlyWhenMissing) {
    Other& existing = root->GetOrAddComponent<Other>();
    EXPECT_EQ(&existing, root->GetComponent<Other>());
    // The count is still one Other and two markers, so nothing was added.
    EXPECT_EQ(root->ComponentCount(), 3u);
    auto& added = a1->GetOrAddComponent<Other>();
    EXPECT_EQ(a1->ComponentCount(), 2u);
    // A1 had one marker at index 0, so the new component takes index 1.
    EXPECT_EQ(&a1->ComponentAt(1), &added);
}

TEST_F(LookupTest, HandlesToInterfacesFollowTheComponentsLife) {
    // Two handles to the same component, one through the interface and one through the component
    // base, to show that both views expire together.
    Handle<IMarker> marker(a1->GetComponent<IMarker>());
    Handle<Component> asComponent(a1->GetComponent<Marker>());
    EXPECT_EQ(IdOf(marker.Get()), "a1");
    EXPECT_EQ(HandleCast<IMarker>(asComponent).Get(), marker.Get());
    // Equality must depend on the component referred to, not on the type through which each handle
    // was made.
    EXPECT_TRUE(marker == HandleCast<IMarker>(asComponent));
    Destroy(*a1);
    EXPECT_TRUE(marker.IsAlive()) << "alive until the end of the frame";
    Frame();
    EXPECT_EQ(marker.Get(), nullptr);
    EXPECT_EQ(asComponent.Get(), nullptr);
}

namespace {

// Type tests are answered once per dynamic type and then reused; these types
// put the tested part at different places in the object, so a reused answer
// that took the wrong offset or the wrong type would show.
class IPadded {
public:
    virtual ~IPadded() = default;
    virtual int Pad() const = 0;
};
// IMarker comes after another interface here, while in Marker it follows the component base
// directly. The same cast therefore needs a different offset for each of the two types.
class WideMarker : public ComponentBase<WideMarker>, public IPadded, public IMarker {
public:
    int Pad() const override { return 7; }
    std::string Id() const override { return "wide"; }
    double Bulk[4] = {};
};
class Enemy : public ComponentBase<Enemy>, public IMarker {
public:
    std::string Id() const override { return "enemy"; }
};
// Through ComponentBase, and a plain subclass (cloned as its base, but a type of its own).
class Boss : public ComponentBase<Boss, Enemy>, public IPadded {
public:
    int Pad() const override { return 9; }
    std::string Id() const override { return "boss"; }
};
// Adds no clone of its own, so only its dynamic type tells it apart from Enemy.
class Minion : public Enemy {
public:
    std::string Id() const override { return "minion"; }
};

// Takes dynamic_cast as the measure for each component on the object. Components that do not match
// count too: both casts must then give null.
template <class T>
void ExpectSameAsDynamicCast(const GameObject& object, const char* what) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        EXPECT_EQ(ComponentCast<T>(&c), dynamic_cast<T*>(&c)) << what << " on " << c.TypeTag();
    }
}

} // namespace

TEST_F(LookupTest, TypeTestsAgreeWithDynamicCastOnEveryComponentAndEveryTime) {
    auto& mixed = Spawn("Mixed");
    mixed.AddComponent<Other>();
    mixed.AddComponent<WideMarker>();
    mixed.AddComponent<Enemy>();
    mixed.AddComponent<Boss>();
    // Minion and Boss both derive from Enemy, so the test for Enemy must accept three dynamic
    // types, while the test for Minion must accept one.
    mixed.AddComponent<Minion>();
    mixed.AddComponent<Marker>("m");
    // Twice: the second round answers from what the first learned.
    for (int round = 0; round < 2; ++round) {
        ExpectSameAsDynamicCast<IMarker>(mixed, "IMarker");
        ExpectSameAsDynamicCast<IPadded>(mixed, "IPadded");
        ExpectSameAsDynamicCast<const IPadded>(mixed, "const IPadded");
        ExpectSameAsDynamicCast<Enemy>(mixed, "Enemy");
        ExpectSameAsDynamicCast<Boss>(mixed, "Boss");
        ExpectSameAsDynamicCast<Minion>(mixed, "Minion");
        ExpectSameAsDynamicCast<Component>(mixed, "Component");
    }
    EXPECT_EQ(ComponentCast<IMarker>(static_cast<Component*>(nullptr)), nullptr);

    std::vector<std::string> ids;
    for (IMarker* m : mixed.GetComponents<IMarker>()) ids.push_back(m->Id());
    // Other is absent because it has no id; the rest keep the order in which they were added.
    EXPECT_EQ(ids, (std::vector<std::string>{"wide", "enemy", "boss", "minion", "m"}));
    std::vector<int> pads;
    for (IPadded* p : mixed.GetComponents<IPadded>()) pads.push_back(p->Pad());
    EXPECT_EQ(pads, (std::vector<int>{7, 9}));
    EXPECT_EQ(IdOf(mixed.GetComponent<Enemy>()), "enemy") << "a derived type is also its base";

    // Lookups follow components coming and going on an object already asked about.
    engine.DestroyComponent(*mixed.GetComponent<Enemy>());
    engine.DestroyComponent(*mixed.GetComponent<WideMarker>());
    Frame();
    // Boss is now the earliest component that is an Enemy, and also the earliest with an id, since
    // WideMarker was freed too.
    EXPECT_EQ(IdOf(mixed.GetComponent<Enemy>()), "boss");
    EXPECT_EQ(IdOf(mixed.GetComponent<IMarker>()), "boss");
    EXPECT_EQ(mixed.GetComponent<IPadded>()->Pad(), 9);
    mixed.AddComponent<WideMarker>();
    EXPECT_EQ(mixed.GetComponents<IPadded>().size(), 2u);
    // The new WideMarker goes to the end of the list rather than into the freed place, so the
    // values are now 9 and then 7.
    EXPECT_EQ(mixed.GetComponents<IPadded>().back()->Pad(), 7);
}

namespace {

// A type of its own, which the fixture's tree does not contain, so the search starts with no
// match.
class Solo : public ComponentBase<Solo> {
public:
    explicit Solo(std::string id) : Id(std::move(id)) {}
    std::string Id;
};

// Copies the id out instead of returning the pointer, since the component may be freed before the
// next call.
std::string FirstSolo(const Engine& engine) {
    const Solo* solo = engine.FindFirstObjectOfType<Solo>();
    return solo ? solo->Id : "null";
}

} // namespace

// The first object of a type is kept between calls; each change below comes
// between two calls and must show in the second.
TEST_F(LookupTest, FirstObjectOfTypeFollowsEveryChangeBetweenCalls) {
    auto& x = Spawn("X");
    EXPECT_EQ(FirstSolo(engine), "null");
    x.AddComponent<Solo>("x");
    EXPECT_EQ(FirstSolo(engine), "x") << "a component added";
    auto& y = Spawn("Y");
    y.AddComponent<Solo>("y");
    EXPECT_EQ(FirstSolo(engine), "x") << "a later object does not come first";
    // The kept answer is still a living component here, so checking only that it exists would not
    // be enough: its object's active state has to count as well.
    x.SetActive(false);
    EXPECT_EQ(FirstSolo(engine), "y") << "deactivated";
    x.SetActive(true);
    EXPECT_EQ(FirstSolo(engine), "x") << "activated again";
    x.GetComponent<Solo>()->SetEnabled(false);
    EXPECT_EQ(FirstSolo(engine), "x") << "a disabled component on an active object still counts";
    // Y now comes before X in a parent-first walk, although X was created earlier.
    x.SetParent(&y);
    EXPECT_EQ(FirstSolo(engine), "y") << "moved under a later object";
    engine.DestroyComponent(*y.GetComponent<Solo>());
    EXPECT_EQ(FirstSolo(engine), "y") << "there until the destruction batch";
    // Ends the frame so that Y's component is freed. Y itself stays, and the walk continues to its
    // child X.
    Frame();
    EXPECT_EQ(FirstSolo(engine), "x") << "a component freed";
    auto& kept = engine.CreateKeptObject("Kept");
    kept.AddComponent<Solo>("kept");
    // X is a child of Y and goes with it, which leaves the kept object as the only one with a
    // match.
    engine.Destroy(y);
    Frame();
    EXPECT_EQ(FirstSolo(engine), "kept") << "an object freed with its child; the kept bucket comes last";
    auto& z = Spawn("Z");
    z.SetActive(false);
    // Added while the object is inactive, so the new component must not displace the current
    // answer until Z is activated.
    z.AddComponent<Solo>("z");
    EXPECT_EQ(FirstSolo(engine), "kept") << "on an inactive object";
    z.SetActive(true);
    EXPECT_EQ(FirstSolo(engine), "z");
    // Z leaves the loaded scene and is placed behind the object already in the kept bucket.
    engine.Keep(z);
    EXPECT_EQ(FirstSolo(engine), "kept") << "kept after the first kept object";
    // The copy carries the same id but lies in the loaded scene, which is searched before the kept
    // bucket, so "z" is found through the copy.
    engine.Instantiate(z);
    EXPECT_EQ(FirstSolo(engine), "z") << "a copy placed in the loaded scene";
}
