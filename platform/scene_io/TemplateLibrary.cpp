#include "platform/scene_io/TemplateLibrary.hpp"

#include "platform/core/Engine.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/ObjectReader.hpp"
#include "platform/scene_io/ReadContext.hpp"

namespace Brackwell::Platform {

void TemplateLibrary::DeclareFolder(const std::filesystem::path& folder, const std::filesystem::path& displayRoot) {
    for (auto& path : JsonFile::List(folder)) {
        const std::string display = std::filesystem::relative(path, displayRoot).generic_string();
        Declare(path.stem().string(), display, JsonFile::Load(path, display));
    }
}

void TemplateLibrary::Declare(std::string name, std::string file, nlohmann::json document) {
    if (auto it = _templates.find(name); it != _templates.end()) {
        throw ContentError(file, "", "", "another template is already named '" + name + "' (" + it->second.File + ")");
    }
    if (!document.is_object()) throw ContentError(file, "", "", "a template is one object");
    GameObject& root = _engine->CreateTemplate(name);
    _templates.emplace(std::move(name), Declared{std::move(file), std::move(document), Handle<GameObject>(root), false});
}

void TemplateLibrary::ReadDeclared() {
    for (auto& [name, declared] : _templates) {
        if (declared.Read) continue;
        GameObject* root = declared.Root.Get();
        if (!root) continue;
        ReadContext context(declared.File);
        context.SetIds(_ids);
        context.SetData(_data);
        context.SetTemplates(this);
        context.AddRoot(*root);
        ObjectReader reader(context, *_components);
        if (!declared.Document.contains("name")) declared.Document["name"] = name;
        const std::string rootName = ObjectReader::NameOf(context, declared.Document, "(root)");
        reader.Fill(*root, declared.Document, rootName);
        context.ResolveDeferred();
        declared.Read = true;
        declared.Document = nlohmann::json();
    }
}

TemplateRef TemplateLibrary::Find(std::string_view name) const {
    auto it = _templates.find(name);
    if (it == _templates.end()) return TemplateRef();
    GameObject* root = it->second.Root.Get();
    return root ? TemplateRef(it->first, *root) : TemplateRef();
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, declared] : _templates) out.push_back(name);
    return out;
}

} // namespace Brackwell::Platform
