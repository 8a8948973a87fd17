/*
 * Turns JSON template documents into filled object trees in two passes. Declaring creates a named
 * root and keeps the document beside it; ReadDeclared later fills the roots in name order. When a
 * document places another template, ForInstance reads that one on demand, so ReadOne can nest.
 * Each entry's Progress and the shared _reading stack keep a finished template from being filled
 * twice and expose cycles.
 */
#include "platform/scene_io/TemplateLibrary.hpp"

#include <algorithm>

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
    if (document.contains("template")) {
        throw ContentError(file, "(root)", "template",
                           "a template file's root is a plain object; place the other template as its child");
    }
    // The root is created after all the checks, so a rejected document leaves none in the store.
    // This line must also precede the next, which moves name away.
    GameObject& root = _engine->CreateTemplate(name);
    _templates.emplace(std::move(name), Declared{std::move(file), std::move(document), Handle<GameObject>(root)});
}

void TemplateLibrary::ReadDeclared() {
    // A template whose read failed part way is read again on the next call.
    _reading.clear();
    for (auto& [name, declared] : _templates) {
        if (declared.Progress == State::Reading) declared.Progress = State::Declared;
    }
    for (auto& [name, declared] : _templates) {
        // Progress is tested at each step because an earlier ReadOne in this loop may already have
        // read this entry as a placed template.
        if (declared.Progress == State::Declared) ReadOne(name, declared);
    }
}

void TemplateLibrary::ReadOne(const std::string& name, Declared& declared) {
    GameObject* root = declared.Root.Get();
    if (!root) {
        // With its root gone there is nothing to fill; marking it Read stops further attempts, and
        // ForInstance then returns null.
        declared.Progress = State::Read;
        return;
    }
    // The state and the stack entry are set before filling, so that a placement met during the
    // fill can recognise this template as still open.
    declared.Progress = State::Reading;
    _reading.push_back(name);
    ReadContext context(declared.File);
    context.SetIds(_ids);
    context.SetData(_data);
    context.SetTemplates(this);
    context.SetTemplateSource([this, file = declared.File](const std::string& placed, const std::string& objectPath) {
        return ForInstance(placed, file, objectPath);
    });
    context.AddRoot(*root);
    ObjectReader reader(context, *_components);
    if (!declared.Document.contains("name")) declared.Document["name"] = name;
    const std::string rootName = ObjectReader::NameOf(context, declared.Document, "(root)");
    reader.Fill(*root, declared.Document, rootName);
    context.ResolveDeferred();
    _reading.pop_back();
    declared.Progress = State::Read;
    // The document is no longer needed once the root is filled, and the Read state keeps this
    // empty one from being read.
    declared.Document = nlohmann::json();
}

const GameObject* TemplateLibrary::ForInstance(const std::string& name, const std::string& file,
                                               const std::string& objectPath) {
    auto it = _templates.find(name);
    if (it == _templates.end()) return nullptr;
    Declared& declared = it->second;
    if (declared.Progress == State::Reading) {
        std::string chain;
        // The chain starts at the repeated name, not at the outermost template: with X, A and B
        // open and B placing A, the message ends in A -> B -> A.
        auto from = std::find(_reading.begin(), _reading.end(), name);
        for (auto step = from; step != _reading.end(); ++step) chain += *step + " -> ";
        throw ContentError(file, objectPath, "template", "template '" + name + "' includes itself: " + chain + name);
    }
    if (declared.Progress == State::Declared) ReadOne(it->first, declared);
    return declared.Root.Get();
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
