// Loads every shipped content file with every layer's types registered, opens
// every scene of the build list, and copies every shipped template.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/ReferenceCollector.hpp"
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


namespace {

// Pairs each object and component of a template with its copy's, and
// checks each copied reference field against the template's.
class CopyReferenceCheck {
public:
    void Pair(const GameObject& original, const GameObject& copy, const std::string& path) {
        _copies[&original] = &copy;
        _paths[&original] = path;
        auto originals = original.GetComponents<Component>();
        auto copies = copy.GetComponents<Component>();
        ASSERT_EQ(originals.size(), copies.size()) << path;
        for (std::size_t i = 0; i < originals.size(); ++i) {
            _copies[originals[i]] = copies[i];
            _paths[originals[i]] = path + "#" + originals[i]->TypeTag();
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
            ReferenceCollector fromTemplate, fromCopy;
            original->CollectReferences(fromTemplate);
            copy->CollectReferences(fromCopy);
            const std::string where = templateName + ": " + _paths[original];
            const auto& expected = fromTemplate.References();
            const auto& actual = fromCopy.References();
            EXPECT_EQ(expected.size(), actual.size()) << where;
            for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
                const std::string field = where + "." + expected[i].Path;
                EXPECT_EQ(expected[i].Path, actual[i].Path) << field;
                auto it = _copies.find(expected[i].Target);
                if (it == _copies.end()) {
                    EXPECT_EQ(actual[i].Target, expected[i].Target) << field << ": a reference out of the template is kept";
                } else {
                    ++inside;
                    EXPECT_EQ(actual[i].Target, it->second)
                        << field << " pointed at " << _paths[expected[i].Target] << " in the template";
                }
            }
        }
        return inside;
    }

private:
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
    holder.SetActive(false);

    const std::vector<std::string> names = library.Templates().Names();
    ASSERT_FALSE(names.empty());
    int inside = 0;
    for (const std::string& name : names) {
        TemplateRef ref = library.Templates().Find(name);
        ASSERT_TRUE(ref) << name;
        GameObject& copy = ref.Instantiate(&holder);
        CopyReferenceCheck check;
        check.Pair(*ref.Get(), copy, name);
        inside += check.Check(name);
    }
    EXPECT_GT(inside, 0) << "the shipped templates hold references inside themselves";
}
