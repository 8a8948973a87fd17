/*
 * Loads id files into indexes by name and by GUID, plus a list in load order, all sharing the same
 * asset objects. Each file is checked completely and its assets are built in a temporary list
 * before any index changes. Names and GUIDs must be unique across all files loaded into the
 * library, whatever their kind. The indexes also keep the source file of each id, so that a later
 * clash can say where the first one is.
 */
#include "platform/scene_io/IdAssetLibrary.hpp"

#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/JsonFile.hpp"

namespace Brackwell::Platform {

// Each file is committed on its own. If one fails, the files loaded before it stay in the library
// and the ones after it are not read.
void IdAssetLibrary::LoadFolder(const std::filesystem::path& folder, const std::filesystem::path& displayRoot) {
    for (auto& path : JsonFile::List(folder)) {
        const std::string display = std::filesystem::relative(path, displayRoot).generic_string();
        LoadJson(JsonFile::Load(path, display), display);
    }
}

void IdAssetLibrary::LoadJson(const nlohmann::json& document, const std::string& file) {
    auto fail = [&](const std::string& path, const std::string& field, const std::string& detail) {
        throw ContentError(file, path, field, detail);
    };
    if (!document.is_object()) fail("", "", "an id file is an object with \"kind\" and \"ids\"");
    // Unknown keys are refused before the required ones are looked up, so a misspelt "kind" is
    // reported as an unknown field, not as a missing one.
    for (auto& [key, value] : document.items()) {
        if (key != "kind" && key != "ids") fail("", key, "unknown field");
    }
    auto kindIt = document.find("kind");
    if (kindIt == document.end() || !kindIt->is_string()) fail("", "kind", "needs the kind name as a string");
    const std::string kind = kindIt->get<std::string>();
    if (!_kinds->Contains(kind)) fail("", "kind", "unknown id kind '" + kind + "'");
    auto idsIt = document.find("ids");
    if (idsIt == document.end() || !idsIt->is_array()) fail("", "ids", "needs an array of ids");

    // Checked as a whole first, so a bad file adds nothing.
    std::vector<std::shared_ptr<const IdAsset>> added;
    // The library's indexes are not touched until the whole file passes, so they can't reveal a
    // repeat within it. These two maps catch that case.
    std::map<std::string, std::size_t, std::less<>> namesHere;
    std::unordered_map<Guid, std::string> guidsHere;
    for (std::size_t i = 0; i < idsIt->size(); ++i) {
        const nlohmann::json& entry = (*idsIt)[i];
        // Stands in for the name in messages until the name has been read: the third entry is
        // "ids[2]".
        const std::string at = "ids[" + std::to_string(i) + "]";
        if (!entry.is_object()) fail(at, "", "an id is an object with \"name\" and \"guid\"");
        auto nameIt = entry.find("name");
        if (nameIt == entry.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
            fail(at, "name", "needs a non-empty name");
        }
        const std::string name = nameIt->get<std::string>();
        for (auto& [key, value] : entry.items()) {
            if (key != "name" && key != "guid") fail(name, key, "unknown field");
        }
        auto guidIt = entry.find("guid");
        if (guidIt == entry.end() || !guidIt->is_string()) fail(name, "guid", "needs a GUID text");
        auto guid = Guid::TryParse(guidIt->get<std::string>());
        if (!guid) fail(name, "guid", "'" + guidIt->get<std::string>() + "' is not a GUID");
        if (guid->IsEmpty()) fail(name, "guid", "the zero GUID is not an id");
        // Earlier files are checked before this one, so the message can name the file that holds
        // the clash. The GUID checks below follow the same order.
        if (auto other = _byName.find(name); other != _byName.end()) {
            fail(name, "name", "the name is already used in " + other->second.second);
        }
        if (namesHere.contains(name)) fail(name, "name", "the name is used twice in this file");
        if (auto other = _byGuid.find(*guid); other != _byGuid.end()) {
            fail(name, "guid", "the GUID is already used by '" + other->second.first->Name() + "' in " +
                                   other->second.second);
        }
        if (auto other = guidsHere.find(*guid); other != guidsHere.end()) {
            fail(name, "guid", "the GUID is already used by '" + other->second + "' in this file");
        }
        namesHere.emplace(name, i);
        guidsHere.emplace(*guid, name);
        std::shared_ptr<IdAsset> made = _kinds->Create(kind, name, *guid);
        // The indexes are later keyed by what the asset itself reports, not by the values read
        // here. A factory that returned another name or GUID would get past the uniqueness checks
        // above, so its result must match exactly.
        if (!made || made->Name() != name || made->GetGuid() != *guid || made->Kind() != kind) {
            fail(name, "", "the factory of kind '" + kind + "' did not make this id");
        }
        added.push_back(std::move(made));
    }
    // Nothing is validated from here on. emplace would silently keep an existing entry, but the
    // checks above have ruled out repeated keys, so all three containers receive each asset.
    for (auto& asset : added) {
        _byName.emplace(asset->Name(), std::make_pair(asset, file));
        _byGuid.emplace(asset->GetGuid(), std::make_pair(asset, file));
        _all.push_back(asset);
    }
}

std::shared_ptr<const IdAsset> IdAssetLibrary::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.first;
}

// An unknown GUID gives null, just as an unknown name does in Find.
std::shared_ptr<const IdAsset> IdAssetLibrary::FindByGuid(const Guid& guid) const {
    auto it = _byGuid.find(guid);
    return it == _byGuid.end() ? nullptr : it->second.first;
}

// Scans every loaded id and keeps load order. A kind with no ids, or one that does not exist,
// gives an empty list and no error.
std::vector<std::shared_ptr<const IdAsset>> IdAssetLibrary::OfKind(std::string_view kind) const {
    std::vector<std::shared_ptr<const IdAsset>> out;
    for (auto& asset : _all) {
        if (asset->Kind() == kind) out.push_back(asset);
    }
    return out;
}

} // namespace Brackwell::Platform
