// Applies its object's animator parameters once with zero time when the
// object is created, so it shows its first pose at once instead of a frame late.
#pragma once

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Utils {

class AnimatorUpdatePrewarm : public Platform::ComponentBase<AnimatorUpdatePrewarm> {
public:
    void Awake() override;
};

} // namespace Brackwell::Utils
