// The one error a content file raises when it cannot be read as written: it
// names the file, the object path inside it and the field, so a hand-written
// scene can be fixed from the message alone.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

class ContentError : public Exception {
public:
    // Empty parts are left out of the message: "file: path: field: detail".
    ContentError(std::string file, std::string path, std::string field, const std::string& detail);
    std::string_view Kind() const noexcept override { return "ContentError"; }

    const std::string& File() const noexcept { return _file; }
    const std::string& Path() const noexcept { return _path; }
    const std::string& Field() const noexcept { return _field; }
    const std::string& Detail() const noexcept { return _detail; }

private:
    std::string _file;
    std::string _path;
    std::string _field;
    std::string _detail;
};

} // namespace Brackwell::Platform
