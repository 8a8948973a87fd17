// A small harness for the quest tests: an engine whose scene injects copies
// through a project container holding the message broker, an in-memory save
// and a fake level lookup, quest objects built in code, and a record of the
// quest messages in publish order.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistentObject.hpp"
#include "level/quests/IQuestTargetLocator.hpp"
#include "level/quests/PlaneLaunchQuestTargetData.hpp"
#include "level/quests/UnlockLevelObjectQuestTargetData.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/di/Container.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/text/Guid.hpp"
#include "progression/quests/Quest.hpp"
#include "progression/quests/QuestMessages.hpp"
#include "progression/quests/QuestStatePersistentComponent.hpp"

namespace Brackwell::Quests::Testing {

// Equal numbers give equal Guids, and n fills the last twelve digits: 3 ends in 000000000003. It
// must not be negative, since a minus sign would spoil the text and leave no parsed value to
// dereference.
inline Platform::Guid G(int n) {
    // The text is 36 characters and a terminator, which fits in 40.
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return *Platform::Guid::TryParse(text);
}

// Saved objects stay in a plain vector for as long as the fixture lives. That is what lets a test
// destroy a manager and start another on the same save.
class MemoryPersistence : public ::Brackwell::Utils::Persistence::IPersistenceService {
public:
    using PersistenceId = ::Brackwell::Utils::Persistence::PersistenceId;
    using PersistentObject = ::Brackwell::Utils::Persistence::PersistentObject;

    // The output is cleared first, so a miss does not leave the caller with an object from an
    // earlier lookup. A null id is a miss.
    bool TryGet(const std::shared_ptr<const PersistenceId>& id, std::shared_ptr<PersistentObject>& obj) const override {
        obj = nullptr;
        if (!id) return false;
        for (const auto& o : Objects)
            if (o->Id() && o->Id()->Equals(id.get())) {
                obj = o;
                return true;
            }
        return false;
    }
    std::shared_ptr<PersistentObject> Create(const std::shared_ptr<const PersistenceId>& id) override {
        std::shared_ptr<PersistentObject> existing;
        // One id may own only one object. A second one would be unreachable, as TryGet returns the
        // first match.
        if (TryGet(id, existing)) throw Platform::InvalidOperation("exists");
        Objects.push_back(std::make_shared<PersistentObject>(id));
        return Objects.back();
    }
    std::vector<std::shared_ptr<PersistentObject>> Objects;
};

// The level as the targets see it: which unlockers are registered and open,
// where the level objects and the departure areas' parts stand, and how many
// passengers sit on each area's plane.
class FakeLocator : public Dockmere::Quests::IQuestTargetLocator {
public:
    // One shape serves several lists, but Unlocked is read only for entries in Unlockers.
    struct Entry {
        Platform::Guid Guid;
        bool Unlocked = false;
        Platform::Vector3 Position{0.0f};
    };
    struct Plane {
        Platform::Guid Guid;
        int Seated = 0;
    };
    // Tests fill these lists directly. An empty list makes its lookups answer "not there", which
    // is the starting state.
    std::vector<Entry> Unlockers;
    std::vector<Entry> Objects;
    std::vector<Entry> Senders;
    std::vector<Entry> CargoZones;
    std::vector<Entry> Gates;
    std::vector<Entry> LaunchPads;
    std::vector<Plane> Planes;
    int Equipped = 0;

    // The pointer leads into the list itself and holds only until that list changes. The first
    // entry with the Guid wins, and null means there is none.
    const Entry* FindIn(const std::vector<Entry>& list, const Id& id) const {
        for (const auto& e : list)
            if (e.Guid == id.Guid()) return &e;
        return nullptr;
    }
    // There are three answers: no value when the unlocker is not registered, false when it is
    // registered but still locked, and true when it is open.
    std::optional<bool> IsUnlockerUnlocked(const Id& id) const override {
        if (const auto* e = FindIn(Unlockers, id)) return e->Unlocked;
        return std::nullopt;
    }
    std::optional<Platform::Vector3> UnlockerPosition(const Id& id) const override {
        if (const auto* e = FindIn(Unlockers, id)) return e->Position;
        return std::nullopt;
    }
    // There is no list of receivers here, so no receiver has a position in these tests.
    std::optional<Platform::Vector3> ReceiverPosition(const Id&) const override { return std::nullopt; }
    std::optional<Platform::Vector3> SenderPosition(const Id& id) const override { return PositionIn(Senders, id); }
    std::optional<Platform::Vector3> LevelObjectPosition(const Id& id) const override { return PositionIn(Objects, id); }
    std::optional<Platform::Vector3> CargoLoadingPosition(const Id& id) const override { return PositionIn(CargoZones, id); }
    std::optional<Platform::Vector3> GatePosition(const Id& id) const override { return PositionIn(Gates, id); }
    std::optional<Platform::Vector3> LaunchPosition(const Id& id) const override { return PositionIn(LaunchPads, id); }
    // An area without a plane gives no value, which differs from 0, a plane with nobody seated.
    std::optional<int> SeatedPassengers(const Id& id) const override {
        for (const auto& plane : Planes)
            if (plane.Guid == id.Guid()) return plane.Seated;
        return std::nullopt;
    }
    int EquippedPassengers() const override { return Equipped; }
    std::optional<Platform::Vector3> PositionIn(const std::vector<Entry>& list, const Id& id) const {
        if (const auto* e = FindIn(list, id)) return e->Position;
        return std::nullopt;
    }
};

// Every quest message in publish order, as "Counted Quest1 +2",
// "State Quest1 Completed", "ContainerRewarded 0", ...
struct MessageLog {
    // Tests clear this before a step when they want to see just the messages that step publishes.
    std::vector<std::string> Lines;
    // The callbacks capture the log by address, so they must be disposed before it goes away, and
    // the log must not be moved once Watch has run.
    Platform::CompositeDisposable Subscriptions;

    void Watch(Platform::MessageBroker& broker) {
        Subscriptions.Add(broker.Receive<QuestTargetCounted>().Subscribe([this](const QuestTargetCounted& m) {
            Lines.push_back("Counted " + Name(m.Quest) + " +" + std::to_string(m.Amount));
        }));
        // The state is read from the quest while the message is being delivered. If an earlier
        // receiver has already moved the quest on, the line shows the newer state.
        Subscriptions.Add(broker.Receive<QuestStateChanged>().Subscribe([this](const QuestStateChanged& m) {
            Lines.push_back("State " + Name(m.Quest) + " " + std::string(EnumName(m.Quest->State())));
        }));
        Subscriptions.Add(broker.Receive<QuestContainerStarted>().Subscribe(
            [this](const QuestContainerStarted& m) { Lines.push_back("ContainerStarted " + std::to_string(m.ContainerIndex)); }));
        Subscriptions.Add(broker.Receive<QuestContainerCompleted>().Subscribe([this](const QuestContainerCompleted& m) {
            Lines.push_back("ContainerCompleted " + std::to_string(m.ContainerIndex));
        }));
        Subscriptions.Add(broker.Receive<QuestContainerRewarded>().Subscribe([this](const QuestContainerRewarded& m) {
            Lines.push_back("ContainerRewarded " + std::to_string(m.ContainerIndex));
        }));
    }
    // The quest's object name as it was before any rename.
    static std::string Name(IQuest* quest) {
        std::string name = quest->QuestObject().Name();
        // Text from the first underscore on is dropped, so "Quest1_Done" becomes "Quest1". Without
        // one, find returns npos and the whole name stays. Quest objects in tests should therefore
        // have no underscore of their own.
        return name.substr(0, name.find('_'));
    }
};

// Tests and injected objects share the same broker, save and locator, because the project
// container is bound to the very instances held below. A test can thus publish a message or change
// the fake level and have the quests react, and then read the outcome from the quest, the save or
// the log.
class QuestFixture : public ::testing::Test {
protected:
    using Area = Dockmere::Level::LevelObjectPersistenceId;
    using Unlock = Dockmere::Level::UnlockerPersistenceId;

    void SetUp() override {
        project->Bind<Platform::MessageBroker>().ToSelf().FromInstance(broker).AsSingle();
        project->Bind<::Brackwell::Utils::Persistence::IPersistenceService>().ToSelf().FromInstance(persistence).AsSingle();
        // The fake is bound under the interface, since the quest targets ask for the locator by
        // that type.
        project->Bind<FakeLocator>().To<Dockmere::Quests::IQuestTargetLocator>().FromInstance(locator).AsSingle();
        // The fixture holds the id as const while the binding takes a plain pointer. The cast only
        // bridges the types.
        project->Bind<QuestSourcePersistenceId>()
            .ToSelf()
            .FromInstance(std::const_pointer_cast<QuestSourcePersistenceId>(source))
            .AsSingle();
        // Extra bindings from a derived fixture have to be in place before the container is built.
        BindMore(*project);
        project->Build();
        // The hooks go in before the scene loads, so that objects in it are injected from the
        // project container.
        engine.SetSceneHooks(std::make_shared<Platform::ContainerSceneHooks>(project));
        engine.RegisterScene("Harbour", [](Platform::Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Watching begins last, so the log starts out empty for the test body.
        log.Watch(*broker);
    }
    // A derived fixture that overrides this must call it, or the callbacks stay subscribed while
    // the members are being destroyed.
    void TearDown() override { log.Subscriptions.Dispose(); }

    virtual void BindMore(Platform::Container&) {}

    // Counts launches of area A; needs `amount`.
    std::shared_ptr<const QuestData> LaunchData(int amount, std::string description = "Launch") const {
        return std::make_shared<const QuestData>(std::make_shared<Dockmere::Quests::PlaneLaunchQuestTargetData>(AreaA),
                                                 amount, std::move(description));
    }
    std::shared_ptr<const QuestData> UnlockData(std::shared_ptr<const Unlock> id) const {
        // The amount is 1 because a single unlock fulfils the target.
        return std::make_shared<const QuestData>(std::make_shared<Dockmere::Quests::UnlockLevelObjectQuestTargetData>(std::move(id)), 1);
    }
    // Receivers run inside Publish, so a test can read counts right after this call without a
    // frame. The amount goes out in one report: 5 is one message, not five.
    void ReportLaunch(int amount = 1) {
        broker->Publish(Dockmere::Quests::PlaneLaunchQuestTargetData::CreateCompleteMessage(AreaA, amount));
    }

    // A quest on its own object, injected as the scene would, awake at once.
    Quest& MakeQuest(const std::string& name, std::shared_ptr<const QuestData> data, bool automatic = true,
                     Platform::GameObject* parent = nullptr) {
        Platform::GameObject& object = engine.CreateObject(name, parent);
        auto& quest = object.AddComponent<Quest>();
        // The fields are set before Construct, so the quest is already described when it receives
        // its services.
        Platform::SetField(quest, "Data", std::move(data));
        // With false, a quest whose count is full waits in Completed, and the test moves it to
        // Rewarded itself.
        Platform::SetField(quest, "IsRewardedAutomatically", automatic);
        quest.Construct(broker, project, source);
        return quest;
    }
    // Each frame lasts 1/30 s, so 15 frames are half a second and 30 are one. The waits in the
    // tests are worked out from this.
    void Frame(int frames = 1) { engine.RunFrames(frames, 1.0 / 30); }

    // Members are destroyed in reverse order, so the log at the end goes before the broker it
    // listens to, and the engine goes last.
    Platform::Engine engine;
    std::shared_ptr<Platform::Container> project = Platform::Container::CreateRoot();
    std::shared_ptr<Platform::MessageBroker> broker = std::make_shared<Platform::MessageBroker>();
    std::shared_ptr<MemoryPersistence> persistence = std::make_shared<MemoryPersistence>();
    std::shared_ptr<FakeLocator> locator = std::make_shared<FakeLocator>();
    // This id names the save record of the chain under test. The chain tests use it both to start
    // the manager and to read the record.
    std::shared_ptr<const QuestSourcePersistenceId> source = QuestSourcePersistenceId::Create("Tutorial", G(100));
    // The ids need different numbers because the locator and the save tell entries apart by
    // identity, not by where they are used.
    std::shared_ptr<const Area> AreaA = Area::Create("AreaA", G(1));
    std::shared_ptr<const Area> AreaB = Area::Create("AreaB", G(2));
    std::shared_ptr<const Unlock> Kiosk = Unlock::Create("Kiosk", G(3));
    MessageLog log;
};

} // namespace Brackwell::Quests::Testing
