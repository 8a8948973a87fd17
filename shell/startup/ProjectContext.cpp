#include "shell/startup/ProjectContext.hpp"

#include <string>

#include "foundation/app/FrameLoopGameClock.hpp"
#include "foundation/app/IGameClock.hpp"
#include "foundation/app/SystemWallClock.hpp"
#include "foundation/configs/RemoteConfigInstaller.hpp"
#include "platform/prefs/FilePrefsStore.hpp"
#include "platform/prefs/IPrefsStore.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/ReadContext.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

namespace {
constexpr const char* ProjectFile = "project.json";

std::filesystem::path StreamingAssetsOf(const ProjectContextSettings& settings) {
    return settings.StreamingAssetsPath.empty() ? settings.ContentRoot / "streaming" : settings.StreamingAssetsPath;
}
} // namespace

ProjectContext::ProjectContext(Engine& engine, ProjectContextSettings settings)
    : _engine(&engine),
      _settings(std::move(settings)),
      _files(std::make_shared<FileSystem>(FileSystemSettings{_settings.PersistentDataPath, StreamingAssetsOf(_settings)})),
      _content(_settings.ContentRoot, engine) {
    _content.Load();
    _content.RegisterScenes();
    auto project = Container::CreateRoot();
    InstallPlatform(*project);
    InstallProjectInstallers(*project);
    Utils::Configs::RemoteConfigInstaller(_files->StreamingAssetsPath(), _settings.StreamingAssetsReader)
        .InstallBindings(*project);
    project->Build();
    _hooks = std::make_shared<ContainerSceneHooks>(std::move(project));
    engine.SetSceneHooks(_hooks);
}

void ProjectContext::Start() { (void)_engine->LoadStartupScene(); }

void ProjectContext::InstallPlatform(Container& project) const {
    // Non-owning: the engine is the host's and outlives the container.
    project.Bind<Engine>().ToSelf().FromInstance(std::shared_ptr<Engine>(std::shared_ptr<void>{}, _engine));
    project.Bind<FileSystem>().ToSelf().FromInstance(_files);
    project.Bind<FilePrefsStore>().To<IPrefsStore>().FromInstance(std::make_shared<FilePrefsStore>(_files));
    std::shared_ptr<Utils::App::IWallClock> wallClock = _settings.WallClock;
    if (!wallClock) wallClock = std::make_shared<Utils::App::SystemWallClock>();
    project.Bind<Utils::App::IWallClock>().ToSelf().FromInstance(std::move(wallClock));
    project.Bind<Utils::App::FrameLoopGameClock>()
        .To<Utils::App::IGameClock>()
        .FromInstance(std::make_shared<Utils::App::FrameLoopGameClock>());
}

void ProjectContext::InstallProjectInstallers(Container& project) {
    // The same reading the content library does for a project without a
    // host: the installers may refer to ids, data and templates.
    const nlohmann::json document = JsonFile::Load(_content.Root() / ProjectFile, ProjectFile);
    nlohmann::json holder = {{"installers", document.value("installers", nlohmann::json::array())}};
    ReadContext context(ProjectFile);
    context.SetIds(&_content.Ids());
    context.SetData(&_content.Data());
    context.SetTemplates(&_content.Templates());
    FieldReader reader(context, holder, "", "");
    reader.Field("installers", _projectInstallers);
    for (std::size_t i = 0; i < _projectInstallers.size(); ++i) {
        if (!_projectInstallers[i]) throw ContentError(ProjectFile, "", "installers[" + std::to_string(i) + "]", "is null");
    }
    project.Install(_projectInstallers);
}

} // namespace Brackwell::Dockmere::Startup
