#include "foundation/configs/RemoteConfigInstaller.hpp"

#include "foundation/configs/RemoteConfigsService.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Utils::Configs {

void RemoteConfigInstaller::InstallBindings(Platform::Container& container) {
    auto binding = container.Bind<RemoteConfigsService>().ToSelf().AsSingle().WithArguments(_streamingAssetsPath);
    // Without a reader the service reads the files from disk.
    if (_reader) binding.WithArguments(_reader);
}

} // namespace Brackwell::Utils::Configs
