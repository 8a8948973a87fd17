/*
 * Wires the free reward into the gameplay scene's container. InstallBindings first checks the
 * scene references, then binds the service, the button presenter and a factory for the start-up.
 * The factory runs only on resolving, so the remote setting is not read during installation.
 */
#include "progression/free_reward/FreeRewardInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/free_reward/FreeRewardButtonPresenter.hpp"
#include "progression/free_reward/FreeRewardButtonView.hpp"
#include "progression/free_reward/FreeRewardDisabledStartup.hpp"
#include "progression/free_reward/FreeRewardService.hpp"
#include "progression/free_reward/FreeRewardStartup.hpp"
#include "shell/settings/ConfigsServiceExtension.hpp"
#include "shell/settings/DockmereConfigKeys.hpp"
#include "shell/settings/IConfigsService.hpp"

namespace Brackwell::Dockmere::FreeReward {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, FreeRewardInstaller, "FreeRewardInstaller");

template <class V>
void FreeRewardInstaller::Fields(V& v) {
    v.Required("Config", _config).Required("Params", _params).Required("GameplayScreen", _gameplayScreen);
}

DOCKMERE_FIELDS(FreeRewardInstaller);

void FreeRewardInstaller::InstallBindings(Container& container) {
    // All three checks come before the first Bind, so a badly set up scene fails without leaving
    // half of the bindings in the container.
    if (!_config) throw ArgumentNull("Config");
    auto* screen = _gameplayScreen.Get();
    if (!screen) throw ObjectDisposed("FreeRewardInstaller.GameplayScreen");
    GameObject* buttonObject = screen->RewardButton();
    // A screen without a button object and a button object without the view component both end as
    // null here, and so share the exception below.
    FreeRewardButtonView* button = buttonObject ? buttonObject->GetComponent<FreeRewardButtonView>() : nullptr;
    if (!button) {
        throw InvalidOperation("The gameplay screen '" + screen->GetGameObject().Name() +
                               "' has no RewardButton with a FreeRewardButtonView");
    }
    // Binding as IDisposable too lets the container's disposables include the service, and the
    // presenter below likewise.
    container.Bind<FreeRewardService>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_config, _params);
    container.Bind<FreeRewardButtonPresenter>()
        .ToSelfAnd<IDisposable>()
        .AsSingle()
        .WithArguments(Handle<FreeRewardButtonView>(*button));
    // Read once, when the start-up is first asked for.
    container.Bind<IFreeRewardStartup>()
        .ToSelf()
        .FromFactory([](Resolver& resolver) -> std::shared_ptr<IFreeRewardStartup> {
            auto configs = resolver.Resolve<Settings::IConfigsService>();
            const bool enabled = Settings::ConfigsServiceExtension::GetBooleanFromIntOrDefault(
                *configs, Settings::DockmereConfigKeys::FreeRewardEnabled, false);
            // Just the chosen start-up is instantiated, and AsSingle keeps that choice: a setting
            // that changes later has no effect on this container.
            if (enabled) return resolver.Instantiate<FreeRewardStartup>();
            return resolver.Instantiate<FreeRewardDisabledStartup>();
        })
        .AsSingle();
}

} // namespace Brackwell::Dockmere::FreeReward
