// Loads every shipped content file with every layer's types registered, and
// opens every scene of the build list.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/scene_io/ContentLibrary.hpp"

using namespace Brackwell::Platform;

TEST(ShippedContent, EveryShippedFileLoadsAndEveryBuildListSceneOpens) {
    Engine engine;
    ContentLibrary library(ContentLibrary::DefaultRoot(), engine);
    ASSERT_NO_THROW(library.Attach());
    ASSERT_FALSE(library.BuildList().empty());
    EXPECT_EQ(library.BuildList().front(), "Startup");
    EXPECT_NE(std::find(library.BuildList().begin(), library.BuildList().end(), "Gameplay"), library.BuildList().end());
    SceneOperation first = engine.LoadStartupScene();
    ASSERT_TRUE(first.IsDone() && !first.IsFailed()) << first.Error();
    for (std::size_t i = 1; i < library.BuildList().size(); ++i) {
        SceneOperation op = engine.LoadSceneAdditive(library.BuildList()[i]);
        engine.RunFrames(engine.LoadFrames() + 1, 1.0 / 30);
        EXPECT_TRUE(op.IsDone() && !op.IsFailed()) << library.BuildList()[i] << ": " << op.Error();
    }
    EXPECT_EQ(engine.LoadedScenes().size(), library.BuildList().size());
}

