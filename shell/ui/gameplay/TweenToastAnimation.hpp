// The rise-and-fade look of the pooled world-space toasts: the move root
// rises by the move height while, over the move's last part, the canvas group
// fades out; then the show root hides. Show always starts from the pose
// recorded when the component was made, so a reused toast never starts where
// its last showing ended.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Ui {

class TweenToastAnimation : public Platform::ComponentBase<TweenToastAnimation> {
public:
    TweenToastAnimation() = default;

    void Awake() override;
    void Show();

    // Durations not negative; the fade not longer than the move.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    Platform::Handle<Platform::GameObject> _showRoot;
    Platform::Handle<Platform::GameObject> _moveRoot;
    float _moveDuration = 1.0f;
    float _moveHeight = 1.0f;
    Platform::Ease _moveEase = Platform::Ease::OutQuad;
    Platform::Handle<Platform::CanvasGroup> _canvasGroup;
    float _fadeDuration = 0.3f;
    Platform::Ease _fadeEase = Platform::Ease::Linear;
    Platform::Vector3 _moveRootLocalPositionBackup{};
};

} // namespace Brackwell::Dockmere::Ui
