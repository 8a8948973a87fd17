/*
 * Reads a departure area's tuning and refuses content the game could not run on. Fields applies
 * the rules that concern one value at a time; CheckFields then looks at the values together,
 * covering missing numbers, an empty level list and the assistant upgrade tables. Lookups by
 * upgrade kind later rely on those tables.
 */
#include "shell/settings/DepartureAreaConfig.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, DepartureAreaConfig, "DepartureAreaConfig");

template <class V>
void DepartureAreaConfig::NumberConfig::Fields(V& v) {
    // The kind is required because its default is AreaLevel: a table without one would otherwise
    // pass as the AreaLevel table.
    v.Required("UpgradeKind", _upgradeKind).Field("Configs", _configs);
}

DOCKMERE_FIELDS(DepartureAreaConfig::NumberConfig);

// Throws when no table has the kind. CheckFields demands only the four assistant kinds, so a
// caller asking for another kind must expect this.
const std::vector<NumberUpgradeConfig>& DepartureAreaConfig::GetNumberUpgradeConfigs(DepartureAreaUpgradeKind kind) const {
    for (const auto& table : _numberConfigs)
        if (table.UpgradeKind() == kind) return table.Configs();
    throw Platform::ArgumentOutOfRange("upgradeKind", std::string(EnumName(kind)), "Not found");
}

template <class V>
void DepartureAreaConfig::Fields(V& v) {
    // The multiplier needs no second check in CheckFields: left out, it stays at 10, which already
    // meets the minimum of 1.
    ConfigBase::Fields(v);
    v.Field("Tag", _tag)
        .Field("ProductsLoadInterval", _productsLoadInterval, Platform::FieldRule::Above(0))
        .Field("DepartureButtonFillDuration", _departureButtonFillDuration, Platform::FieldRule::Above(0))
        .Field("FlightRewardMultiplier", _flightRewardMultiplier, Platform::FieldRule::AtLeast(1))
        .Field("LevelConfigs", _levelConfigs)
        .Field("NumberConfigs", _numberConfigs)
        .Field("PrependingFlightConditions", _prependingFlightConditions);
}

void DepartureAreaConfig::CheckFields(Platform::FieldReader& reader) const {
    // A missing number keeps its default of 0, which the field rule never sees.
    if (!(_productsLoadInterval > 0)) reader.Fail(reader.FieldPath("ProductsLoadInterval"), "must be above 0");
    // Written as not above 0 rather than as at most 0, so that NaN is refused as well.
    if (!(_departureButtonFillDuration > 0)) reader.Fail(reader.FieldPath("DepartureButtonFillDuration"), "must be above 0");
    if (_levelConfigs.empty()) reader.Fail(reader.FieldPath("LevelConfigs"), "lists no level");
    // The assistants read all four assistant tables of their area while they
    // work; a missing one is refused here rather than mid-game.
    for (const DepartureAreaUpgradeKind kind :
         {DepartureAreaUpgradeKind::AssistantCount, DepartureAreaUpgradeKind::AssistantStackCapacity,
          DepartureAreaUpgradeKind::AssistantMoveSpeed, DepartureAreaUpgradeKind::AssistantGateServiceDuration}) {
        // Takes the first table of the kind, as GetNumberUpgradeConfigs does. With an empty
        // AssistantCount table before a filled one, the area is refused, since the lookup would
        // return the empty one.
        const NumberConfig* table = nullptr;
        for (const auto& t : _numberConfigs) {
            if (t.UpgradeKind() == kind) {
                table = &t;
                break;
            }
        }
        if (!table || table->Configs().empty()) {
            reader.Fail(reader.FieldPath("NumberConfigs"),
                        "area '" + (_tag.empty() ? std::string("(no tag)") : _tag) + "' has no " + std::string(EnumName(kind)) +
                            " upgrade levels");
        }
    }
}

DOCKMERE_FIELDS(DepartureAreaConfig);

} // namespace Brackwell::Dockmere::Configs
