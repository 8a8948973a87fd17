// The pixels of a rendered frame, read back from GL, and their PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace Brackwell::Frontend {

class Screenshot {
public:
    // Reads the current framebuffer's back buffer: call after drawing and
    // before Window::Present, which leaves the back buffer undefined.
    // Alpha is forced opaque, as a window on screen is.
    static Screenshot Capture(glm::ivec2 size);

    Screenshot(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Row 0 is the top of the picture.
    const std::vector<std::uint8_t>& Rgba() const { return _rgba; }
    glm::u8vec4 Pixel(int x, int y) const;

    // Creates missing folders and replaces the file only once the new one is
    // complete. Throws InvalidOperation naming the path when it cannot.
    void WritePng(const std::filesystem::path& path) const;

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

} // namespace Brackwell::Frontend
