// One field list per type: Instantiate's remapper, the reference collector
// and SetField all walk the same `Fields`, down into lists, optionals and
// nested records.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/core/Probe.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/ReferenceCollector.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// A plain record, not a component. Having a Fields template of its own is what lets the visitors
// descend into it when it sits inside a list.
struct Mooring {
    std::string Label;
    Handle<GameObject> Bollard;
    Handle<Probe> Watcher;

    template <class V>
    void Fields(V& v) {
        // Field returns the visitor, which allows chaining, and the order of the calls is the
        // order in which the collector reports references.
        v.Field("Label", Label).Field("Bollard", Bollard).Field("Watcher", Watcher);
    }
};

class Berth : public ComponentBase<Berth> {
public:
    template <class V>
    void Fields(V& v) {
        // Moorings is listed before Harbour, so its references come first in the collected paths,
        // whatever the order of the member declarations.
        v.Field("Seats", Seats, FieldRule::AtLeast(1))
            .Field("Moorings", Moorings)
            .Field("Harbour", Harbour)
            .Required("Name", Name);
    }

    int Seats = 1;
    // Two wrappers around a record: a visitor has to pass through the optional and then the vector
    // to reach the handles inside.
    std::optional<std::vector<Mooring>> Moorings;
    Handle<GameObject> Harbour;
    std::string Name;
};

class FieldListTest : public EngineTest {
protected:
    // Berth (Berth) -> Post (Probe "post"); moorings point at the post, its
    // probe and an object outside the template.
    GameObject& BuildTemplate(GameObject& outside) {
        // The objects are made in the template store rather than in the active scene; Instantiate
        // later copies the whole tree from there.
        auto& berth = engine.CreateTemplate("Berth");
        auto& post = engine.TemplateStore().CreateObject("Post", &berth);
        auto& probe = AddProbe(post, "post");
        auto& b = berth.AddComponent<Berth>();
        // Covers the three cases a remapper meets: handles to an object and a component inside the
        // template, a handle to an object outside it, and a handle that was never set.
        b.Moorings = std::vector<Mooring>{{"inside", Handle<GameObject>(post), Handle<Probe>(probe)},
                                          {"outside", Handle<GameObject>(outside), {}}};
        b.Harbour = Handle<GameObject>(berth);
        return berth;
    }
};

} // namespace

TEST_F(FieldListTest, InstantiateRemapsHandlesInsideRecordListsInsideOptionalsAndKeepsOutsideOnes) {
    auto& outside = Spawn("Outside");
    auto& berth = BuildTemplate(outside);
    auto& copy = Instantiate(berth);

    auto* b = copy.GetComponent<Berth>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Moorings.has_value());
    ASSERT_EQ(b->Moorings->size(), 2u);
    const Mooring& inside = (*b->Moorings)[0];
    EXPECT_EQ(inside.Label, "inside");
    // Post is the template's first child, so its counterpart is the copy's first child. Handles
    // into the template must follow the copy, or the copy would keep acting on the template's
    // objects.
    EXPECT_EQ(inside.Bollard.Get(), &copy.Child(0));
    EXPECT_EQ(inside.Watcher.Get(), copy.Child(0).GetComponent<Probe>());
    EXPECT_EQ((*b->Moorings)[1].Bollard.Get(), &outside) << "a reference out of the template is kept";
    EXPECT_FALSE((*b->Moorings)[1].Watcher.IsSet());
    EXPECT_EQ(b->Harbour.Get(), &copy) << "a reference to the template's root points at the copy's root";

    // Remapping has to write to the copy's own list; these checks would fail if both shared the
    // same records.
    const Berth& original = *berth.GetComponent<Berth>();
    EXPECT_EQ((*original.Moorings)[0].Bollard.Get(), &berth.Child(0)) << "the template is untouched";
    EXPECT_EQ(original.Harbour.Get(), &berth);
}

TEST_F(FieldListTest, CollectorListsEveryReferenceWithItsPath) {
    auto& outside = Spawn("Outside");
    auto& berth = BuildTemplate(outside);
    ReferenceCollector collector;
    berth.GetComponent<Berth>()->CollectReferences(collector);

    std::vector<std::string> paths;
    for (auto& r : collector.References()) paths.push_back(r.Path);
    // A path joins field keys with dots and puts list indexes in brackets, while the optional adds
    // nothing. Label, Seats and Name hold no references and so do not appear. The unset Watcher of
    // the second mooring is still listed, with a null target.
    EXPECT_EQ(paths, (std::vector<std::string>{"Moorings[0].Bollard", "Moorings[0].Watcher", "Moorings[1].Bollard",
                                               "Moorings[1].Watcher", "Harbour"}));
    EXPECT_EQ(collector.References()[0].Target, &berth.Child(0));
    EXPECT_EQ(collector.References()[1].Target, berth.Child(0).GetComponent<Probe>());
    EXPECT_EQ(collector.References()[2].Target, &outside);
    EXPECT_EQ(collector.References()[3].Target, nullptr);
}

TEST_F(FieldListTest, SetFieldAssignsByKeyAndRefusesUnknownKeysAndOtherTypes) {
    auto& harbour = Spawn("Harbour");
    auto& berth = Spawn("Berth").AddComponent<Berth>();

    SetField(berth, "Harbour", Handle<GameObject>(harbour));
    SetField(berth, "Seats", 3);
    SetField(berth, "Name", "North");
    // The value is wrapped in the optional because it has to have the field's declared type.
    SetField(berth, "Moorings", std::optional<std::vector<Mooring>>(std::vector<Mooring>(2)));
    EXPECT_EQ(berth.Harbour.Get(), &harbour);
    EXPECT_EQ(berth.Seats, 3);
    EXPECT_EQ(berth.Name, "North");
    EXPECT_EQ(berth.Moorings->size(), 2u);

    struct Case {
        const char* Key;
        std::function<void()> Set;
        const char* Message;
    };
    // The rows cover a misspelt key, a float for an int field even though 3.0f would convert
    // without loss, and an empty handle of the wrong type, which shows that the type counts even
    // when there is no target.
    const Case cases[] = {
        {"Harbor", [&] { SetField(berth, "Harbor", Handle<GameObject>(harbour)); }, "Berth has no field 'Harbor'"},
        {"Seats", [&] { SetField(berth, "Seats", 3.0f); }, "Field 'Seats' is a int, not a float"},
        {"Harbour", [&] { SetField(berth, "Harbour", Handle<Probe>()); }, "Field 'Harbour' is a Handle<GameObject>"},
    };
    for (const Case& c : cases) {
        try {
            c.Set();
            ADD_FAILURE() << c.Key << ": expected InvalidOperation";
        } catch (const InvalidOperation& e) {
            // Matches a substring, so the exception may carry more text around the expected
            // message.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Key << ": " << e.what();
        }
    }
    EXPECT_EQ(berth.Seats, 3) << "a refused value changes nothing";
    EXPECT_EQ(berth.Harbour.Get(), &harbour);
}
