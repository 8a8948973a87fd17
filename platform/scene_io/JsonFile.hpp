// Reading content files: the text of a file and its JSON, which may hold
// // and /* */ comments since people write these by hand. Failures are
// ContentErrors naming the file. Files above MaxBytes and values nested
// deeper than MaxJsonDepth are refused.
#pragma once

#include "platform/core/JsonDepthLimit.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Brackwell::Platform {

class JsonFile {
public:
    // A content file above this size is refused instead of being read whole.
    static constexpr std::uintmax_t MaxBytes = 64u * 1024u * 1024u;

    static std::string ReadText(const std::filesystem::path& path, const std::string& displayName);
    // ContentError for text that is no JSON or nests deeper than MaxNesting.
    static nlohmann::json Parse(std::string_view text, const std::string& displayName);
    static constexpr int MaxNesting = MaxJsonDepth;
    static nlohmann::json Load(const std::filesystem::path& path, const std::string& displayName) {
        return Parse(ReadText(path, displayName), displayName);
    }
    // Every *.json file under folder (recursively), sorted by path; none when the folder is missing.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder);
};

} // namespace Brackwell::Platform
