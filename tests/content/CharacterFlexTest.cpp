// The shipped character templates play their flex on request while standing
// still, again and again: a second flex in a row must end like the first, or
// whoever awaits it (the upgrade station, a level-up) waits forever.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/tasks/Task.hpp"
#include "world/characters/CharacterAnimationsBase.hpp"

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Gameplay::Characters::CharacterAnimationsBase;

namespace {

constexpr double Dt = 1.0 / 30.0;

TEST(CharacterFlex, EveryCharacterTemplateEndsEachFlexInARowWhileStandingStill) {
    Engine engine;
    ContentLibrary library(ContentLibrary::DefaultRoot(), engine);
    ASSERT_NO_THROW(library.Attach());
    SceneOperation first = engine.LoadStartupScene();
    ASSERT_TRUE(first.IsDone() && !first.IsFailed()) << first.Error();

    for (const std::string name : {"Player", "Officer", "Assistant", "Passenger"}) {
        SCOPED_TRACE(name);
        TemplateRef ref = library.Templates().Find(name);
        ASSERT_TRUE(ref);
        GameObject& character = ref.Instantiate(nullptr);
        character.SetActive(true);
        engine.RunFrames(2, Dt);
        auto* animations = character.GetComponentInChildren<CharacterAnimationsBase>(true);
        ASSERT_NE(animations, nullptr);
        for (int round = 0; round < 3; ++round) {
            Task<> flex = animations->PlayFlexAsync({});
            for (int frame = 0; frame < 90 && !flex.IsCompleted(); ++frame) engine.RunFrames(1, Dt);
            EXPECT_TRUE(flex.IsCompleted()) << "flex " << round + 1 << " in a row never ended";
        }
        // A flex asked for while the previous one still plays ends too.
        Task<> a = animations->PlayFlexAsync({});
        engine.RunFrames(5, Dt);
        Task<> b = animations->PlayFlexAsync({});
        for (int frame = 0; frame < 90 && !b.IsCompleted(); ++frame) engine.RunFrames(1, Dt);
        EXPECT_TRUE(a.IsCompleted());
        EXPECT_TRUE(b.IsCompleted()) << "a flex asked for during a flex never ended";
    }
}

} // namespace
