// Registers the game's id kinds that content files may declare.
#include "platform/scene_io/IdKindRegistry.hpp"
#include "shell/settings/CharacterGeneratorId.hpp"
#include "shell/settings/CharacterId.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/settings/UnlockerPersistenceId.hpp"

namespace {
using namespace Brackwell::Dockmere;
// The registered string is the KindName that Create also gives to product ids made in code, so
// both carry the same kind.
DOCKMERE_ID_KIND(Products::ProductPersistenceId, Products::ProductPersistenceId::KindName);
DOCKMERE_ID_KIND(Level::LevelObjectPersistenceId, Level::LevelObjectPersistenceId::KindName);
// This kind and the character kinds below follow the same pattern, the type first and its own
// KindName second, so changing a KindName also changes the kind registered here.
DOCKMERE_ID_KIND(Level::UnlockerPersistenceId, Level::UnlockerPersistenceId::KindName);
DOCKMERE_ID_KIND(Gameplay::Characters::CharacterId, Gameplay::Characters::CharacterId::KindName);
DOCKMERE_ID_KIND(Gameplay::Characters::CharacterGeneratorId, Gameplay::Characters::CharacterGeneratorId::KindName);
} // namespace
