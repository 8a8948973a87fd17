// The composition root of a run: reads the content folder, builds the
// project container (the engine, the folders, the preferences store, the
// clocks and the platform stand-ins first, then the installers that
// content/project.json names, then the save file, the "Configs.json" loader
// and the wallet), wires scenes to it and loads the start-up scene. The app
// and the whole-game tests start the game through it.
#pragma once

#include <filesystem>
#include <memory>

#include "foundation/app/IWallClock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/di/Container.hpp"
#include "platform/io/DataFolderLock.hpp"
#include "platform/io/FileRequest.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/services/HapticsDevice.hpp"
#include "platform/services/IAdNetwork.hpp"
#include "platform/services/IAnalyticsSdk.hpp"
#include "platform/services/StandInAdNetwork.hpp"
#include "platform/ui/PointerDevice.hpp"

namespace Brackwell::Dockmere::Startup {

struct ProjectContextSettings {
    // The content folder (project.json, scenes, ...).
    std::filesystem::path ContentRoot = Platform::ContentLibrary::DefaultRoot();
    // Saves and preferences; empty means the user's data folder.
    std::filesystem::path PersistentDataPath;
    // Read-only files read at run time; empty means ContentRoot/streaming.
    std::filesystem::path StreamingAssetsPath;
    // Null means the machine's UTC clock.
    std::shared_ptr<Utils::App::IWallClock> WallClock;
    // Null means files are read from disk.
    std::shared_ptr<Platform::FileRequest::IReader> StreamingAssetsReader;
    // The stand-in ad network's mode ("--ads demo|none"); ignored when AdNetwork is set.
    Platform::StandInAdNetwork::Mode AdNetworkMode = Platform::StandInAdNetwork::Mode::Demo;
    std::shared_ptr<Platform::IAdNetwork> AdNetwork;
    // Null means the JSON-lines file in the persistent data folder.
    std::shared_ptr<Platform::IAnalyticsSdk> AnalyticsSdk;
    // The game's one pointer (the window feeds it); null means a new one.
    std::shared_ptr<Platform::PointerDevice> Pointer;
    // Null means the logging stand-in.
    std::shared_ptr<Platform::HapticsDevice> Haptics;
};

class ProjectContext {
public:
    // The engine must outlive the context. Throws ContentError for bad
    // content and IoError when the data folder cannot be made or another
    // running game holds it.
    ProjectContext(Platform::Engine& engine, ProjectContextSettings settings);
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // Loads the start-up scene; its container starts the project start-up.
    // Throws InvalidOperation when the start-up scene cannot be built.
    void Start();

    Platform::Container& Project() const { return *_hooks->Project(); }
    // The loaded scene's container; null when it has none.
    std::shared_ptr<Platform::Container> SceneContainer(const Platform::Scene& scene) const {
        return _hooks->SceneContainer(scene);
    }
    const Platform::ContentLibrary& Content() const { return _content; }
    const Platform::FileSystem& Files() const { return *_files; }

    // Data assets the project scope is made from.
    static constexpr const char* PersistenceDataAssetName = "PersistenceData";
    static constexpr const char* CommonProductsDataAssetName = "CommonProductsData";

    // What the game's own installers take for granted in the project scope:
    // the engine (which must outlive the container) with its Time, FrameLoop,
    // TaskScheduler, TweenRunner and AudioService, the folders, the
    // preferences store, the clocks, the network reachability and the
    // platform stand-ins of the settings.
    static void InstallPlatform(Platform::Container& project, Platform::Engine& engine,
                                std::shared_ptr<Platform::FileSystem> files, const ProjectContextSettings& settings);

private:
    void InstallProjectInstallers(Platform::Container& project);
    void InstallDataInstallers(Platform::Container& project) const;

    Platform::Engine* _engine;
    ProjectContextSettings _settings;
    std::shared_ptr<Platform::FileSystem> _files;
    // Held for the whole run: a second game on the same data folder would
    // overwrite this one's saves.
    Platform::DataFolderLock _dataFolderLock;
    Platform::ContentLibrary _content;
    std::vector<std::shared_ptr<Platform::IInstaller>> _projectInstallers;
    std::shared_ptr<Platform::ContainerSceneHooks> _hooks;
};

} // namespace Brackwell::Dockmere::Startup
