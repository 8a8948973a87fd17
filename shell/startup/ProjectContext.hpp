// The composition root of a run: reads the content folder, builds the
// project container (the engine, the folders, the preferences store and the
// clocks first, then the installers that content/project.json names, then
// the "Configs.json" loader), wires scenes to it and loads the start-up
// scene. The app and the whole-game tests start the game through it.
#pragma once

#include <filesystem>
#include <memory>

#include "foundation/app/IWallClock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/di/Container.hpp"
#include "platform/io/FileRequest.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/ContentLibrary.hpp"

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
};

class ProjectContext {
public:
    // The engine must outlive the context. Throws ContentError for bad
    // content and IoError when the data folder cannot be made.
    ProjectContext(Platform::Engine& engine, ProjectContextSettings settings);
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // Loads the start-up scene; its container starts the project start-up.
    void Start();

    Platform::Container& Project() const { return *_hooks->Project(); }
    // The loaded scene's container; null when it has none.
    std::shared_ptr<Platform::Container> SceneContainer(const Platform::Scene& scene) const {
        return _hooks->SceneContainer(scene);
    }
    const Platform::ContentLibrary& Content() const { return _content; }
    const Platform::FileSystem& Files() const { return *_files; }

private:
    void InstallPlatform(Platform::Container& project) const;
    void InstallProjectInstallers(Platform::Container& project);

    Platform::Engine* _engine;
    ProjectContextSettings _settings;
    std::shared_ptr<Platform::FileSystem> _files;
    Platform::ContentLibrary _content;
    std::vector<std::shared_ptr<Platform::IInstaller>> _projectInstallers;
    std::shared_ptr<Platform::ContainerSceneHooks> _hooks;
};

} // namespace Brackwell::Dockmere::Startup
