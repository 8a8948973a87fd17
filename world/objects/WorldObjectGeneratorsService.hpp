// The generators service over the active generators of type TGenerator
// under one root, in scene order (so the last in the scene spawns first).
#pragma once

#include <type_traits>
#include <vector>

#include "world/objects/WorldObjectGeneratorsServiceBase.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

// The constraint makes every TGenerator convertible to the base's generator type, so a narrower
// type limits which generators are found while the base's spawning code stays the same.
template <class TId, class TBlackboard, class TGenerator>
    requires std::is_base_of_v<WorldObjectsGenerator<TId>, TGenerator>
class WorldObjectGeneratorsService : public WorldObjectGeneratorsServiceBase<TId, TBlackboard> {
public:
    using Base = WorldObjectGeneratorsServiceBase<TId, TBlackboard>;

    // The engine and the random source are kept by reference in the base, so both must outlive the
    // service.
    WorldObjectGeneratorsService(Platform::Engine& engine, Platform::Handle<Platform::GameObject> generatorsRoot,
                                 Platform::Handle<WorldObjectsPool> pool,
                                 Platform::Handle<Platform::GameObject> objectsRoot,
                                 Platform::Random& random = Platform::Random::Shared())
        : Base(engine, std::move(pool), std::move(objectsRoot), random), _generatorsRoot(std::move(generatorsRoot)) {}

protected:
    // The base's Tick calls this once per round, so the list is built afresh each time and a
    // generator removed or deactivated drops out at the next round.
    std::vector<typename Base::Generator*> Generators() const override {
        std::vector<typename Base::Generator*> out;
        // A destroyed root gives an empty list, so that round spawns nothing and raises no error.
        if (Platform::GameObject* root = _generatorsRoot.Get()) {
            for (TGenerator* g : root->template GetComponentsInChildren<TGenerator>()) out.push_back(g);
        }
        return out;
    }

private:
    Platform::Handle<Platform::GameObject> _generatorsRoot;
};

} // namespace Brackwell::Dockmere::Gameplay::World
