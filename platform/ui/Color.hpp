// An RGBA colour with channels in 0..1, as widgets and content files hold it.
// The scene-file reader declares the same type; whichever header is present
// is the one definition, so both layers can include either.
#pragma once

#if __has_include("platform/scene_io/Color.hpp")
#include "platform/scene_io/Color.hpp"
#else
namespace Brackwell::Platform {

struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    constexpr bool operator==(const Color&) const = default;
};

} // namespace Brackwell::Platform
#endif
