// How fast a character wants to walk, asked at every movement step so a
// change (an upgrade, a boost) takes effect at once.
#pragma once

#include "platform/core/Component.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class MoveSpeedProviderBase : public Platform::Component {
public:
    virtual float GetMoveSpeed() const = 0;

protected:
    MoveSpeedProviderBase() = default;
    MoveSpeedProviderBase(const MoveSpeedProviderBase& other) = default;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
