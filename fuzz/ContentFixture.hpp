// The shipped content loaded once on one engine, as the game loads it, for
// the scene, template and data fuzz targets to read an input against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene_io/ContentLibrary.hpp"

namespace Brackwell::Fuzz {

struct ContentFixture {
    Platform::Engine Engine;
    Platform::ContentLibrary Library{std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content", Engine};

    ContentFixture() {
        const Platform::LogCapture quiet;
        Library.Load();
    }

    static ContentFixture& Get() {
        static ContentFixture fixture;
        return fixture;
    }
};

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace Brackwell::Fuzz
