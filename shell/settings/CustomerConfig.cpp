/*
 * Registers the passenger record and reads its speed after the character fields, which bring the
 * id and both intervals.
 */
#include "shell/settings/CustomerConfig.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<ConfigBase>, CustomerConfig, "CustomerConfig");

template <class V>
void CustomerConfig::Fields(V& v) {
    CharacterConfig::Fields(v);
    v.Field("Speed", _speed);
}

DOCKMERE_FIELDS(CustomerConfig);

} // namespace Brackwell::Dockmere::Configs
