/*
 * Combines the settings of nested canvas groups by walking from an object up through its parents.
 * Alphas multiply and the two permissions are and-ed, so an object with no enabled group above it
 * gets 1 and true.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

namespace {
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->Enabled()) fn(*group);
        }
    }
}
} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // NaN becomes 0 here, as it would otherwise spread through every product in EffectiveAlpha.
    _alpha = std::isnan(alpha) ? 0.0f : Math::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Two nested groups at 0.5 each give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g._alpha; });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g._blocksRaycasts; });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g._interactable; });
    return allowed;
}

} // namespace Brackwell::Platform
