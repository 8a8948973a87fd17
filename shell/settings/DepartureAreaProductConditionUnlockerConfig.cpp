#include "shell/settings/DepartureAreaProductConditionUnlockerConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, DepartureAreaProductConditionUnlockerConfig, "DepartureAreaProductConditionUnlockerConfig");

void DepartureAreaProductConditionUnlockerConfig::ReadFields(Platform::FieldReader& reader) {
    ConfigBase::ReadFields(reader);
    reader.Required("_productPersistenceId", _productPersistenceId)
        .Field("_departureAreaPersistenceIds", _departureAreaPersistenceIds);
    RequireEntries(reader, "_departureAreaPersistenceIds", _departureAreaPersistenceIds);
}

} // namespace Brackwell::Dockmere::Configs
