// A source of steering input: a 2D direction whose length is at most 1.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::Input {

class IMotionInput {
public:
    virtual ~IMotionInput() = default;
    virtual Platform::Vector2 InputValue() const = 0;
};

} // namespace Brackwell::Dockmere::Input
