/*
 * Holds the keyed configs and looks them up by id for the typed Get. Both ways of filling the
 * list, the constructor and the field reader, check for null entries, because Find dereferences
 * each entry it visits.
 */
#include "shell/settings/ConfigsData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, ConfigsData, "ConfigsData");

ConfigsData::ConfigsData(std::vector<std::shared_ptr<const ConfigBase>> configs) : _configs(std::move(configs)) {
    for (const auto& config : _configs)
        if (!config) throw Platform::ArgumentNull("configs: a config entry is null");
}

template <class V>
void ConfigsData::Fields(V& v) {
    v.Field("Configs", _configs);
}

void ConfigsData::CheckFields(Platform::FieldReader& reader) const { ConfigBase::RequireEntries(reader, "Configs", _configs); }

DOCKMERE_FIELDS(ConfigsData);

// Scans in list order, so the cost grows with the list and an earlier duplicate hides later ones.
// The reference points into _configs.
const std::shared_ptr<const ConfigBase>& ConfigsData::Find(const ::Brackwell::Utils::Persistence::ScriptableId& id) const {
    for (const auto& config : _configs)
        if (id.Equals(config->Id().get())) return config;
    throw Platform::InvalidOperation("Sequence contains no matching element: no config has the id " + id.ToString());
}

} // namespace Brackwell::Dockmere::Configs
