#include "shell/settings/GameplayUpgradesConfig.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, GameplayUpgradesConfig, "GameplayUpgradesConfig");

void GameplayUpgradesConfig::Entry::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_upgradeKind", _upgradeKind).Field("_configs", _configs);
}

const std::vector<NumberUpgradeConfig>& GameplayUpgradesConfig::GetConfigs(GameplayUpgradeKind kind) const {
    for (const auto& entry : _entries)
        if (entry.UpgradeKind() == kind) return entry.Configs();
    throw Platform::ArgumentOutOfRange("upgradeKind", std::string(EnumName(kind)), "Not found");
}

void GameplayUpgradesConfig::ReadFields(Platform::FieldReader& reader) { reader.Field("_entries", _entries); }

} // namespace Brackwell::Dockmere::Configs
