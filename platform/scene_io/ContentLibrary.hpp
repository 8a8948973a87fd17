// The game's content folder as a whole:
//     project.json   {"scenes": ["Startup", "Gameplay"], "installers": [{"$type": ...}]}
//     ids/  data/  templates/  scenes/<Name>.json
// Load reads the ids, then declares the templates, reads the data assets and
// fills the templates, so each can refer to the others. Scenes of the build
// list (the first is the start-up scene) are registered with the engine and
// read when they load: a bad scene file fails its load with the file, path
// and field in the error. Attach does all of it and wires the container.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/di/Container.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"
#include "platform/scene_io/IdKindRegistry.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"

namespace Brackwell::Platform {

class ContainerSceneHooks;
class Engine;
class Scene;

class ContentLibrary {
public:
    // The library must outlive the engine's use of its scenes and templates.
    ContentLibrary(std::filesystem::path root, Engine& engine,
                   const ComponentRegistry& components = ComponentRegistry::Builtin(),
                   const IdKindRegistry& kinds = IdKindRegistry::Builtin());
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // The content folder from DOCKMERE_CONTENT_DIR, else "content" beside the working directory.
    static std::filesystem::path DefaultRoot();

    // Reads project.json, ids, data and templates. Throws ContentError.
    void Load();
    // Registers every scene of the build list with the engine.
    void RegisterScenes();
    // The installers project.json lists, read against the loaded ids, data
    // and templates. Throws ContentError.
    std::vector<std::shared_ptr<IInstaller>> ReadProjectInstallers() const;
    // A built project container filled by the project installers alone (content
    // without a game of its own; the game builds its project scope itself).
    std::shared_ptr<Container> CreateProjectContainer();
    // Load, RegisterScenes, CreateProjectContainer and the scene hooks on the engine.
    std::shared_ptr<ContainerSceneHooks> Attach();

    // Reads scenes/<name>.json into scene (the engine's scene builder).
    void BuildScene(Scene& scene, std::string_view name) const;
    // Reads a scene document into scene; file names it in messages.
    void BuildScene(Scene& scene, const nlohmann::json& document, const std::string& file) const;

    const std::filesystem::path& Root() const { return _root; }
    const std::vector<std::string>& BuildList() const { return _buildList; }
    const IdAssetLibrary& Ids() const { return _ids; }
    const DataAssetLibrary& Data() const { return _data; }
    const TemplateLibrary& Templates() const { return _templates; }

private:
    void ReadProject();

    std::filesystem::path _root;
    Engine* _engine;
    const ComponentRegistry* _components;
    IdAssetLibrary _ids;
    DataAssetLibrary _data;
    TemplateLibrary _templates;
    std::vector<std::string> _buildList;
    nlohmann::json _installerList = nlohmann::json::array();
    std::vector<std::shared_ptr<IInstaller>> _projectInstallers;
};

} // namespace Brackwell::Platform
