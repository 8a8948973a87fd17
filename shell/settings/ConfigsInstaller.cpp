#include "shell/settings/ConfigsInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Dockmere::Configs {

ConfigsInstaller::ConfigsInstaller(std::shared_ptr<const ConfigsData> configsData) : _configsData(std::move(configsData)) {
    if (!_configsData) throw Platform::ArgumentNull("configsData");
}

void ConfigsInstaller::InstallBindings(Platform::Container& container) {
    // The container holds mutable pointers only; ConfigsData offers nothing
    // that changes it once loaded, so the loaded asset is shared as it is.
    container.Bind<ConfigsData>().ToSelf().FromInstance(std::const_pointer_cast<ConfigsData>(_configsData)).AsSingle();
}

} // namespace Brackwell::Dockmere::Configs
