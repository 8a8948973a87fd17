// The scene's pools of world objects, one pool per world-object id (content
// field "Bindings": the id and the object's template).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"
#include "shell/settings/WorldObjectId.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

using WorldObjectIdRef = std::shared_ptr<const WorldObjectId>;

class WorldObjectsPool
    : public Platform::ComponentBase<WorldObjectsPool, Utils::Pools::KeyedTemplatePoolBehaviour<WorldObjectIdRef>> {};

} // namespace Brackwell::Dockmere::Gameplay::World
