#include "shell/startup/ProjectStartup.hpp"

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

ProjectStartup::ProjectStartup(std::shared_ptr<Engine> engine,
                               std::shared_ptr<Utils::App::AppGlobalServicesStartup> appGlobalServicesStartup,
                               Handle<GameObject> eventSystem,
                               std::shared_ptr<Utils::Configs::RemoteConfigsService> remoteConfigsService)
    : _engine(std::move(engine)),
      _appGlobalServicesStartup(std::move(appGlobalServicesStartup)),
      _eventSystem(eventSystem),
      _remoteConfigsService(std::move(remoteConfigsService)) {
    if (!_engine) throw ArgumentNull("engine");
    if (!_appGlobalServicesStartup) throw ArgumentNull("appGlobalServicesStartup");
    if (!_remoteConfigsService) throw ArgumentNull("remoteConfigsService");
}

ProjectStartup::~ProjectStartup() { Dispose(); }

std::shared_ptr<ProjectStartup> ProjectStartup::Create(Resolver& resolver) {
    auto engine = resolver.Resolve<Engine>();
    auto appGlobalServicesStartup = resolver.Resolve<Utils::App::AppGlobalServicesStartup>();
    auto eventSystem = resolver.Get<Handle<GameObject>>();
    auto remoteConfigsService = resolver.Resolve<Utils::Configs::RemoteConfigsService>();
    return std::make_shared<ProjectStartup>(std::move(engine), std::move(appGlobalServicesStartup), eventSystem,
                                            std::move(remoteConfigsService));
}

void ProjectStartup::Initialize() {
    _appGlobalServicesStartup->Run();
    Forget(RunStartupSequenceAsync(_disposeTokenSource.Token()));
}

void ProjectStartup::Dispose() { Utils::Extensions::CancelThenDispose(_disposeTokenSource); }

std::string ProjectStartup::ChooseGameplaySceneName(std::optional<int> balanceVersion) {
    if (balanceVersion && *balanceVersion > 0) {
        return CompositeFormat::Format(BalanceVersionSceneNameFormat, std::string(GameplaySceneName), *balanceVersion);
    }
    return GameplaySceneName;
}

Task<> ProjectStartup::RunStartupSequenceAsync(CancellationToken token) {
    co_await SetProgressAsync(0.0f, token);

    _engine->GetTime().SetTargetFrameRate(TargetFrameRate);
    // The text formatter's invariant culture already prints a percentage as
    // the number followed by "%", so there is no culture to switch here.
    KeepEventSystem();

    co_await SetProgressAsync(0.1f, token);
    co_await SetProgressAsync(0.2f, token);
    co_await SetProgressAsync(0.3f, token);

    // Without "Configs.json" nothing after this can run: the failure ends the
    // sequence here and the start-up scene stays on screen.
    co_await _remoteConfigsService->InitializeAsync(token);

    co_await SetProgressAsync(0.4f, token);
    co_await SetProgressAsync(0.5f, token);

    co_await SetProgressAsync(0.6f, token);

    co_await SetProgressAsync(0.7f, token);

    co_await SetProgressAsync(0.8f, token);

    Handle<Scene> startupScene(_engine->ActiveScene());
    co_await LoadGameplaySceneAsync(ChooseGameplaySceneName(std::nullopt), token);

    co_await SetProgressAsync(1.0f, token);

    if (Scene* scene = startupScene.Get()) (void)_engine->UnloadScene(*scene);
}

Task<> ProjectStartup::SetProgressAsync(float value, CancellationToken token) {
    _progressValueProp.SetValue(value);
    co_await NextFrame(token);
}

Task<> ProjectStartup::LoadGameplaySceneAsync(std::string sceneName, CancellationToken token) {
    constexpr float from = 0.8f;
    constexpr float to = 0.9f;
    SceneOperation load = _engine->LoadSceneAdditive(sceneName);
    while (!load.IsDone()) {
        _progressValueProp.SetValue(from + (to - from) * load.Progress());
        co_await NextFrame(token);
    }
    if (load.IsFailed()) throw InvalidOperation("Loading the scene '" + sceneName + "' failed: " + load.Error());
}

void ProjectStartup::KeepEventSystem() {
    if (GameObject* eventSystem = _eventSystem.Get()) _engine->Keep(*eventSystem);
}

} // namespace Brackwell::Dockmere::Startup
