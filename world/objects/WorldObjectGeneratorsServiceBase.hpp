// Spawns world objects at generators. Every frame (update phase), for each
// generator from last to first that CanGenerate: a random id of its
// ObjectIds, a new blackboard with that id (CreateBlackboard), an object
// popped from the pool for that id and placed at the generator's position
// and rotation under the objects root, and that object's flow initialised
// and run. When the run ends the flow is cleared and the object goes back
// to its pool. Dispose stops the spawning and does the same for every
// object still running.
//
// The generators come from Generators(); WorldObjectGeneratorsService finds
// them under a root.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/text/Random.hpp"
#include "world/objects/WorldObjectBlackboardBase.hpp"
#include "world/objects/WorldObjectFlowBase.hpp"
#include "world/objects/WorldObjectsGenerator.hpp"
#include "world/objects/WorldObjectsPool.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class TId, class TBlackboard>
    requires std::is_base_of_v<WorldObjectId, TId> && std::is_base_of_v<WorldObjectBlackboardBase, TBlackboard>
class WorldObjectGeneratorsServiceBase {
public:
    using Flow = WorldObjectFlowBase<TBlackboard>;
    using Generator = WorldObjectsGenerator<TId>;

    WorldObjectGeneratorsServiceBase(Platform::Engine& engine, Platform::Handle<WorldObjectsPool> pool,
                                     Platform::Handle<Platform::GameObject> objectsRoot,
                                     Platform::Random& random = Platform::Random::Shared())
        : _engine(engine), _pool(std::move(pool)), _objectsRoot(std::move(objectsRoot)), _random(random) {
        _spawns->Pool = _pool;
    }
    virtual ~WorldObjectGeneratorsServiceBase() { Dispose(); }
    WorldObjectGeneratorsServiceBase(const WorldObjectGeneratorsServiceBase&) = delete;
    WorldObjectGeneratorsServiceBase& operator=(const WorldObjectGeneratorsServiceBase&) = delete;

    // Starts the per-frame spawning.
    void Start() {
        if (!_frame.IsDisposed()) return;
        _frame = _engine.Loop().AddCallback(Platform::FramePhase::Update, "WorldObjectGenerators", [this] { Tick(); });
    }

    // The objects spawned and still running, in spawn order.
    std::vector<Flow*> RunningObjects() const {
        std::vector<Flow*> live;
        for (const auto& spawn : _spawns->Running) {
            if (Flow* f = spawn.FlowHandle.Get()) live.push_back(f);
        }
        return live;
    }

    // One round over the generators; the update phase calls it.
    void Tick() {
        const std::vector<Generator*> generators = Generators();
        for (auto it = generators.rbegin(); it != generators.rend(); ++it) {
            Platform::Handle<Generator> generator(*it);
            // One broken generator is logged and the others still spawn.
            Platform::ErrorGuard::Run("WorldObjectGenerators", [&] {
                if (generator && generator->CanGenerate()) Generate(*generator.Get());
            });
        }
    }

    void Dispose() {
        _frame.Dispose();
        auto running = std::move(_spawns->Running);
        _spawns->Running.clear();
        for (auto& spawn : running) Release(spawn);
    }

protected:
    virtual std::vector<Generator*> Generators() const = 0;
    // A new blackboard carrying the id; a service with more to share overrides it.
    virtual std::shared_ptr<TBlackboard> CreateBlackboard(const std::shared_ptr<const TId>& id) {
        auto blackboard = std::make_shared<TBlackboard>();
        blackboard->Id = id;
        return blackboard;
    }

private:
    struct Spawn {
        Platform::Handle<Flow> FlowHandle;
        Platform::Handle<Platform::GameObject> Object;
        WorldObjectIdRef Id;
    };
    // Shared with the runs, which may end after the service is gone.
    struct Spawns {
        std::vector<Spawn> Running;
        Platform::Handle<WorldObjectsPool> Pool;
    };

    void Generate(Generator& generator) {
        const auto& ids = generator.ObjectIds();
        if (ids.empty()) throw Platform::InvalidOperation("The generator " + generator.GetGameObject().Name() + " has no object ids");
        const std::shared_ptr<const TId> id = ids[static_cast<std::size_t>(_random.Range(0, static_cast<int>(ids.size())))];
        if (!id) throw Platform::InvalidOperation("The generator " + generator.GetGameObject().Name() + " names an empty id");
        WorldObjectsPool* pool = _pool.Get();
        if (!pool) throw Platform::InvalidOperation("The world objects' pool is gone");
        Platform::GameObject* root = _objectsRoot.Get();
        if (!root) throw Platform::InvalidOperation("The world objects' root is gone");

        auto blackboard = CreateBlackboard(id);
        Utils::Pools::IObjectPool& objects = pool->Get(id);
        Platform::GameObject& object = objects.Pop(false);
        Flow* flow = object.GetComponent<Flow>();
        if (!flow) {
            objects.Push(object);
            throw Platform::InvalidOperation("The world object " + object.Name() + " has no flow");
        }
        object.SetParent(root, false);
        const Platform::Transform& from = generator.GetTransform();
        object.GetTransform().SetPosition(from.Position());
        object.GetTransform().SetRotation(from.Rotation());
        object.SetActive(true);

        flow->Init(blackboard);
        _spawns->Running.push_back(Spawn{Platform::Handle<Flow>(flow), Platform::Handle<Platform::GameObject>(object), id});
        Platform::Forget(RunThenRelease(_spawns, Platform::Handle<Flow>(flow), flow->RunAsync()));
    }

    // Holds only shared state and handles, so it outlives the service safely.
    static Platform::Task<> RunThenRelease(std::shared_ptr<Spawns> spawns, Platform::Handle<Flow> flow,
                                           Platform::Task<> run) {
        struct Done {
            Spawns* S;
            Platform::Handle<Flow>* F;
            ~Done() {
                auto& running = S->Running;
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if (it->FlowHandle == *F) {
                        Spawn spawn = std::move(*it);
                        running.erase(it);
                        ReleaseTo(S->Pool, spawn);
                        return;
                    }
                }
            }
        };
        Done done{spawns.get(), &flow};
        co_await run;
    }

    void Release(Spawn& spawn) { ReleaseTo(_pool, spawn); }

    static void ReleaseTo(const Platform::Handle<WorldObjectsPool>& pool, Spawn& spawn) {
        if (Flow* f = spawn.FlowHandle.Get()) f->Clear();
        Platform::GameObject* object = spawn.Object.Get();
        WorldObjectsPool* p = pool.Get();
        if (object && p) p->Get(spawn.Id).Push(*object);
    }

    Platform::Engine& _engine;
    Platform::Handle<WorldObjectsPool> _pool;
    Platform::Handle<Platform::GameObject> _objectsRoot;
    Platform::Random& _random;
    std::shared_ptr<Spawns> _spawns = std::make_shared<Spawns>();
    Platform::Disposable _frame;
};

} // namespace Brackwell::Dockmere::Gameplay::World
