/*
 * Joins the known parts of a content error into one message and keeps each part separately.
 */
#include "platform/scene_io/ContentError.hpp"

namespace Brackwell::Platform {

namespace {

// With file "a.json", an empty path, field "objects" and detail "unknown field" this gives
// "a.json: objects: unknown field".
std::string Compose(const std::string& file, const std::string& path, const std::string& field,
                    const std::string& detail) {
    std::string out;
    for (const std::string* part : {&file, &path, &field}) {
        if (part->empty()) continue;
        out += *part;
        out += ": ";
    }
    return out + detail;
}

} // namespace

// The base is built first, so Compose reads the strings before they are moved.
ContentError::ContentError(std::string file, std::string path, std::string field, const std::string& detail)
    : Exception(Compose(file, path, field, detail)),
      _file(std::move(file)),
      _path(std::move(path)),
      _field(std::move(field)),
      _detail(detail) {}

} // namespace Brackwell::Platform
