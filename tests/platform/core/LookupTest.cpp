#include <gtest/gtest.h>

#include "tests/platform/core/Probe.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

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

std::string IdOf(const IMarker* marker) { return marker ? marker->Id() : "null"; }

// Root(r1, r2) -> A(a) -> A1(a1)
//              -> B inactive (b) -> B1(b1)
//              -> C(c)
class LookupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = &Spawn("Root");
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
    EXPECT_EQ(Ids(root->GetComponents<IMarker>()), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<IMarker>()), (std::vector<std::string>{"r1", "r2", "a", "a1", "c"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<IMarker>(true)),
              (std::vector<std::string>{"r1", "r2", "a", "a1", "b", "b1", "c"}));
}

TEST_F(LookupTest, GetOrAddComponentAddsOnlyWhenMissing) {
    Other& existing = root->GetOrAddComponent<Other>();
    EXPECT_EQ(&existing, root->GetComponent<Other>());
    EXPECT_EQ(root->ComponentCount(), 3u);
    auto& added = a1->GetOrAddComponent<Other>();
    EXPECT_EQ(a1->ComponentCount(), 2u);
    EXPECT_EQ(&a1->ComponentAt(1), &added);
}

TEST_F(LookupTest, HandlesToInterfacesFollowTheComponentsLife) {
    Handle<IMarker> marker(a1->GetComponent<IMarker>());
    Handle<Component> asComponent(a1->GetComponent<Marker>());
    EXPECT_EQ(IdOf(marker.Get()), "a1");
    EXPECT_EQ(HandleCast<IMarker>(asComponent).Get(), marker.Get());
    EXPECT_TRUE(marker == HandleCast<IMarker>(asComponent));
    Destroy(*a1);
    EXPECT_TRUE(marker.IsAlive()) << "alive until the end of the frame";
    Frame();
    EXPECT_EQ(marker.Get(), nullptr);
    EXPECT_EQ(asComponent.Get(), nullptr);
}
