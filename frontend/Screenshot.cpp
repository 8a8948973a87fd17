/*
 * Holds an RGBA image of four bytes a pixel, top row first, that can be captured from GL, looked
 * up by pixel or saved. Capture reads the back buffer, flips its rows, makes it opaque and hands
 * the bytes to the constructor. The constructor checks that size and data agree, and Pixel and
 * WritePng rely on that for their indexing.
 */
#include "frontend/Screenshot.hpp"

#include <cstring>
#include <string>

#include <SDL2/SDL_opengl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend {

using Platform::ArgumentOutOfRange;
using Platform::InvalidOperation;

Screenshot::Screenshot(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
    if (width < 1 || height < 1) {
        throw ArgumentOutOfRange("size", std::to_string(width) + "x" + std::to_string(height),
                                 "Screenshot size must be at least 1x1");
    }
    // Widening to size_t before multiplying keeps a large size from overflowing int. A 2x3 image
    // needs exactly 24 bytes.
    if (_rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        throw ArgumentOutOfRange("rgba", std::to_string(_rgba.size()),
                                 "Pixel data does not match the screenshot size");
    }
}

Screenshot Screenshot::Capture(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1) {
        throw ArgumentOutOfRange("size", std::to_string(size.x) + "x" + std::to_string(size.y),
                                 "Screenshot size must be at least 1x1");
    }
    const std::size_t row = std::size_t(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(size.y));
    // This leaves the default framebuffer bound for reading, so a caller that reads from another
    // must bind it again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must follow each other without padding: at an alignment of 8, a 3-pixel row of 12 bytes
    // would take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        throw InvalidOperation("Cannot read the frame's pixels (GL error " +
                               std::to_string(error) + ")");
    }
    // GL's first row is the bottom one; PNG's is the top.
    std::vector<std::uint8_t> rgba(bottomUp.size());
    for (int y = 0; y < size.y; ++y) {
        // With a height of 3, output row 0 comes from GL row 2.
        std::memcpy(&rgba[std::size_t(y) * row], &bottomUp[std::size_t(size.y - 1 - y) * row], row);
    }
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return Screenshot(size.x, size.y, std::move(rgba));
}

glm::u8vec4 Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw ArgumentOutOfRange("pixel", std::to_string(x) + "," + std::to_string(y),
                                 "Pixel outside the screenshot");
    }
    // In an image 10 wide, pixel (1, 2) starts at (2 * 10 + 1) * 4 = 84.
    const auto* p = &_rgba[(std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Screenshot::WritePng(const std::filesystem::path& path) const {
    std::error_code ec;
    if (path.has_parent_path()) {
        // The error code is not tested here: if the folder is still missing, the write below fails
        // and throws.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // The partial file sits in the target's own folder, so the rename does not have to cross file
    // systems.
    auto partial = path;
    partial += ".partial";
    int ok = stbi_write_png(partial.string().c_str(), _width, _height, 4, _rgba.data(), _width * 4);
    if (!ok) {
        std::filesystem::remove(partial, ec);
        throw InvalidOperation("Cannot write the screenshot to " + path.string());
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        // The message is taken first because the remove below overwrites ec.
        std::string reason = ec.message();
        std::filesystem::remove(partial, ec);
        throw InvalidOperation("Cannot write the screenshot to " + path.string() + ": " + reason);
    }
}

} // namespace Brackwell::Frontend
