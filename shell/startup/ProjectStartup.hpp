// Brings the app up behind the start-up scene's progress bar: the app-global
// services, then one step per frame through "Configs.json", the save file,
// the wallet and the trackers, then the gameplay scene loaded additively and
// the start-up scene unloaded. Lives in the start-up scene's container.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/app/AppGlobalServicesStartup.hpp"
#include "foundation/configs/RemoteConfigsService.hpp"
#include "foundation/persistence/PersistenceStartup.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/IPointerDevice.hpp"
#include "shell/analytics/AnalyticsStartup.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/IConfigsService.hpp"

namespace Brackwell::Dockmere::Startup {

class ProjectStartup : public Platform::IInitializable, public Platform::IDisposable {
public:
    static constexpr const char* GameplaySceneName = "Gameplay";
    static constexpr const char* BalanceVersionSceneNameFormat = "{0}_{1}";
    static constexpr const char* BalanceVersionKey = "BalanceVer";
    static constexpr int TargetFrameRate = 30;

    struct Collaborators {
        std::shared_ptr<Platform::Engine> Engine;
        std::shared_ptr<Utils::App::AppGlobalServicesStartup> AppGlobalServicesStartup;
        std::shared_ptr<Utils::Analytics::IAnalyticsService> AnalyticsService;
        std::shared_ptr<Utils::Configs::RemoteConfigsService> RemoteConfigsService;
        std::shared_ptr<Utils::Persistence::PersistenceStartup> PersistenceStartup;
        std::shared_ptr<Products::ICommonProductStorage> CommonProductStorage;
        std::shared_ptr<Analytics::AnalyticsStartup> AnalyticsStartup;
        std::shared_ptr<Settings::IConfigsService> ConfigsService;
        // Handed to the kept event system; null leaves it its own.
        std::shared_ptr<Platform::IPointerDevice> Pointer;
    };

    // The collaborators come from the container, so none is null but the pointer.
    ProjectStartup(Collaborators collaborators, Platform::Handle<Platform::GameObject> eventSystem);
    ~ProjectStartup() override;
    ProjectStartup(const ProjectStartup&) = delete;
    ProjectStartup& operator=(const ProjectStartup&) = delete;

    // Written out rather than declared: the collaborators come as one record.
    static std::shared_ptr<ProjectStartup> Create(Platform::Resolver& resolver);

    // Runs the app-global services, reports "app_start", then starts the
    // sequence without waiting for it.
    void Initialize() override;
    // Cancels the sequence if it still runs.
    void Dispose() override;

    // 0 to 1.
    Platform::ReadOnlyReactiveProperty<float> ProgressValueProp() const { return _progressValueProp.AsReadOnly(); }
    // Empty while the start-up runs or after it finished; the reason once a
    // step failed and the sequence stopped there (the failure is logged once).
    Platform::ReadOnlyReactiveProperty<std::string> ErrorProp() const { return _errorProp.AsReadOnly(); }
    bool HasFailed() const { return !_errorProp.Value().empty(); }

    // "Gameplay", or "Gameplay_<n>" for a balance version n above 0.
    static std::string ChooseGameplaySceneName(std::optional<int> balanceVersion);

private:
    Platform::Task<> RunStartupAsync(Platform::CancellationToken token);
    Platform::Task<> RunStartupSequenceAsync(Platform::CancellationToken token);
    Platform::Task<> SetProgressAsync(float value, Platform::CancellationToken token);
    Platform::Task<> LoadGameplaySceneAsync(std::string sceneName, Platform::CancellationToken token);
    void KeepEventSystem();
    std::optional<int> BalanceVersion() const;

    Collaborators _c;
    Platform::Handle<Platform::GameObject> _eventSystem;
    Platform::ReactiveProperty<float> _progressValueProp{0.0f};
    Platform::ReactiveProperty<std::string> _errorProp{std::string()};
    Platform::CancellationTokenSource _disposeTokenSource;
};

} // namespace Brackwell::Dockmere::Startup
