// The saved level of one world upgrade spot, or the fishing boat's skin level.
#pragma once

#include "shell/persistence/ReactiveValuePersistentComponent.hpp"

namespace Brackwell::Dockmere::Persistence {

class UpgradePersistentComponent : public ReactiveValuePersistentComponent<int> {};

} // namespace Brackwell::Dockmere::Persistence
