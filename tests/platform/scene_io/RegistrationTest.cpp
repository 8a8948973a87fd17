// A name registered twice, in any of the scene registries, is refused with a
// message naming both registrations; through DOCKMERE_REGISTER the program
// stops at once.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Registration.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/IdKindRegistry.hpp"
#include "platform/scene_io/RecordRegistry.hpp"
#include "tests/platform/scene_io/SceneIoTestTypes.hpp"

namespace SceneIoTest {
namespace {

// Made-up places in the source, different in both file and line, so that a message that mixes them
// up or names one twice does not match.
const RegistrationSite First{"shell/first/First.cpp", 12};
const RegistrationSite Second{"shell/second/Second.cpp", 40};

// One way to register a name twice, with the full message expected. The text is compared as a
// whole, so the order of the two sites counts as well.
struct Case {
    const char* Registry;
    // Registers "Twice" at the site in a fresh registry of the kind; returns
    // the second attempt.
    std::function<void(RegistrationSite, RegistrationSite)> RegisterTwice;
    const char* Message;
};

TEST(RegistrationTest, ANameRegisteredTwiceIsRefusedNamingBothSites) {
    const Case cases[] = {
        {"components",
         [](RegistrationSite a, RegistrationSite b) {
             ComponentRegistry registry;
             registry.Register<Marker>("Twice", a);
             registry.Register<Mover>("Twice", b);
         },
         "Component type 'Twice' is registered twice: at shell/first/First.cpp:12 and at shell/second/Second.cpp:40"},
        {"records",
         [](RegistrationSite a, RegistrationSite b) {
             RecordRegistry<IConfig> registry;
             registry.Register<CashConfig>("Twice", a);
             registry.Register<SpeedConfig>("Twice", b);
         },
         "Record type 'Twice' is registered twice: at shell/first/First.cpp:12 and at shell/second/Second.cpp:40"},
        {"id kinds",
         [](RegistrationSite a, RegistrationSite b) {
             IdKindRegistry registry;
             // Even the same type is refused the second time: the name is what has to be unique.
             registry.Register<IdAsset>("Twice", a);
             registry.Register<IdAsset>("Twice", b);
         },
         "Id kind 'Twice' is registered twice: at shell/first/First.cpp:12 and at shell/second/Second.cpp:40"},
        {"a direct call after the macro",
         [](RegistrationSite a, RegistrationSite) {
             ComponentRegistry registry;
             registry.Register<Marker>("Twice", a);
             // No site is passed here, and the message then says "a direct call" in place of a
             // file and line.
             registry.Register<Marker>("Twice");
         },
         "Component type 'Twice' is registered twice: at shell/first/First.cpp:12 and at a direct call"},
    };
    for (const auto& c : cases) {
        try {
            // Each lambda makes its own registry, so the cases can all use the name "Twice"
            // without disturbing one another.
            c.RegisterTwice(First, Second);
            ADD_FAILURE() << c.Registry << ": the second registration was accepted";
        } catch (const InvalidOperation& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.Registry;
        }
    }
}

TEST(RegistrationTest, TheFirstRegistrationOfANameStaysInPlace) {
    ComponentRegistry registry;
    registry.Register<Marker>("Twice", First);
    EXPECT_THROW(registry.Register<Mover>("Twice", Second), InvalidOperation);
    // The refused call must leave the earlier entry as it was, neither removed nor replaced.
    ASSERT_NE(registry.Find("Twice"), nullptr);
    Engine engine;
    // Adding a component takes a game object, so the engine first loads a startup scene that sets
    // up nothing.
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& object = engine.CreateObject("Probe");
    // The entry does not tell its type directly, so the test lets it create a component and looks
    // at what comes out.
    Component& added = registry.Find("Twice")->Add(object);
    EXPECT_NE(dynamic_cast<Marker*>(&added), nullptr) << "the second type replaced the first";
}

TEST(RegistrationTest, SourcePathsAreShownFromTheSourceTree) {
    // Leading "../" and "./" steps are cut off, so the text does not depend on the folder the
    // build ran in. A site without a file is shown as a direct call.
    EXPECT_EQ((RegistrationSite{"../../shell/ui/Rotator.cpp", 14}.ToString()), "shell/ui/Rotator.cpp:14");
    EXPECT_EQ((RegistrationSite{"./platform/ui/UiContent.cpp", 3}.ToString()), "platform/ui/UiContent.cpp:3");
    EXPECT_EQ(RegistrationSite{}.ToString(), "a direct call");
}

// Builtin registrations: both made with the one macro, as two .cpp files would.
constexpr int FirstClashLine = __LINE__ + 2;
void RegisterTheSameNameTwice() {
    DOCKMERE_REGISTER(Component, Marker, "RegistrationTest.Clash");
    DOCKMERE_REGISTER(Component, Mover, "RegistrationTest.Clash");
}

TEST(RegistrationDeathTest, TheMacroStopsTheProgramNamingBothRegistrations) {
    // In this style the child process starts the test program afresh and runs only this test,
    // which avoids forking while other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // FirstClashLine finds the first macro by counting two lines down from itself, and the second
    // macro is taken to be one line further. Nothing, not even a comment, may be put between the
    // constant and the two macros without changing these offsets.
    const int line = FirstClashLine;
    const std::string file = "tests/platform/scene_io/RegistrationTest.cpp:";
    // This is a regular expression: ".*" allows for whatever stands before the path. The failure
    // is reported at the second macro, on line + 1, and the clash then lists the first site before
    // the second.
    const std::string expected = "dockmere: cannot start: registration at .*" + file + std::to_string(line + 1) +
                                 " failed: Component type 'RegistrationTest.Clash' is registered twice: at .*" +
                                 file + std::to_string(line) + " and at .*" + file + std::to_string(line + 1);
    // The clash happens in the child process only, so this process keeps its registries as they
    // were. The program has to end with exit code 1; a crash or an abort would not match.
    EXPECT_EXIT(RegisterTheSameNameTwice(), ::testing::ExitedWithCode(1), expected);
}

} // namespace
} // namespace SceneIoTest
