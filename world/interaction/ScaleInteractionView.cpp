/*
 * Keeps one resting scale, stored by Awake, and derives both tween targets from it. Awake
 * therefore has to run before SetInteracting, or the targets are based on the default scale of 1.
 */
#include "world/interaction/ScaleInteractionView.hpp"

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Tweens.hpp"
#include "world/stacking/EaseField.hpp"

namespace Brackwell::Utils {

DOCKMERE_REGISTER(Component, ScaleInteractionView, "ScaleInteractionView");

template <class V>
void ScaleInteractionView::Fields(V& v) {
    v.Required("ScaleRoot", _scaleRoot)
        .Field("ScaleValue", _scaleValue, Platform::FieldRule::AtLeast(0))
        .Field("Duration", _duration, Platform::FieldRule::AtLeast(0));
    // Eases are plain values read by name; copies carry them as they are.
    if constexpr (Platform::IsFieldReader<V>) {
        Dockmere::ItemsStacking::ReadEaseField(v, "EnableEase", _enableEase);
        Dockmere::ItemsStacking::ReadEaseField(v, "DisableEase", _disableEase);
    }
}

DOCKMERE_FIELDS(ScaleInteractionView);

void ScaleInteractionView::Awake() {
    if (auto* root = _scaleRoot.Get()) _scaleRootLocalScaleBackup = root->GetTransform().LocalScale();
}

void ScaleInteractionView::SetInteracting(bool isInteracting) {
    Platform::GameObject* root = _scaleRoot.Get();
    if (!root) return;
    Platform::Transform& transform = root->GetTransform();
    // Ended before the new tween starts, so that two tweens do not pull the same scale towards
    // different targets.
    Platform::Tweens::Kill(&transform);
    // Based on the stored scale, not the current one, so repeated calls do not add up: a resting 2
    // with factor 1.15 gives 2.3 each time.
    const Platform::Vector3 target = isInteracting ? _scaleRootLocalScaleBackup * _scaleValue : _scaleRootLocalScaleBackup;
    Platform::Tweens::Scale(transform, target, _duration)
        ->SetEase(isInteracting ? _enableEase : _disableEase)
        .SetLink(*root);
}

} // namespace Brackwell::Utils
