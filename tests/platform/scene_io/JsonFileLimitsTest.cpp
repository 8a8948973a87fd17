/*
 * Checks that JSON that is nested too deeply or is too large is refused with a ContentError naming
 * the file, while moderate nesting still parses. The depth check works on text in memory, the size
 * check on a real file in a temporary folder.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/JsonFile.hpp"

using namespace Brackwell::Platform;

namespace {

// Gives the message of the ContentError, or an empty string if nothing was thrown, in which case
// the searches for text in it fail. Other exceptions pass through.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(JsonFileLimits, AContentFileNestedTooDeeplyOrTooLargeIsAClearErrorNamingIt) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error = ErrorOf([&] { (void)JsonFile::Parse(deep, "scenes/Deep.json"); });
    EXPECT_NE(error.find("scenes/Deep.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    EXPECT_NO_THROW((void)JsonFile::Parse(std::string(100, '[') + "/* a comment [ */" + std::string(100, ']'), "ok.json"))
        << "nesting a hand-written file needs is fine";

    // mkdtemp writes the final name over the X characters, so it needs a string it may change.
    std::string tmpl = (std::filesystem::temp_directory_path() / "dockmere-content-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(tmpl.data());
    const std::filesystem::path big = folder / "Big.json";
    std::ofstream(big) << "{}";
    // One byte over the limit. The file has to exist before it can be resized.
    std::filesystem::resize_file(big, JsonFile::MaxBytes + 1); // sparse: no disk is filled
    error = ErrorOf([&] { (void)JsonFile::ReadText(big, "data/Big.json"); });
    EXPECT_NE(error.find("data/Big.json"), std::string::npos) << error;
    EXPECT_NE(error.find("is larger than"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}
