// Binds the game's ConfigsData for its scope.
#pragma once

#include <memory>

#include "platform/di/IInstaller.hpp"
#include "shell/settings/ConfigsData.hpp"

namespace Brackwell::Dockmere::Configs {

// Shares one loaded ConfigsData with the container as a single instance. The constructor refuses
// null, so InstallBindings has an asset to bind whenever it runs.
class ConfigsInstaller : public Platform::IInstaller {
public:
    explicit ConfigsInstaller(std::shared_ptr<const ConfigsData> configsData);

    void InstallBindings(Platform::Container& container) override;

private:
    std::shared_ptr<const ConfigsData> _configsData;
};

} // namespace Brackwell::Dockmere::Configs
