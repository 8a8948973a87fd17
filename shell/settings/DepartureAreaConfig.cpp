#include "shell/settings/DepartureAreaConfig.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, DepartureAreaConfig, "DepartureAreaConfig");

void DepartureAreaConfig::NumberConfig::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_upgradeKind", _upgradeKind).Field("_configs", _configs);
}

const std::vector<NumberUpgradeConfig>& DepartureAreaConfig::GetNumberUpgradeConfigs(DepartureAreaUpgradeKind kind) const {
    for (const auto& table : _numberConfigs)
        if (table.UpgradeKind() == kind) return table.Configs();
    throw Platform::ArgumentOutOfRange("upgradeKind", std::string(EnumName(kind)), "Not found");
}

void DepartureAreaConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Field("_tag", _tag)
        .Field("_productsLoadInterval", _productsLoadInterval, Platform::FieldRule::AtLeast(0))
        .Field("_departureButtonFillDuration", _departureButtonFillDuration, Platform::FieldRule::AtLeast(0))
        .Field("_flightRewardMultiplier", _flightRewardMultiplier, Platform::FieldRule::AtLeast(1))
        .Field("_levelConfigs", _levelConfigs)
        .Field("_numberConfigs", _numberConfigs)
        .Field("_prependingFlightConditions", _prependingFlightConditions);
}

} // namespace Brackwell::Dockmere::Configs
