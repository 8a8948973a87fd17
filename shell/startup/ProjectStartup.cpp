#include "shell/startup/ProjectStartup.hpp"

#include <exception>

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/physics/PhysicsPointerRaycaster.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/UnobservedErrors.hpp"
#include "platform/tasks/Waits.hpp"
#include "platform/text/CompositeFormat.hpp"
#include "platform/ui/EventSystem.hpp"
#include "shell/analytics/AnalyticsKeys.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

ProjectStartup::ProjectStartup(Collaborators collaborators, Handle<GameObject> eventSystem)
    : _c(std::move(collaborators)), _eventSystem(eventSystem) {}

ProjectStartup::~ProjectStartup() { Dispose(); }

std::shared_ptr<ProjectStartup> ProjectStartup::Create(Resolver& resolver) {
    Collaborators c;
    c.Engine = resolver.Resolve<Engine>();
    c.AppGlobalServicesStartup = resolver.Resolve<Utils::App::AppGlobalServicesStartup>();
    c.AnalyticsService = resolver.Resolve<Utils::Analytics::IAnalyticsService>();
    c.RemoteConfigsService = resolver.Resolve<Utils::Configs::RemoteConfigsService>();
    c.PersistenceStartup = resolver.Resolve<Utils::Persistence::PersistenceStartup>();
    c.CommonProductStorage = resolver.Resolve<Products::ICommonProductStorage>();
    c.AnalyticsStartup = resolver.Resolve<Analytics::AnalyticsStartup>();
    c.ConfigsService = resolver.Resolve<Settings::IConfigsService>();
    c.Pointer = resolver.TryResolve<IPointerDevice>();
    auto eventSystem = resolver.Get<Handle<GameObject>>();
    return std::make_shared<ProjectStartup>(std::move(c), eventSystem);
}

void ProjectStartup::Initialize() {
    _c.AppGlobalServicesStartup->Run();
    _c.AnalyticsService->ReportEvent(Analytics::AnalyticsKeys::AppStart, nullptr);
    Forget(RunStartupAsync(_disposeTokenSource.Token()));
}

// The sequence's order stays as it is; a failed step is kept as the reason
// (for the start-up screen and the runners) and handed to the handler of
// unawaited errors, which logs it, once. A cancellation passes through.
Task<> ProjectStartup::RunStartupAsync(CancellationToken token) {
    std::exception_ptr failure;
    try {
        co_await RunStartupSequenceAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    if (Detail::IsCancellation(failure)) std::rethrow_exception(failure);
    std::string reason;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "an unknown error";
    }
    if (reason.empty()) reason = "an unknown error";
    UnobservedErrors::Report(failure);
    _errorProp.SetValue(reason);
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

    _c.Engine->GetTime().SetTargetFrameRate(TargetFrameRate);
    // The text formatter's invariant culture already prints a percentage as
    // the number followed by "%", so there is no culture to switch here.
    KeepEventSystem();

    co_await SetProgressAsync(0.1f, token);
    co_await SetProgressAsync(0.2f, token);
    co_await SetProgressAsync(0.3f, token);

    // Without "Configs.json" nothing after this can run: the failure ends the
    // sequence here and the start-up scene stays on screen.
    co_await _c.RemoteConfigsService->InitializeAsync(token);

    co_await SetProgressAsync(0.4f, token);
    co_await SetProgressAsync(0.5f, token);

    _c.PersistenceStartup->Run();
    co_await SetProgressAsync(0.6f, token);

    // After the save file is read, so saved currencies keep their amounts.
    _c.CommonProductStorage->Init();
    co_await SetProgressAsync(0.7f, token);

    _c.AnalyticsStartup->Run();
    co_await SetProgressAsync(0.8f, token);

    Handle<Scene> startupScene(_c.Engine->ActiveScene());
    co_await LoadGameplaySceneAsync(ChooseGameplaySceneName(BalanceVersion()), token);

    co_await SetProgressAsync(1.0f, token);

    if (Scene* scene = startupScene.Get()) (void)_c.Engine->UnloadScene(*scene);
}

std::optional<int> ProjectStartup::BalanceVersion() const {
    int version = 0;
    if (!_c.ConfigsService->TryGet(BalanceVersionKey, version)) return std::nullopt;
    return version;
}

Task<> ProjectStartup::SetProgressAsync(float value, CancellationToken token) {
    _progressValueProp.SetValue(value);
    co_await NextFrame(token);
}

Task<> ProjectStartup::LoadGameplaySceneAsync(std::string sceneName, CancellationToken token) {
    constexpr float from = 0.8f;
    constexpr float to = 0.9f;
    SceneOperation load = _c.Engine->LoadSceneAdditive(sceneName);
    while (!load.IsDone()) {
        _progressValueProp.SetValue(from + (to - from) * load.Progress());
        co_await NextFrame(token);
    }
    if (load.IsFailed()) throw InvalidOperation("Loading the scene '" + sceneName + "' failed: " + load.Error());
}

void ProjectStartup::KeepEventSystem() {
    GameObject* eventSystem = _eventSystem.Get();
    if (!eventSystem) return;
    _c.Engine->Keep(*eventSystem);
    auto* dispatcher = eventSystem->GetComponent<EventSystem>();
    if (!dispatcher) return;
    // The one event system of the run reads the game's one pointer.
    if (_c.Pointer) dispatcher->SetPointer(_c.Pointer);
    // Taps that miss the UI go on into the world through the game camera,
    // which also sees the world-space canvases.
    dispatcher->SetWorldRaycaster(std::make_shared<PhysicsPointerRaycaster>(*_c.Engine));
}

} // namespace Brackwell::Dockmere::Startup
