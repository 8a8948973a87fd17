// The amount already paid toward a world upgrade spot's next level, saved
// beside the spot's level so a payment broken off resumes with the rest.
#pragma once

#include "shell/persistence/ReactiveValuePersistentComponent.hpp"

namespace Brackwell::Dockmere::Persistence {

class UpgradeConsumablesPersistentComponent : public ReactiveValuePersistentComponent<int> {};

} // namespace Brackwell::Dockmere::Persistence
