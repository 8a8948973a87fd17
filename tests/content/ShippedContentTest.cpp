// Loads every shipped content file with every layer's types registered,
// through the project context as the game boots, and opens every scene of
// the build list; a gameplay scene without its tutorial gate fails its load
// naming the scene and what is missing; every shipped template copies with
// its references pointing inside the copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <utility>
#include <map>

#include "game/session/GameSession.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ReferenceCollector.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene_io/ContentLibrary.hpp"

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Game::GameSession;
using Brackwell::Dockmere::Game::GameSessionSettings;

namespace {

// Returns a path that does not exist yet: whatever an earlier run left there is deleted, and
// nothing is created. A caller that copies files into it must create the folder first.
std::filesystem::path TempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("dockmere-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
    std::filesystem::remove_all(folder);
    return folder;
}

// Keeps the session's persistent data under the test's own folder, so saves neither come from nor
// leak into another run. ContentRoot keeps its default unless the caller sets it.
GameSessionSettings SettingsIn(const std::filesystem::path& folder) {
    GameSessionSettings settings;
    settings.Project.PersistentDataPath = folder / "data";
    return settings;
}

// Opens a scene of the build list next to the loaded ones.
SceneOperation OpenScene(Engine& engine, const std::string& name) {
    SceneOperation op = engine.LoadSceneAdditive(name);
    // Runs the engine's own load frame count plus one, so that the returned operation can be
    // checked straight away without a further wait.
    engine.RunFrames(engine.LoadFrames() + 1, GameSession::FrameStep);
    return op;
}

} // namespace

TEST(ShippedContent, EveryShippedFileLoadsAndEveryBuildListSceneOpens) {
    const auto folder = TempFolder("shipped");
    {
        // Declared before the session so that it is already capturing during Boot and is destroyed
        // only after the session; the error count below therefore covers the start-up as well as
        // each scene opened later.
        LogCapture capture;
        GameSession session(SettingsIn(folder));
        ASSERT_NO_THROW(session.Boot());
        const auto& buildList = session.Context().Content().BuildList();
        ASSERT_FALSE(buildList.empty());
        EXPECT_EQ(buildList.front(), "Startup");
        EXPECT_NE(std::find(buildList.begin(), buildList.end(), "Gameplay"), buildList.end());
        Engine& engine = session.Engine();
        ASSERT_NE(engine.FindScene("Startup"), nullptr);
        // The start-up brings the gameplay scene in as the game does; any
        // other scene of the list is opened beside it.
        ASSERT_TRUE(session.RunUntil([&engine] { return engine.FindScene("Gameplay") != nullptr; }, 60.0));
        // Starts at 1 because entry 0 is Startup, which was asserted above to be loaded already.
        for (std::size_t i = 1; i < buildList.size(); ++i) {
            // Gameplay was brought in by the start-up, so opening it again here would add a second
            // one; the same goes for any other scene already present.
            if (engine.FindScene(buildList[i])) continue;
            SceneOperation op = OpenScene(engine, buildList[i]);
            EXPECT_TRUE(op.IsDone() && !op.IsFailed()) << buildList[i] << ": " << op.Error();
        }
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "every scene wires without errors";
    }
    // Stands outside the block so that the session is destroyed before its data folder is deleted.
    std::filesystem::remove_all(folder);
}

// Each pass edits a private copy of the shipped content, removes one reference from the gameplay
// scene and expects the load operation, not Boot, to report it.
TEST(ShippedContent, AGameplaySceneWithoutItsTutorialGateFailsNamingTheSceneAndTheMissingObject) {
    for (const std::string field : {"MoveHand", "TouchMotionInput"}) {
        SCOPED_TRACE(field);
        const auto folder = TempFolder(field);
        // The recursive copy creates its target folder content but not that folder's parents, so
        // the parent has to exist first.
        std::filesystem::create_directories(folder);
        std::filesystem::copy(ContentLibrary::DefaultRoot(), folder / "content", std::filesystem::copy_options::recursive);
        const auto scenePath = folder / "content" / "scenes" / "Gameplay.json";
        std::string text;
        {
            // The inner block closes the input stream before the same file is opened for writing.
            std::ifstream in(scenePath);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Drops the installer's reference, as a scene edit that lost the object would.
        const std::size_t at = text.find("\"" + field + "\"");
        ASSERT_NE(at, std::string::npos);
        // Erases from the key's opening quote up to the line break, which stays. This relies on
        // the entry lying on one line together with its comma; an entry spread over several lines
        // would leave broken JSON and fail for another reason.
        const std::size_t lineEnd = text.find('\n', at);
        text.erase(at, lineEnd - at);
        // The temporary stream is flushed and closed at the end of this statement, so the edited
        // scene is on disk before the session boots.
        std::ofstream(scenePath) << text;

        GameSessionSettings settings = SettingsIn(folder);
        settings.Project.ContentRoot = folder / "content";
        {
            GameSession session(settings);
            // Boot has to succeed with the damaged scene, which shows that the failure belongs to
            // opening Gameplay.
            ASSERT_NO_THROW(session.Boot());
            SceneOperation op = OpenScene(session.Engine(), "Gameplay");
            ASSERT_TRUE(op.IsFailed()) << "the gameplay scene loaded without " << field;
            // The error gives the scene's path relative to the content root, so the check holds
            // although the root is a temporary folder.
            EXPECT_NE(op.Error().find("scenes/Gameplay.json"), std::string::npos) << op.Error();
            EXPECT_NE(op.Error().find(field), std::string::npos) << op.Error();
        }
        std::filesystem::remove_all(folder);
    }
}

namespace {

// Pairs each object and component of a template with its copy's, and
// checks each copied reference field against the template's.
class CopyReferenceCheck {
public:
    // Walks both trees in step, matching components and children by index. An ASSERT leaves only
    // the current call, so after a mismatch the callers above carry on with their next child. The
    // whole tree must be paired before Check runs, since a reference may point at any part of it.
    void Pair(const GameObject& original, const GameObject& copy, const std::string& path) {
        _copies[&original] = &copy;
        _paths[&original] = path;
        auto originals = original.GetComponents<Component>();
        auto copies = copy.GetComponents<Component>();
        ASSERT_EQ(originals.size(), copies.size()) << path;
        for (std::size_t i = 0; i < originals.size(); ++i) {
            _copies[originals[i]] = copies[i];
            // Builds a readable place for failure messages: a component tagged Door on the child
            // Arm of template Crane becomes Crane/Arm#Door.
            _paths[originals[i]] = path + "#" + originals[i]->TypeTag();
            // Components are also kept as a list because only they are asked for references;
            // paired objects matter just as possible targets.
            _components.emplace_back(originals[i], copies[i]);
        }
        ASSERT_EQ(original.ChildCount(), copy.ChildCount()) << path;
        for (std::size_t i = 0; i < original.ChildCount(); ++i) {
            Pair(original.Child(i), copy.Child(i), path + "/" + original.Child(i).Name());
        }
    }

    // The number of references that pointed inside the template.
    int Check(const std::string& templateName) {
        int inside = 0;
        for (auto [original, copy] : _components) {
            // References are compared by position, so both collectors must receive them in the
            // same order; the Path comparison below exposes a shift.
            ReferenceCollector fromTemplate, fromCopy;
            original->CollectReferences(fromTemplate);
            copy->CollectReferences(fromCopy);
            const std::string where = templateName + ": " + _paths[original];
            const auto& expected = fromTemplate.References();
            const auto& actual = fromCopy.References();
            EXPECT_EQ(expected.size(), actual.size()) << where;
            // A size mismatch is reported without stopping, so the shorter length keeps the
            // indexing within both lists.
            for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
                const std::string field = where + "." + expected[i].Path;
                EXPECT_EQ(expected[i].Path, actual[i].Path) << field;
                // A target found among the paired originals lies inside the template and must be
                // replaced by its counterpart. Any other target, null included, is not in the map
                // and must be unchanged in the copy.
                auto it = _copies.find(expected[i].Target);
                if (it == _copies.end()) {
                    EXPECT_EQ(actual[i].Target, expected[i].Target) << field << ": a reference out of the template is kept";
                } else {
                    // Counted before the comparison, so the total says how many references were
                    // examined, not how many were right.
                    ++inside;
                    EXPECT_EQ(actual[i].Target, it->second)
                        << field << " pointed at " << _paths[expected[i].Target] << " in the template";
                }
            }
        }
        return inside;
    }

private:
    // Keyed by address through Tracked, the common base of objects and components, so one map
    // serves both kinds of target. The pointers are not owned; template and copy must outlive the
    // check.
    std::map<const Tracked*, const Tracked*> _copies;
    std::map<const Tracked*, std::string> _paths;
    std::vector<std::pair<Component*, Component*>> _components;
};

} // namespace

TEST(ShippedContent, EveryTemplateCopyPointsInsideItselfWhereTheTemplatePointedInsideTheTemplate) {
    Engine engine;
    ContentLibrary library(ContentLibrary::DefaultRoot(), engine);
    ASSERT_NO_THROW(library.Attach());
    SceneOperation first = engine.LoadStartupScene();
    ASSERT_TRUE(first.IsDone() && !first.IsFailed()) << first.Error();
    // Copies wait under an inactive holder, so none of them wakes.
    GameObject& holder = engine.CreateObject("Holder");
    // Must come before the first Instantiate, as the copies are created directly under this
    // holder.
    holder.SetActive(false);

    const std::vector<std::string> names = library.Templates().Names();
    ASSERT_FALSE(names.empty());
    int inside = 0;
    for (const std::string& name : names) {
        TemplateRef ref = library.Templates().Find(name);
        ASSERT_TRUE(ref) << name;
        GameObject& copy = ref.Instantiate(&holder);
        // A new check for each template keeps Check from going over the components of earlier
        // templates again, which would count their references twice.
        CopyReferenceCheck check;
        check.Pair(*ref.Get(), copy, name);
        inside += check.Check(name);
    }
    // Guards against an empty success: with a total of 0, the comparison for references inside a
    // template would never have run.
    EXPECT_GT(inside, 0) << "the shipped templates hold references inside themselves";
}
