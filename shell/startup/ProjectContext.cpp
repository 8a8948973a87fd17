/*
 * Builds the project-wide container for a run and opens the first scene. The constructor loads the
 * content, installs the platform services, then the content's own project installers, then the
 * installers fed by data assets, and builds the container once everything is bound. The container
 * goes to the engine inside the scene hooks, and Start loads the start-up scene with those hooks
 * in place. Where the settings supply no clock, ad network, analytics, pointer or haptics, a
 * default is made here.
 */
#include "shell/startup/ProjectContext.hpp"

#include <string>

#include "foundation/app/FrameLoopGameClock.hpp"
#include "foundation/app/IGameClock.hpp"
#include "foundation/app/SystemWallClock.hpp"
#include "foundation/configs/RemoteConfigInstaller.hpp"
#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/io/Reachability.hpp"
#include "platform/prefs/FilePrefsStore.hpp"
#include "platform/prefs/IPrefsStore.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/services/DebugOptions.hpp"
#include "platform/services/JsonLinesAnalyticsSdk.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/ui/IPointerDevice.hpp"
#include "shell/persistence/PersistenceInstaller.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ProductsInstaller.hpp"
#include "shell/startup/PersistenceDataAsset.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

namespace {

// A path given in the settings wins; otherwise a content root of "content" gives
// "content/streaming".
std::filesystem::path StreamingAssetsOf(const ProjectContextSettings& settings) {
    return settings.StreamingAssetsPath.empty() ? settings.ContentRoot / "streaming" : settings.StreamingAssetsPath;
}
} // namespace

// The later initialisers use _settings, not settings, which has been moved from. _files needs
// _settings, and the lock needs the path from _files; members are initialised in the order they
// are declared, so the declarations must keep that order.
ProjectContext::ProjectContext(Engine& engine, ProjectContextSettings settings)
    : _engine(&engine),
      _settings(std::move(settings)),
      _files(std::make_shared<FileSystem>(FileSystemSettings{_settings.PersistentDataPath, StreamingAssetsOf(_settings)})),
      _dataFolderLock(_files->PersistentDataPath()),
      _content(_settings.ContentRoot, engine) {
    // Must come before the install steps below, which take the project installers and the data
    // assets from _content.
    _content.Load();
    _content.RegisterScenes();
    auto project = Container::CreateRoot();
    InstallPlatform(*project, engine, _files, _settings);
    InstallProjectInstallers(*project);
    InstallDataInstallers(*project);
    // The clips the scenes' sound lists name, read once for the run.
    const std::filesystem::path sounds = _settings.ContentRoot / "sounds";
    // A content root without a sounds folder gets an empty library, so LoadFolder is called only
    // on a directory that exists.
    auto clips = std::make_shared<AudioClipLibrary>(std::filesystem::is_directory(sounds) ? AudioClipLibrary::LoadFolder(sounds)
                                                                                           : AudioClipLibrary());
    project->Bind<AudioClipLibrary>().ToSelf().FromInstance(std::move(clips));
    project->Build();
    // The container is handed over to the hooks here, so project must not be used after this line.
    // All bindings have to be made before Build above.
    _hooks = std::make_shared<ContainerSceneHooks>(std::move(project));
    engine.SetSceneHooks(_hooks);
}

void ProjectContext::Start() {
    // The start-up scene loads at once; without it there is nothing to show.
    SceneOperation load = _engine->LoadStartupScene();
    // A failed load shows only in the operation's state, so it is turned into an exception that
    // carries the operation's error text.
    if (load.IsFailed()) throw InvalidOperation(load.Error());
}

void ProjectContext::InstallPlatform(Container& project, Engine& engine, std::shared_ptr<FileSystem> files,
                                     const ProjectContextSettings& settings) {
    // Non-owning: the engine is the host's and outlives the container, and so
    // do its clock, its loop and its frame systems.
    const auto unowned = []<class T>(T& object) { return std::shared_ptr<T>(std::shared_ptr<void>{}, &object); };
    // The aliasing constructor with an empty owner gives a pointer without a reference count:
    // dropping the last copy deletes nothing, and the pointer is valid only while the engine
    // lives.
    project.Bind<Engine>().ToSelf().FromInstance(unowned(engine));
    project.Bind<Time>().ToSelf().FromInstance(unowned(engine.GetTime()));
    project.Bind<FrameLoop>().ToSelf().FromInstance(unowned(engine.Loop()));
    project.Bind<TaskScheduler>().ToSelf().FromInstance(unowned(engine.System<TaskScheduler>()));
    project.Bind<TweenRunner>().ToSelf().FromInstance(unowned(engine.System<TweenRunner>()));
    project.Bind<AudioService>().ToSelf().FromInstance(unowned(engine.System<AudioService>()));
    project.Bind<FileSystem>().ToSelf().FromInstance(files);
    project.Bind<FilePrefsStore>().To<IPrefsStore>().FromInstance(std::make_shared<FilePrefsStore>(files));
    std::shared_ptr<Utils::App::IWallClock> wallClock = settings.WallClock;
    if (!wallClock) wallClock = std::make_shared<Utils::App::SystemWallClock>();
    project.Bind<Utils::App::IWallClock>().ToSelf().FromInstance(std::move(wallClock));
    project.Bind<Utils::App::FrameLoopGameClock>()
        .To<Utils::App::IGameClock>()
        .FromInstance(std::make_shared<Utils::App::FrameLoopGameClock>(engine.GetTime()));
    project.Bind<Reachability>().ToSelf().AsSingle();

    std::shared_ptr<IAdNetwork> adNetwork = settings.AdNetwork;
    // AdNetworkMode matters only for the network made here; one given in the settings is bound as
    // it is and the mode is ignored.
    if (!adNetwork) adNetwork = std::make_shared<StandInAdNetwork>(settings.AdNetworkMode);
    project.Bind<IAdNetwork>().ToSelf().FromInstance(std::move(adNetwork));
    // An SDK from the settings is bound as a ready instance. The factory in the other branch holds
    // its own share of files, so it can still reach the file system when it runs after this method
    // has returned.
    if (settings.AnalyticsSdk) {
        project.Bind<IAnalyticsSdk>().ToSelf().FromInstance(settings.AnalyticsSdk);
    } else {
        // Made on first use, when the data folder is known to exist. A factory:
        // the SDK takes the file system by reference, which no recipe hands out.
        project.Bind<JsonLinesAnalyticsSdk>()
            .To<IAnalyticsSdk>()
            .FromFactory([files](Resolver&) { return std::make_shared<JsonLinesAnalyticsSdk>(*files); })
            .AsSingle();
    }
    std::shared_ptr<PointerDevice> pointer = settings.Pointer;
    if (!pointer) pointer = std::make_shared<PointerDevice>();
    // One object serves both types, so code that asks for IPointerDevice sees the same device as
    // code that asks for PointerDevice, including one the host passed in.
    project.Bind<PointerDevice>().ToSelfAnd<IPointerDevice>().FromInstance(std::move(pointer));
    std::shared_ptr<HapticsDevice> haptics = settings.Haptics;
    if (!haptics) haptics = std::make_shared<HapticsDevice>();
    project.Bind<HapticsDevice>().ToSelf().FromInstance(std::move(haptics));
    // One options model for the run: the window's panel draws what the cheats register.
    project.Bind<DebugOptions>().ToSelf().AsSingle();
}

void ProjectContext::InstallProjectInstallers(Container& project) {
    // Stored in a member, so the list stays with this object after the install call.
    _projectInstallers = _content.ReadProjectInstallers();
    project.Install(_projectInstallers);
}

void ProjectContext::InstallDataInstallers(Container& project) const {
    // Finds a data asset by name and checks its type. An asset of another type casts to null and
    // fails with the same ContentError as one not found, naming the file, such as data/X.json for
    // X. The type_identity argument carries no data; it lets the call deduce T.
    auto asset = [this]<class T>(const char* name, std::type_identity<T>) {
        auto found = std::dynamic_pointer_cast<const T>(_content.Data().Find(name));
        if (!found) {
            throw ContentError(std::string("data/") + name + ".json", "", "",
                               "the project scope needs this data asset of its type");
        }
        return found;
    };
    const auto persistence = asset(PersistenceDataAssetName, std::type_identity<PersistenceDataAsset>{});
    // Each installer here is a temporary that binds at once and is gone at the end of its
    // statement, so nothing it binds may refer back to it.
    Persistence::PersistenceInstaller(persistence->Data(), _files).InstallBindings(project);
    Utils::Configs::RemoteConfigInstaller(_files->StreamingAssetsPath(), _settings.StreamingAssetsReader)
        .InstallBindings(project);
    Products::ProductsInstaller(asset(CommonProductsDataAssetName, std::type_identity<Products::CommonProductsData>{}))
        .InstallBindings(project);
}

} // namespace Brackwell::Dockmere::Startup
