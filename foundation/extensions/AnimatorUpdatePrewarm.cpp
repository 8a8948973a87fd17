/*
 * Ticks the object's animator by zero seconds in Awake, so no animation time passes; an object
 * without an animator is left alone.
 */
#include "foundation/extensions/AnimatorUpdatePrewarm.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Utils {

DOCKMERE_REGISTER(Component, AnimatorUpdatePrewarm, "AnimatorUpdatePrewarm");

void AnimatorUpdatePrewarm::Awake() {
    if (auto* animator = GetGameObject().GetComponent<Platform::Animator>()) animator->Tick(0);
}

} // namespace Brackwell::Utils
