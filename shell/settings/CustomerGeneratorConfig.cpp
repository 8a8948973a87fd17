/*
 * Registers the passenger generator record and reads its area, timings and character kinds after
 * the base id. Delay and interval may both be 0.
 */
#include "shell/settings/CustomerGeneratorConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, CustomerGeneratorConfig, "CustomerGeneratorConfig");

template <class V>
void CustomerGeneratorConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Required("DepartureAreaId", _departureAreaId)
        .Field("Delay", _delay, Platform::FieldRule::AtLeast(0))
        .Field("Interval", _interval, Platform::FieldRule::AtLeast(0))
        .Field("Characters", _characters);
}

// The field list reads the characters as a whole; this pass finds a null inside it, so a null
// second entry is reported as Characters[1].
void CustomerGeneratorConfig::CheckFields(Platform::FieldReader& reader) const {
    RequireEntries(reader, "Characters", _characters);
}

DOCKMERE_FIELDS(CustomerGeneratorConfig);

} // namespace Brackwell::Dockmere::Configs
