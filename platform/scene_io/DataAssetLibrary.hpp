// The loaded data assets (content/data/**/*.json). A file is one asset named
// after the file, its type given by "$type" and its fields beside it:
//     {"$type": "SoundsData", "Volume": 0.8, "Clips": [...]}
// Every asset is created before any is read, so assets may name each other
// with {"data": "Name"} in any order.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/DataAsset.hpp"

namespace Brackwell::Platform {

class IdAssetLibrary;
class TemplateLibrary;

class DataAssetLibrary {
public:
    struct Document {
        std::string Name;
        std::string File;
        nlohmann::json Json;
    };

    // References from data to ids and templates resolve against these (either may be null).
    void SetIds(const IdAssetLibrary* ids) { _ids = ids; }
    void SetTemplates(const TemplateLibrary* templates) { _templates = templates; }

    void LoadFolder(const std::filesystem::path& folder, const std::filesystem::path& displayRoot);
    // Creates each asset, then reads each; a failure adds none of them.
    void Load(const std::vector<Document>& documents);

    // Null when there is no such asset.
    std::shared_ptr<const DataAsset> Find(std::string_view name) const;
    // Throws KeyNotFound when the asset is missing or of another type.
    template <class T>
    std::shared_ptr<const T> Get(std::string_view name) const {
        auto typed = std::dynamic_pointer_cast<const T>(Find(name));
        if (!typed) throw KeyNotFound("No data asset '" + std::string(name) + "' of the requested type");
        return typed;
    }
    std::vector<std::string> Names() const;

private:
    const IdAssetLibrary* _ids = nullptr;
    const TemplateLibrary* _templates = nullptr;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> _assets;
    // Set during Load so assets of the same batch can be found.
    const std::map<std::string, std::shared_ptr<DataAsset>, std::less<>>* _pending = nullptr;
};

} // namespace Brackwell::Platform
