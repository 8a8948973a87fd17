/*
 * Turns the content folder into registered scenes, a project container and the objects of a scene.
 * Load fills the build list, the installer list and the id, data and template libraries; the other
 * steps read that state, so they must follow it. Scene files are parsed only when the engine runs
 * the registered callback, each through its own ReadContext over the same three libraries.
 */
#include "platform/scene_io/ContentLibrary.hpp"

#include <cstdlib>
#include <set>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/ObjectReader.hpp"
#include "platform/scene_io/ReadContext.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Platform {

namespace {
constexpr const char* ProjectFile = "project.json";
}

// The libraries are given the addresses of one another's members, so this object has to stay where
// it was built; a copy would still point into the first one.
ContentLibrary::ContentLibrary(std::filesystem::path root, Engine& engine, const ComponentRegistry& components,
                               const IdKindRegistry& kinds)
    : _root(std::move(root)), _engine(&engine), _components(&components), _ids(kinds), _templates(engine, components) {
    _data.SetIds(&_ids);
    _data.SetTemplates(&_templates);
    _templates.SetIds(&_ids);
    _templates.SetData(&_data);
}

std::filesystem::path ContentLibrary::DefaultRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("DOCKMERE_CONTENT_DIR"); dir && *dir) return dir;
    return "content";
}

void ContentLibrary::Load() {
    // Comes first, so a bad build list stops the load before any asset is read.
    ReadProject();
    _ids.LoadFolder(_root / "ids", _root);
    _templates.DeclareFolder(_root / "templates", _root);
    _data.LoadFolder(_root / "data", _root);
    _templates.ReadDeclared();
}

void ContentLibrary::ReadProject() {
    const nlohmann::json project = JsonFile::Load(_root / ProjectFile, ProjectFile);
    // Throws on every call, so the code after a check may rely on it: scenes is known to be a
    // non-empty array once its check is passed.
    auto fail = [](const std::string& field, const std::string& detail) {
        throw ContentError(ProjectFile, "", field, detail);
    };
    if (!project.is_object()) fail("", "the project file is an object with \"scenes\"");
    for (auto& [key, value] : project.items()) {
        if (key != "scenes" && key != "installers") fail(key, "unknown field");
    }
    auto scenes = project.find("scenes");
    if (scenes == project.end() || !scenes->is_array() || scenes->empty()) {
        fail("scenes", "needs the build list: an array of scene names, the start-up scene first");
    }
    std::vector<std::string> buildList;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const std::string at = "scenes[" + std::to_string(i) + "]";
        const nlohmann::json& name = (*scenes)[i];
        if (!name.is_string() || name.get<std::string>().empty()) fail(at, "expected a scene name");
        const std::string text = name.get<std::string>();
        // insert reports false for a name already in the set: ["A", "B", "A"] fails at scenes[2].
        if (!seen.insert(text).second) fail(at, "'" + text + "' is listed twice");
        std::error_code error;
        // With the error_code overload a path that cannot be examined gives false instead of a
        // filesystem exception, so it too is reported as a ContentError naming the entry.
        if (!std::filesystem::is_regular_file(_root / "scenes" / (text + ".json"), error)) {
            fail(at, "there is no scenes/" + text + ".json");
        }
        buildList.push_back(text);
    }
    if (auto installers = project.find("installers"); installers != project.end()) {
        if (!installers->is_array()) fail("installers", "expected an array of installers with \"$type\"");
        _installerList = *installers;
    }
    // Assigned only after every check, so a failed read leaves the earlier build list as it was.
    _buildList = std::move(buildList);
}

void ContentLibrary::RegisterScenes() {
    for (const std::string& name : _buildList) {
        // The callback keeps its own copy of the name but a plain pointer to this library, and
        // reads the file anew each time it runs.
        _engine->RegisterScene(name, [this, name](Scene& scene) { BuildScene(scene, name); });
    }
}

std::vector<std::shared_ptr<IInstaller>> ContentLibrary::ReadProjectInstallers() const {
    // Read here rather than in Load: installers may refer to ids, data and templates.
    ReadContext context(ProjectFile);
    context.SetIds(&_ids);
    context.SetData(&_data);
    context.SetTemplates(&_templates);
    // FieldReader reads fields of an object, so the bare array is wrapped in one again under its
    // original key, and errors name the field as the project file does.
    nlohmann::json holder = {{"installers", _installerList}};
    FieldReader reader(context, holder, "", "");
    std::vector<std::shared_ptr<IInstaller>> installers;
    reader.Field("installers", installers);
    for (std::size_t i = 0; i < installers.size(); ++i) {
        // A null element is refused here with its index, so a null second installer is reported as
        // installers[1] and callers get no null pointers.
        if (!installers[i]) throw ContentError(ProjectFile, "", "installers[" + std::to_string(i) + "]", "is null");
    }
    return installers;
}

std::shared_ptr<Container> ContentLibrary::CreateProjectContainer() {
    // Kept in a member, so the installers live on after this call; calling again replaces them.
    _projectInstallers = ReadProjectInstallers();
    auto project = Container::CreateRoot();
    project->Install(_projectInstallers);
    project->Build();
    return project;
}

// The hooks reach the engine only after the container is built, so a failure in any earlier step
// leaves the engine's hooks unchanged.
std::shared_ptr<ContainerSceneHooks> ContentLibrary::Attach() {
    Load();
    RegisterScenes();
    auto hooks = std::make_shared<ContainerSceneHooks>(CreateProjectContainer());
    _engine->SetSceneHooks(hooks);
    return hooks;
}

void ContentLibrary::BuildScene(Scene& scene, std::string_view name) const {
    // The relative name serves both to open the file and to label errors: "Gameplay" gives
    // "scenes/Gameplay.json".
    const std::string file = "scenes/" + std::string(name) + ".json";
    BuildScene(scene, JsonFile::Load(_root / file, file), file);
}

// Unknown keys are refused before any object is made, and a document without "objects" gives an
// empty scene. An error further on leaves the objects created so far in the scene; nothing here
// removes them.
void ContentLibrary::BuildScene(Scene& scene, const nlohmann::json& document, const std::string& file) const {
    if (!document.is_object()) throw ContentError(file, "", "", "a scene file is an object with \"objects\"");
    for (auto& [key, value] : document.items()) {
        if (key != "objects") throw ContentError(file, "", key, "unknown field");
    }
    ReadContext context(file);
    context.SetIds(&_ids);
    context.SetData(&_data);
    context.SetTemplates(&_templates);
    context.SetRoots({});
    ObjectReader reader(context, *_components);
    if (auto objects = document.find("objects"); objects != document.end()) {
        if (!objects->is_array()) throw ContentError(file, "", "objects", "expected an array of objects");
        for (const nlohmann::json& node : *objects) context.AddRoot(reader.Create(scene, nullptr, node, ""));
    }
    // Runs after the loop, so that deferred work sees all the roots of the file, including those
    // listed later.
    context.ResolveDeferred();
}

} // namespace Brackwell::Platform
