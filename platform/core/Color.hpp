// An RGBA colour with channels in 0..1, as content files, widgets and renderers hold it.
#pragma once

namespace Brackwell::Platform {

struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    constexpr bool operator==(const Color&) const = default;
};

} // namespace Brackwell::Platform
