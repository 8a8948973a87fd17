// The saved level of one world upgrade spot, or the fishing boat's skin level.
#pragma once

#include "shell/persistence/ReactiveValuePersistentComponent.hpp"
#include "shell/persistence/JsonPersistentComponentKind.hpp"

namespace Brackwell::Dockmere::Persistence {

class UpgradePersistentComponent : public ReactiveValuePersistentComponent<int> {};

inline const JsonPersistentComponentKind<UpgradePersistentComponent> UpgradePersistentComponentKind{DockmereComponentName("UpgradePersistentComponent")};

} // namespace Brackwell::Dockmere::Persistence
