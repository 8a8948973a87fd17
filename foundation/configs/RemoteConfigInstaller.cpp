#include "foundation/configs/RemoteConfigInstaller.hpp"

#include "foundation/configs/RemoteConfigsService.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Utils::Configs {

void RemoteConfigInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<RemoteConfigsService>()
        .ToSelf()
        .FromFactory([path = _streamingAssetsPath, reader = _reader](Platform::Resolver&) {
            return std::make_shared<RemoteConfigsService>(path, reader);
        })
        .AsSingle();
}

} // namespace Brackwell::Utils::Configs
