// A creature's movement look: the animator trigger follows the walk and
// carry flags ("Idle", "Walk", "IdleCarry", "WalkCarry"), set only when the
// pair changes, so setting the same flags every frame restarts nothing.
#pragma once

#include <string_view>

#include "world/objects/WorldObjectAnimationsBase.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class T>
class CreatureAnimations : public WorldObjectAnimationsBase<T> {
public:
    static constexpr const char* IdleTrigger = "Idle";
    static constexpr const char* WalkTrigger = "Walk";
    static constexpr const char* IdleCarryTrigger = "IdleCarry";
    static constexpr const char* WalkCarryTrigger = "WalkCarry";

    bool IsWalking() const { return _walking; }
    bool IsCarrying() const { return _carrying; }

    void SetWalking(bool walking) { Apply(walking, _carrying); }
    void SetCarrying(bool carrying) { Apply(_walking, carrying); }

private:
    void Apply(bool walking, bool carrying) {
        const std::string_view trigger = carrying ? (walking ? WalkCarryTrigger : IdleCarryTrigger)
                                                  : (walking ? WalkTrigger : IdleTrigger);
        _walking = walking;
        _carrying = carrying;
        if (this->CurrentTrigger() != trigger) this->SetTrigger(trigger);
    }

    bool _walking = false;
    bool _carrying = false;
};

} // namespace Brackwell::Dockmere::Gameplay::World
