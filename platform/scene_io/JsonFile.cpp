/*
 * Finds content files and turns them into JSON documents: List gives the paths, ReadText the bytes
 * and Parse the document. Failures to open, read or parse become ContentErrors that carry the
 * caller's display name rather than the path.
 */
#include "platform/scene_io/JsonFile.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/scene_io/ContentError.hpp"

namespace Brackwell::Platform {

std::string JsonFile::ReadText(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(displayName, "", "", "cannot be read");
    return text.str();
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& displayName) {
    // Deeper documents are refused while parsing: reading and reporting a
    // value recurses once per level and would run out of stack.
    auto depthCheck = [&displayName](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost object or array starts at depth 0, so exactly MaxNesting levels pass and
        // the next one inside them is refused.
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
            depth >= MaxNesting) {
            throw ContentError(displayName, "", "",
                               "nests objects and arrays deeper than " + std::to_string(MaxNesting) + " levels");
        }
        return true;
    };
    try {
        // The last two arguments make errors throw and let comments through. The ContentError from
        // depthCheck is not caught below and keeps its own message.
        return nlohmann::json::parse(text, depthCheck, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(displayName, "", "", std::string("is not valid JSON: ") + e.what());
    }
}

std::vector<std::filesystem::path> JsonFile::List(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return out;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting gives the same load order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace Brackwell::Platform
