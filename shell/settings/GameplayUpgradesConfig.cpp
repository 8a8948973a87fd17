/*
 * Binds the player's upgrade tables to the data file and looks one up by its kind. The result is a
 * reference into the stored entries, so it must not outlive the config.
 */
#include "shell/settings/GameplayUpgradesConfig.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, GameplayUpgradesConfig, "GameplayUpgradesConfig");

template <class V>
void GameplayUpgradesConfig::Entry::Fields(V& v) {
    // The kind is required because the member's default, PlayerStackCapacity, is itself a real
    // kind that an entry without one would pass for.
    v.Required("UpgradeKind", _upgradeKind).Field("Configs", _configs);
}

DOCKMERE_FIELDS(GameplayUpgradesConfig::Entry);

const std::vector<NumberUpgradeConfig>& GameplayUpgradesConfig::GetConfigs(GameplayUpgradeKind kind) const {
    // With two PlayerMoveSpeed entries the second is never returned. An entry with an empty table
    // still counts as found, so callers may get an empty vector.
    for (const auto& entry : _entries)
        if (entry.UpgradeKind() == kind) return entry.Configs();
    throw Platform::ArgumentOutOfRange("upgradeKind", std::string(EnumName(kind)), "Not found");
}

template <class V>
void GameplayUpgradesConfig::Fields(V& v) { v.Field("Entries", _entries); }

DOCKMERE_FIELDS(GameplayUpgradesConfig);

} // namespace Brackwell::Dockmere::Configs
