// Includes every saved component kind of the game so that each registers
// with the component registry before a save file is read, even while no
// other code of this build uses it: a kind nobody registered would be
// dropped from the file at the next load.
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "shell/persistence/DepartureAreaUpgradePersistentComponent.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/persistence/GameplayUpgradesPersistentComponent.hpp"
#include "shell/persistence/InProductPersistentComponent.hpp"
#include "shell/persistence/OutProductPersistentComponent.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/persistence/UnlockPersistentComponent.hpp"
#include "shell/persistence/UpgradePersistentComponent.hpp"
