#include "shell/settings/ConfigsData.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, ConfigsData, "ConfigsData");

ConfigsData::ConfigsData(std::vector<std::shared_ptr<const ConfigBase>> configs) : _configs(std::move(configs)) {
    for (const auto& config : _configs)
        if (!config) throw Platform::ArgumentNull("configs: a config entry is null");
}

void ConfigsData::ReadFields(Platform::FieldReader& reader) {
    std::vector<std::shared_ptr<ConfigBase>> configs;
    reader.Field("_configs", configs);
    for (std::size_t i = 0; i < configs.size(); ++i)
        if (!configs[i]) reader.Fail(reader.FieldPath("_configs") + "[" + std::to_string(i) + "]", "is required");
    _configs.assign(configs.begin(), configs.end());
}

const std::shared_ptr<const ConfigBase>& ConfigsData::Find(const ::Brackwell::Utils::Persistence::ScriptableId& id) const {
    for (const auto& config : _configs)
        if (id.Equals(config->Id().get())) return config;
    throw Platform::InvalidOperation("Sequence contains no matching element: no config has the id " + id.ToString());
}

} // namespace Brackwell::Dockmere::Configs
