// A character template as content writes it: a tree whose game tasks carry
// slot ids, and a state machine binding a bubble to one of them. Every copy
// switches its own bubble; a binding to an id of another kind is refused.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/IdAsset.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"
#include "platform/scene_io/RecordRegistry.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "world/ai/AiActionTaskBase.hpp"
#include "world/ai/AiStateMachine.hpp"

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Gameplay::Ai::AiActionTaskBase;
using Brackwell::Dockmere::Gameplay::Ai::AiStateMachine;

namespace {

// Runs for Ticks ticks, then succeeds.
class AiWait : public BtTaskBase<AiWait, AiActionTaskBase> {
public:
    template <class V>
    void Fields(V& v) {
        // The base fields are read first because content also gives each task an Id, which this
        // class does not declare itself.
        AiActionTaskBase::Fields(v);
        v.Required("Ticks", Ticks, FieldRule::AtLeast(1));
    }
    void OnAfterStart() override { _left = Ticks; }
    // Counts the current update before testing: with Ticks 2 the first update leaves 1 and runs
    // on, the second leaves 0 and succeeds. OnAfterStart reloads the count, so a restarted task
    // waits its full time again.
    TaskStatus OnUpdate() override { return --_left > 0 ? TaskStatus::Running : TaskStatus::Success; }

    int Ticks = 1;

private:
    int _left = 0;
};

DOCKMERE_REGISTER(Record<BtTask>, AiWait, "Test.AiWait");

// A passenger that walks, then queues, with its bubble bound to `stateId`.
nlohmann::json Passenger(const std::string& stateId) {
    std::string text = R"({
      "components": [
        { "type": "BehaviourTreeRunner", "fields": { "Root": { "$type": "Sequence", "Children": [
            { "$type": "Test.AiWait", "Ticks": 2, "Id": { "id": "Walk" } },
            { "$type": "Test.AiWait", "Ticks": 3, "Id": { "id": "Queue" } } ] } } },
        { "type": "AiStateMachine", "fields": { "Brains": { "ref": "Passenger" },
            "States": [ { "Id": { "id": "STATE" }, "State": { "ref": "Passenger/QueueBubble" } } ] } }
      ],
      "children": [ { "name": "QueueBubble" } ]
    })";
    // Only the first match is replaced, and the search is case-sensitive, so the keys States and
    // State are not hit. The 5 is the length of the placeholder.
    text.replace(text.find("STATE"), 5, stateId);
    return nlohmann::json::parse(text);
}

class AiContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        ids.LoadJson(nlohmann::json::parse(R"({"kind": "AiActionTaskId", "ids": [
                         {"name": "Walk", "guid": "9a3c1f20-6d4b-4e1a-8f2c-1b2c3d4e5f01"},
                         {"name": "Queue", "guid": "9a3c1f20-6d4b-4e1a-8f2c-1b2c3d4e5f02"}]})"),
                     "ids/AiTasks.json");
        // Vest is a known id of a second kind, so a binding to it is refused for its kind and not
        // because the name is unknown.
        ids.LoadJson(nlohmann::json::parse(R"({"kind": "EquipmentId", "ids": [
                         {"name": "Vest", "guid": "9a3c1f20-6d4b-4e1a-8f2c-1b2c3d4e5f03"}]})"),
                     "ids/Equipment.json");
        templates.SetIds(&ids);
    }

    // Templates refers to both engine and ids, so it is declared last: members are destroyed in
    // reverse order and it goes first.
    Engine engine;
    IdAssetLibrary ids;
    TemplateLibrary templates{engine};
};

TEST_F(AiContentTest, EachCopyOfATemplateSwitchesItsOwnBubbleWithItsOwnTask) {
    templates.Declare("Passenger", "templates/Passenger.json", Passenger("Queue"));
    templates.ReadDeclared();
    const GameObject& passenger = *templates.Find("Passenger").Get();
    GameObject& first = engine.Instantiate(passenger);
    first.SetActive(true);
    // This tick puts the copies one step apart. The first walks on steps 1 and 2 and queues on
    // steps 2 to 4, since the next child starts in the tick that ends the walk; the second walks
    // on 2 and 3 and queues on 3 to 5. A counter or bubble shared between copies would break the
    // expectations below.
    engine.Step(1.0 / 30);
    GameObject& second = engine.Instantiate(passenger);
    second.SetActive(true);
    GameObject* firstBubble = first.FindChild("QueueBubble");
    GameObject* secondBubble = second.FindChild("QueueBubble");
    ASSERT_TRUE(firstBubble && secondBubble);
    EXPECT_FALSE(secondBubble->ActiveSelf()) << "a bound bubble starts inactive though the template has it active";

    engine.Step(1.0 / 30); // the first passenger's walk ends; it queues
    EXPECT_TRUE(firstBubble->ActiveSelf());
    EXPECT_FALSE(secondBubble->ActiveSelf()) << "the second passenger is still walking";
    engine.Step(1.0 / 30);
    EXPECT_TRUE(secondBubble->ActiveSelf());
    engine.Step(1.0 / 30);
    EXPECT_FALSE(firstBubble->ActiveSelf()) << "the first passenger's queue task ended";
    EXPECT_TRUE(secondBubble->ActiveSelf()) << "the second one queues a tick longer";
    engine.Step(1.0 / 30);
    EXPECT_FALSE(secondBubble->ActiveSelf());

    auto* machine = first.GetComponent<AiStateMachine>();
    ASSERT_EQ(machine->Tasks().size(), 2u);
    // Tasks follow tree order, so index 1 is Queue. Comparing addresses asks for the very asset
    // the library holds, not an equal copy.
    EXPECT_EQ(dynamic_cast<const IdAsset*>(machine->Tasks()[1]->Id().get()), ids.Find("Queue").get())
        << "the task's id is the content's id asset";
}

TEST_F(AiContentTest, ABindingToAnIdOfAnotherKindNamesTheField) {
    // Stays as it is if nothing is thrown, so the checks below fail and print it.
    std::string message = "no error";
    try {
        templates.Declare("Passenger", "templates/Passenger.json", Passenger("Vest"));
        templates.ReadDeclared();
    } catch (const ContentError& e) {
        message = e.what();
    }
    // The message has to lead a content writer to the mistake: the file, the path to the field
    // with its zero-based index, and the kind expected there.
    EXPECT_NE(message.find("templates/Passenger.json"), std::string::npos) << message;
    EXPECT_NE(message.find("States[0].Id"), std::string::npos) << message;
    EXPECT_NE(message.find("AiActionTaskId"), std::string::npos) << message;
}

} // namespace
