// How Rigidbody::AddForce reads its vector.
#pragma once

#include <string_view>

namespace Brackwell::Platform {

enum class ForceMode {
    Force,          // newtons, over the step: divided by the mass
    Acceleration,   // metres per second squared, over the step, whatever the mass
    Impulse,        // an instant change of momentum: divided by the mass
    VelocityChange, // an instant change of velocity, whatever the mass
};
std::string_view EnumName(ForceMode mode);

} // namespace Brackwell::Platform
