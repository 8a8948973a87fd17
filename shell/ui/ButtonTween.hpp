// The press animation of a UI element: pressed, it grows to PressedScale
// times the scale it had when it first became active; released, it eases
// back. The tweens die with the element's object.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/IPointerDownHandler.hpp"
#include "platform/ui/IPointerUpHandler.hpp"

namespace Brackwell::Dockmere::Ui {

class ButtonTween : public Platform::ComponentBase<ButtonTween>,
                    public Platform::IPointerDownHandler,
                    public Platform::IPointerUpHandler {
public:
    static constexpr float PressedScale = 1.2f;
    static constexpr float PressDuration = 0.1f;
    static constexpr float ReleaseDuration = 0.15f;

    // Records the scale the animation starts from and returns to.
    void Awake() override;
    void OnPointerDown(const Platform::PointerEventData& eventData) override;
    void OnPointerUp(const Platform::PointerEventData& eventData) override;

    const Platform::Vector3& LocalScaleBackup() const { return _localScaleBackup; }

private:
    Platform::Vector3 _localScaleBackup{1.0f};
};

} // namespace Brackwell::Dockmere::Ui
