/*
 * Checks the registry behind a debug panel, where containers of fields, buttons and texts are
 * grouped by category. Tests register containers, then reach their entries by category and entry
 * name, or compare the whole layout as strings. A container is identified by its pointer, not its
 * contents. The registry calls back into test code through the stored functions, so several tests
 * look at what happens when those functions read changing state or alter the registry itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/services/DebugOptions.hpp"

using namespace Brackwell::Platform;

namespace {

using ContainerPtr = std::shared_ptr<DebugOptionsContainer>;

// Adds one valid button with an empty callback. Layout names a container by its first button, so a
// container passed to it needs at least one.
ContainerPtr Make(std::string category, std::string button = "Press") {
    auto c = std::make_shared<DebugOptionsContainer>();
    c->Category = std::move(category);
    c->Buttons.push_back({std::move(button), [] {}});
    return c;
}

// "Category:first-button" per container, in panel order.
std::vector<std::string> Layout(const DebugOptions& options) {
    std::vector<std::string> out;
    for (const auto& category : options.Categories()) {
        for (const auto& c : category.Containers) {
            // Also confirms that a container sits under its own category, which the returned
            // strings alone would not show.
            EXPECT_EQ(c->Category, category.Name);
            out.push_back(category.Name + ":" + c->Buttons.front().Name);
        }
    }
    return out;
}

TEST(DebugOptionsTest, GroupsContainersByCategoryInRegistrationOrder) {
    DebugOptions options(true);
    auto a1 = Make("A", "a1"), b1 = Make("B", "b1"), a2 = Make("A", "a2");
    EXPECT_TRUE(options.Register(a1));
    EXPECT_TRUE(options.Register(b1));
    EXPECT_TRUE(options.Register(a2));
    // Registered as a1, b1, a2: A was seen first, so a2 joins a1 ahead of B although b1 came
    // before it.
    EXPECT_EQ(Layout(options), (std::vector<std::string>{"A:a1", "A:a2", "B:b1"}));
    ASSERT_EQ(options.Categories().size(), 2u);

    EXPECT_TRUE(options.Remove(a1));
    EXPECT_TRUE(options.Remove(a2));
    // The emptied category goes; registering into it again puts it last.
    EXPECT_EQ(Layout(options), (std::vector<std::string>{"B:b1"}));
    EXPECT_TRUE(options.Register(a1));
    EXPECT_EQ(Layout(options), (std::vector<std::string>{"B:b1", "A:a1"}));
}

TEST(DebugOptionsTest, RegisterAndRemoveAreIdempotentPerContainer) {
    DebugOptions options(true);
    auto c = Make("A");
    auto twin = Make("A"); // equal contents, another container
    EXPECT_TRUE(options.Register(c));
    EXPECT_FALSE(options.Register(c));
    EXPECT_TRUE(options.Register(twin));
    ASSERT_EQ(options.Categories().front().Containers.size(), 2u);

    EXPECT_TRUE(options.Remove(c));
    EXPECT_FALSE(options.Remove(c));
    EXPECT_FALSE(options.IsRegistered(c));
    EXPECT_TRUE(options.IsRegistered(twin));
    // Removing null is a quiet false, while registering null throws.
    EXPECT_FALSE(options.Remove(nullptr));
    EXPECT_FALSE(options.Remove(Make("Never")));
}

TEST(DebugOptionsTest, RejectsIncompleteContainersWithoutRegisteringThem) {
    struct Case {
        const char* Name;
        // Spoils a container that is otherwise valid by appending one incomplete entry. In the
        // button case a good button stands first, so checking the first entry alone would not be
        // enough.
        void (*Break)(DebugOptionsContainer&);
    };
    const Case cases[] = {
        {"field without getter", [](DebugOptionsContainer& c) { c.Fields.push_back({"F", nullptr, [](int) {}}); }},
        {"field without setter", [](DebugOptionsContainer& c) { c.Fields.push_back({"F", [] { return 0; }, nullptr}); }},
        {"button without callback", [](DebugOptionsContainer& c) { c.Buttons.push_back({"B", nullptr}); }},
        {"text without getter", [](DebugOptionsContainer& c) { c.Texts.push_back({"T", nullptr}); }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.Name);
        DebugOptions options(true);
        auto c = Make("A");
        tc.Break(*c);
        EXPECT_THROW(options.Register(c), ArgumentNull);
        EXPECT_FALSE(options.IsRegistered(c));
        // Checking must be finished before the list is touched; creating the category first would
        // leave an empty "A" behind after the throw.
        EXPECT_TRUE(options.Categories().empty());
    }
    DebugOptions options(true);
    EXPECT_THROW(options.Register(nullptr), ArgumentNull);
}

TEST(DebugOptionsTest, FieldsAndButtonsReachTheirOwnContainer) {
    DebugOptions options(true);
    // The callbacks capture these locals by reference, so the test sees directly which container
    // was reached. Both containers use the same entry names, and only the category tells them
    // apart.
    int products = 5, other = 7;
    std::vector<std::string> pressed;
    auto p = std::make_shared<DebugOptionsContainer>();
    p->Category = "Products";
    p->Fields.push_back({"Amount", [&] { return products; }, [&](int v) { products = v; }});
    p->Buttons.push_back({"Go", [&] { pressed.push_back("products"); }});
    auto o = std::make_shared<DebugOptionsContainer>();
    o->Category = "Other";
    o->Fields.push_back({"Amount", [&] { return other; }, [&](int v) { other = v; }});
    o->Buttons.push_back({"Go", [&] { pressed.push_back("other"); }});
    options.Register(p);
    options.Register(o);

    EXPECT_EQ(options.GetField("Products", "Amount"), 5);
    EXPECT_EQ(options.GetField("Other", "Amount"), 7);
    options.SetField("Other", "Amount", -250);
    EXPECT_EQ(other, -250);
    EXPECT_EQ(products, 5);
    options.Press("Products", "Go");
    options.Press("Other", "Go");
    options.Press("Products", "Go");
    EXPECT_EQ(pressed, (std::vector<std::string>{"products", "other", "products"}));

    options.Remove(p);
    EXPECT_THROW(options.Press("Products", "Go"), KeyNotFound);
}

TEST(DebugOptionsTest, UnknownNamesFailWithKeyNotFound) {
    DebugOptions options(true);
    auto c = Make("A", "Button");
    c->Fields.push_back({"Field", [] { return 1; }, [](int) {}});
    options.Register(c);
    EXPECT_THROW(options.GetField("B", "Field"), KeyNotFound);
    // "Button" exists in A, but as a button. Each lookup searches one kind of entry, so a name of
    // another kind counts as unknown.
    EXPECT_THROW(options.GetField("A", "Button"), KeyNotFound);
    EXPECT_THROW(options.SetField("A", "Missing", 1), KeyNotFound);
    EXPECT_THROW(options.Press("A", "Field"), KeyNotFound);
    EXPECT_THROW(options.Press("B", "Button"), KeyNotFound);
    EXPECT_THROW(options.GetText("A", "Field"), KeyNotFound);
}

TEST(DebugOptionsTest, TextLinesAreReadAgainEachTime) {
    DebugOptions options(true);
    // Captured by reference in the getter, so changing it later changes what a fresh read returns.
    std::string task = "Walk";
    auto c = Make("Trees");
    c->Texts.push_back({"Task", [&] { return task; }});
    options.Register(c);
    EXPECT_EQ(options.GetText("Trees", "Task"), "Walk");
    task = "Queue";
    EXPECT_EQ(options.GetText("Trees", "Task"), "Queue") << "the panel shows the current text, not a copy";
    options.Remove(c);
    EXPECT_THROW(options.GetText("Trees", "Task"), KeyNotFound);
}

TEST(DebugOptionsTest, ButtonMayRemoveItsOwnContainerAndRegisterAnother) {
    DebugOptions options(true);
    auto next = Make("B", "next");
    // The callback refers to its container weakly. A shared pointer there would make the container
    // own itself through its button, and it would never be freed.
    std::weak_ptr<DebugOptionsContainer> weakSelf;
    int presses = 0;
    {
        auto self = std::make_shared<DebugOptionsContainer>();
        self->Category = "A";
        // A string of 256 characters is too long for the usual inline buffer and lives on the
        // heap, so reading it from a destroyed callback would touch freed memory. The other
        // variables are captured by reference.
        self->Buttons.push_back({"Close", [&, captured = std::string(256, 'x')] {
                                     ++presses;
                                     // The pointer from lock lasts only until the end of this
                                     // statement. After it, nothing in the callback keeps the
                                     // container alive, so Press must hold on to what it is
                                     // running.
                                     options.Remove(weakSelf.lock());
                                     options.Register(next);
                                     // Still readable after its container left the panel.
                                     EXPECT_EQ(captured.size(), 256u);
                                 }});
        weakSelf = self;
        options.Register(self);
    }
    // The panel's reference is the only one left; the press drops it.
    options.Press("A", "Close");
    EXPECT_EQ(presses, 1);
    // Press must also have let go of its hold by the time it returns.
    EXPECT_TRUE(weakSelf.expired());
    EXPECT_EQ(Layout(options), (std::vector<std::string>{"B:next"}));
}

TEST(DebugOptionsTest, CategoriesAreASnapshot) {
    DebugOptions options(true);
    auto a = Make("A");
    options.Register(a);
    // The copy covers the list, not the containers: removing A and adding B leaves it unchanged,
    // yet its entry is still the same pointer as a.
    auto before = options.Categories();
    options.Remove(a);
    options.Register(Make("B"));
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before.front().Name, "A");
    EXPECT_EQ(before.front().Containers.front(), a);
}

TEST(DebugOptionsTest, AvailabilityFollowsTheBuildUnlessGiven) {
    // Without an argument the answer comes from the build; an explicit argument overrides it.
    EXPECT_EQ(DebugOptions().Available(), DebugOptions::BuiltWithPanel());
    EXPECT_FALSE(DebugOptions(false).Available());
    // A build without the panel still takes registrations, so game code is the same.
    DebugOptions release(false);
    EXPECT_TRUE(release.Register(Make("A")));
}

} // namespace
