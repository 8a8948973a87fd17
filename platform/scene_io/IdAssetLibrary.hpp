// The loaded id assets (content/ids/*.json), by name and by GUID. A file
// holds the ids of one kind:
//     {"kind": "ProductPersistenceId", "ids": [{"name": "Money", "guid": "..."}]}
// Names and GUIDs are unique across every file; a GUID must parse and not be
// zero; the kind must be registered. Any failure names the file and the asset.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene_io/IdAsset.hpp"
#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Platform {

class IdAssetLibrary {
public:
    explicit IdAssetLibrary(const IdKindRegistry& kinds = IdKindRegistry::Builtin()) : _kinds(&kinds) {}

    // Every *.json under folder, in path order; display names are relative to displayRoot.
    void LoadFolder(const std::filesystem::path& folder, const std::filesystem::path& displayRoot);
    void LoadJson(const nlohmann::json& document, const std::string& file);

    // Null when there is no such id.
    std::shared_ptr<const IdAsset> Find(std::string_view name) const;
    std::shared_ptr<const IdAsset> FindByGuid(const Guid& guid) const;
    // In load order.
    std::vector<std::shared_ptr<const IdAsset>> OfKind(std::string_view kind) const;
    const std::vector<std::shared_ptr<const IdAsset>>& All() const { return _all; }

private:
    const IdKindRegistry* _kinds;
    std::vector<std::shared_ptr<const IdAsset>> _all;
    std::map<std::string, std::pair<std::shared_ptr<const IdAsset>, std::string>, std::less<>> _byName;
    std::unordered_map<Guid, std::pair<std::shared_ptr<const IdAsset>, std::string>> _byGuid;
};

} // namespace Brackwell::Platform
