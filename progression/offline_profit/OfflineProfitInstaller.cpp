/*
 * Binds offline profit's service, presenter and start-up, one instance of each. Fields supplies
 * the scene content, which InstallBindings hands on as constructor arguments. The choice between
 * the real start-up and the idle one is left to a factory, so it is made on resolving and not
 * while binding.
 */
#include "progression/offline_profit/OfflineProfitInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/offline_profit/OfflineProfitRewardService.hpp"
#include "progression/offline_profit/OfflineProfitScreenPresenter.hpp"
#include "progression/offline_profit/OfflineProfitStartup.hpp"
#include "progression/offline_profit/StubOfflineProfitStartup.hpp"
#include "shell/settings/ConfigsServiceExtension.hpp"
#include "shell/settings/DockmereConfigKeys.hpp"
#include "shell/settings/IConfigsService.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, OfflineProfitInstaller, "OfflineProfitInstaller");

template <class V>
void OfflineProfitInstaller::Fields(V& v) {
    v.Required("ScreenTemplate", _screenTemplate)
        .Required("ScreenParent", _screenParent)
        .Required("OfflineProfitConfig", _offlineProfitConfig)
        .Required("OfflineProfitScreenParams", _offlineProfitScreenParams);
}

DOCKMERE_FIELDS(OfflineProfitInstaller);

void OfflineProfitInstaller::InstallBindings(Container& container) {
    // The reward service refuses a null config too, but only once it is built; this check fails
    // the installation itself.
    if (!_offlineProfitConfig) throw ArgumentNull("OfflineProfitConfig");
    // Binding to IDisposable as well lets the same instance be found for disposal, which drops its
    // pause and quit subscriptions.
    container.Bind<OfflineProfitRewardService>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_offlineProfitConfig);
    container.Bind<OfflineProfitScreenPresenter>()
        .ToSelfAnd<IDisposable>()
        .AsSingle()
        .WithArguments(_screenTemplate, _screenParent, _offlineProfitScreenParams);
    // Read once, when the start-up is first asked for.
    container.Bind<IOfflineProfitStartup>()
        .ToSelf()
        .FromFactory([](Resolver& resolver) -> std::shared_ptr<IOfflineProfitStartup> {
            // Resolved inside the factory, so the settings service need not be bound before this
            // installer runs.
            auto configs = resolver.Resolve<Settings::IConfigsService>();
            const bool enabled = Settings::ConfigsServiceExtension::GetBooleanFromIntOrDefault(
                *configs, Settings::DockmereConfigKeys::OfflineProfitEnabled, false);
            // The real start-up is built by the resolver, which supplies its dependencies; the
            // stub takes no arguments and is made directly.
            if (enabled) return resolver.Instantiate<OfflineProfitStartup>();
            return std::make_shared<StubOfflineProfitStartup>();
        })
        .AsSingle();
}

} // namespace Brackwell::Dockmere::OfflineProfit
