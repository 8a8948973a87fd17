// The object templates (content/templates/**/*.json), one per file, named
// after the file, held in the engine's template store. Declare makes every
// template's root first, so data assets and other templates can refer to any
// of them; ReadDeclared then fills each root from its file. Object references
// inside a template start at its root ("Truck/Wheel") and are remapped to the
// copy on Instantiate by the components that hold them. A template that
// places another as an instance has that one read first, whatever the file
// order; a template that comes to include itself is a ContentError.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace Brackwell::Platform {

class DataAssetLibrary;
class Engine;
class IdAssetLibrary;

class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine, const ComponentRegistry& components = ComponentRegistry::Builtin())
        : _engine(&engine), _components(&components) {}

    void SetIds(const IdAssetLibrary* ids) { _ids = ids; }
    void SetData(const DataAssetLibrary* data) { _data = data; }

    void DeclareFolder(const std::filesystem::path& folder, const std::filesystem::path& displayRoot);
    // An empty root named name in the template store, filled by ReadDeclared.
    void Declare(std::string name, std::string file, nlohmann::json document);
    void ReadDeclared();

    // Empty when there is no such template.
    TemplateRef Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    enum class State { Declared, Reading, Read };
    struct Declared {
        std::string File;
        nlohmann::json Document;
        Handle<GameObject> Root;
        State Progress = State::Declared;
    };

    void ReadOne(const std::string& name, Declared& declared);
    // The filled root of name for an instance in the template being read.
    const GameObject* ForInstance(const std::string& name, const std::string& file, const std::string& objectPath);

    Engine* _engine;
    const ComponentRegistry* _components;
    const IdAssetLibrary* _ids = nullptr;
    const DataAssetLibrary* _data = nullptr;
    std::map<std::string, Declared, std::less<>> _templates;
    // The templates being read, outermost first: the chain a cycle message shows.
    std::vector<std::string> _reading;
};

} // namespace Brackwell::Platform
