// The record a world object's flow and components share: the object's id
// and whatever its service adds in a derived blackboard.
#pragma once

#include <memory>

#include "shell/settings/WorldObjectId.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

class WorldObjectBlackboardBase {
public:
    virtual ~WorldObjectBlackboardBase() = default;

    std::shared_ptr<const WorldObjectId> Id;
};

} // namespace Brackwell::Dockmere::Gameplay::World
