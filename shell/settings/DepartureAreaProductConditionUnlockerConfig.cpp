/*
 * Ties the unlocker record to its data file. The common config fields are bound first, then one
 * required product and a list of departure areas, and the list gets a check of its own afterwards.
 */
#include "shell/settings/DepartureAreaProductConditionUnlockerConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, DepartureAreaProductConditionUnlockerConfig, "DepartureAreaProductConditionUnlockerConfig");

template <class V>
void DepartureAreaProductConditionUnlockerConfig::Fields(V& v) {
    ConfigBase::Fields(v);
    v.Required("ProductPersistenceId", _productPersistenceId)
        .Field("DepartureAreaPersistenceIds", _departureAreaPersistenceIds);
}

void DepartureAreaProductConditionUnlockerConfig::CheckFields(Platform::FieldReader& reader) const {
    // The area list is bound with Field, not Required, so the demand on its entries is made here.
    RequireEntries(reader, "DepartureAreaPersistenceIds", _departureAreaPersistenceIds);
}

DOCKMERE_FIELDS(DepartureAreaProductConditionUnlockerConfig);

} // namespace Brackwell::Dockmere::Configs
