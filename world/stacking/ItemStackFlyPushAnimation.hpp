// Push animation: the item flies from where it was pushed into its slot in an
// arc, spinning about its up axis, and lands exactly on the slot even when
// the carrier moves meanwhile (the start stays fixed in the world). Both
// tweens run in one sequence targeted at, and linked to, the item object.
//
// Content (defaults): "RaiseHeight" 1, "InsertDuration" 0.2,
// "YRaiseEase" "OutQuad", "YFallEase" "InQuad", "XzEase" "Linear",
// "InsertionSpinCount" 2, "SpinEase" "InOutQuad".
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/tween/Ease.hpp"
#include "world/stacking/ItemStackPushAnimation.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemStackFlyPushAnimation : public Platform::ComponentBase<ItemStackFlyPushAnimation, ItemStackPushAnimation> {
public:
    float PushDuration() const override { return _insertDuration; }
    void RunPushAnimation(Platform::GameObject& item, const Platform::Vector3& fromPosition,
                          const Platform::Quaternion& fromRotation) override;
    void KillPushAnimation(Platform::GameObject& item) override;

    template <class V>
    void Fields(V& v);

    float RaiseHeight() const { return _raiseHeight; }
    int InsertionSpinCount() const { return _insertionSpinCount; }

private:
    float _raiseHeight = 1.0f;
    float _insertDuration = 0.2f;
    Platform::Ease _yRaiseEase = Platform::Ease::OutQuad;
    Platform::Ease _yFallEase = Platform::Ease::InQuad;
    Platform::Ease _xzEase = Platform::Ease::Linear;
    int _insertionSpinCount = 2;
    Platform::Ease _spinEase = Platform::Ease::InOutQuad;
};

} // namespace Brackwell::Dockmere::ItemsStacking
