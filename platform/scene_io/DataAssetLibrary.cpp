/*
 * Turns JSON documents into named, typed assets that can refer to each other. A batch takes two
 * passes: the first checks names and "$type" tags and makes the objects, the second fills their
 * fields through a FieldReader. During the second pass the reader looks up referenced names
 * through this same library, so Find also searches the batch in progress. The batch joins the main
 * map only after every document has been read.
 */
#include "platform/scene_io/DataAssetLibrary.hpp"

#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/ReadContext.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Platform {

void DataAssetLibrary::LoadFolder(const std::filesystem::path& folder, const std::filesystem::path& displayRoot) {
    std::vector<Document> documents;
    for (auto& path : JsonFile::List(folder)) {
        const std::string display = std::filesystem::relative(path, displayRoot).generic_string();
        documents.push_back({path.stem().string(), display, JsonFile::Load(path, display)});
    }
    Load(documents);
}

void DataAssetLibrary::Load(const std::vector<Document>& documents) {
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> made;
    std::map<std::string, std::string, std::less<>> fileOf;
    const auto& registry = RecordRegistry<DataAsset>::Builtin();
    for (const Document& doc : documents) {
        auto fail = [&](const std::string& field, const std::string& detail) {
            throw ContentError(doc.File, doc.Name, field, detail);
        };
        // The name is checked against earlier loads and this batch alike. fileOf covers this batch
        // only, so a clash with an earlier load is reported without a file name.
        if (_assets.contains(doc.Name) || made.contains(doc.Name)) {
            fail("", "another data asset is already named '" + doc.Name + "'" +
                         (fileOf.contains(doc.Name) ? " (" + fileOf[doc.Name] + ")" : ""));
        }
        if (!doc.Json.is_object()) fail("", "a data asset is an object with \"$type\"");
        auto tag = doc.Json.find("$type");
        if (tag == doc.Json.end() || !tag->is_string()) fail("$type", "needs the data asset type name");
        const auto* entry = registry.Find(tag->get<std::string>());
        if (!entry) fail("$type", "unknown data asset type '" + tag->get<std::string>() + "'");
        std::shared_ptr<DataAsset> asset = entry->Create();
        asset->_name = doc.Name;
        made.emplace(doc.Name, std::move(asset));
        fileOf.emplace(doc.Name, doc.File);
    }
    // Points at a local map, so it must be reset on both the normal and the throwing way out, or
    // Find would follow a dangling pointer. An asset found through it may still hold its default
    // fields.
    _pending = &made;
    try {
        for (const Document& doc : documents) {
            ReadContext context(doc.File);
            context.SetIds(_ids);
            context.SetData(this);
            context.SetTemplates(_templates);
            DataAsset& asset = *made.at(doc.Name);
            FieldReader reader(context, doc.Json, doc.Name, "");
            reader.Skip("$type");
            // The first pass has already rejected unknown tags, so this lookup needs no null
            // check.
            registry.Find(doc.Json.at("$type").get<std::string>())->Read(asset, reader);
            reader.Finish();
            context.ResolveDeferred();
        }
    } catch (...) {
        _pending = nullptr;
        throw;
    }
    _pending = nullptr;
    // Names were checked against _assets above, so every entry moves across and none stays behind.
    _assets.merge(made);
}

std::shared_ptr<const DataAsset> DataAssetLibrary::Find(std::string_view name) const {
    if (auto it = _assets.find(name); it != _assets.end()) return it->second;
    if (_pending) {
        if (auto it = _pending->find(name); it != _pending->end()) return it->second;
    }
    return nullptr;
}

std::vector<std::string> DataAssetLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, asset] : _assets) out.push_back(name);
    return out;
}

} // namespace Brackwell::Platform
