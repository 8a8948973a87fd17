// Settings shared by a UI subtree: an alpha multiplied into everything drawn
// under it, whether the subtree takes pointers, and whether its buttons work.
#pragma once

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Platform {

class GameObject;

class CanvasGroup : public ComponentBase<CanvasGroup> {
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }

    // Over the object and its ancestors, counting enabled groups only.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};

} // namespace Brackwell::Platform
