// A tree authored in a template file: composites and task types by "$type",
// a task type's own fields, and the errors a bad tree is reported with.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BtRepeat.hpp"
#include "platform/bt/BtSequence.hpp"
#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"

using namespace Brackwell::Platform;

namespace {

// Runs for Ticks ticks, then succeeds.
class WaitTicks : public BtTaskBase<WaitTicks> {
public:
    // A tree that leaves Ticks out or sets it below 1 is rejected while it is read, so OnStart can
    // rely on at least one tick.
    template <class V>
    void Fields(V& v) { v.Required("Ticks", Ticks, FieldRule::AtLeast(1)); }
    // Reloads the counter on each start, so the same instance waits its full time again in the
    // next round of a repeat.
    void OnStart() override { _left = Ticks; }
    // Decrements before comparing. With Ticks = 2 the first update leaves 1 and returns Running,
    // the second leaves 0 and returns Success; with Ticks = 1 the first update already succeeds.
    TaskStatus OnUpdate() override { return --_left > 0 ? TaskStatus::Running : TaskStatus::Success; }

    int Ticks = 1;

private:
    int _left = 0;
};

// Makes the class available to template files under this "$type" name.
DOCKMERE_REGISTER(Record<BtTask>, WaitTicks, "Test.WaitTicks");

class BehaviourTreeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // Wraps the tree in the smallest template that can hold it, one runner component with the tree
    // as its Root field. The result is the library's own template object, so a test instantiates
    // it and runs the copy.
    const GameObject& Read(nlohmann::json root) {
        nlohmann::json doc = {{"components", {{{"type", "BehaviourTreeRunner"}, {"fields", {{"Root", std::move(root)}}}}}}};
        templates.Declare("Walker", "templates/Walker.json", std::move(doc));
        templates.ReadDeclared();
        return *templates.Find("Walker").Get();
    }

    Engine engine;
    // Built with the engine, so it is declared after it and destroyed before it.
    TemplateLibrary templates{engine};
};

TEST_F(BehaviourTreeContentTest, ATemplateTreeIsBuiltAndEachCopyRunsIt) {
    const GameObject& walker = Read({{"$type", "Repeat"},
                                     {"Child",
                                      {{"$type", "Sequence"},
                                       {"Children", {{{"$type", "Test.WaitTicks"}, {"Ticks", 2}},
                                                     {{"$type", "Test.WaitTicks"}, {"Ticks", 1}}}}}}});
    GameObject& copy = engine.Instantiate(walker);
    copy.SetActive(true);
    auto* runner = copy.GetComponent<BehaviourTreeRunner>();
    ASSERT_NE(dynamic_cast<BtRepeat*>(runner->Root()), nullptr);
    auto waits = runner->FindTasks<WaitTicks>();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0]->Ticks, 2);
    auto* sequence = runner->FindTasks<BtSequence>().at(0);

    engine.Step(1.0 / 30);
    EXPECT_EQ(sequence->Current(), 0u) << "the first wait runs two ticks";
    // The first wait goes from 1 to 0 and succeeds, so the sequence starts the second wait in the
    // same tick, which needs just one update and ends the round.
    engine.Step(1.0 / 30);
    EXPECT_FALSE(sequence->IsRunning()) << "both waits finished in the second tick; the round ended";
    engine.Step(1.0 / 30);
    EXPECT_TRUE(waits[0]->IsRunning()) << "the next round began";
}

TEST_F(BehaviourTreeContentTest, ABadTreeNamesTheFieldAtFault) {
    struct Case {
        const char* name;
        nlohmann::json root;
        // A piece of text the error message must contain, either the path of the field or the
        // reason.
        std::string expected;
    };
    const Case cases[] = {
        {"unknown task type", {{"$type", "Dance"}}, "BehaviourTreeRunner.Root.$type"},
        {"a sequence without children", {{"$type", "Sequence"}, {"Children", nlohmann::json::array()}},
         "needs at least one task"},
        {"a repeat without its child", {{"$type", "Repeat"}}, "Root.Child"},
        {"a task field under its minimum",
         {{"$type", "Sequence"}, {"Children", {{{"$type", "Test.WaitTicks"}, {"Ticks", 0}}}}},
         "Root.Children[0].Ticks"},
        {"an unknown task field", {{"$type", "Test.WaitTicks"}, {"Ticks", 1}, {"Speed", 2}}, "Root.Speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library per case keeps a template that failed to read from affecting the next one.
        TemplateLibrary fresh{engine};
        nlohmann::json doc = {{"components", {{{"type", "BehaviourTreeRunner"}, {"fields", {{"Root", c.root}}}}}}};
        // Stays in place when nothing is thrown, so both searches below fail and print it.
        std::string message = "no error";
        try {
            // c refers into the array, so the pointer difference is its index and the names run
            // from Bad0 to Bad4.
            fresh.Declare(std::string("Bad") + std::to_string(&c - cases), "templates/Bad.json", doc);
            fresh.ReadDeclared();
        } catch (const ContentError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.find("templates/Bad.json"), std::string::npos) << message;
    }
}

} // namespace
