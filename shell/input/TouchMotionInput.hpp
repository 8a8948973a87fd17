// The steering input of the touch area: a press on the area (or a held pointer
// dragged onto it) starts a drag, and the drag from the press point, measured
// in the dragging plane's local units, gives the input direction; a drag of
// DragLocalPointsForFullInput gives length 1 and longer drags stay at 1.
// Release is checked before the frame's movement and again at its end, so a
// lifted finger stops the player within the frame it was lifted in.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/ui/IPointerDevice.hpp"
#include "platform/ui/IPointerDownHandler.hpp"
#include "platform/ui/IPointerEnterHandler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/input/IMotionInput.hpp"
#include "shell/input/TouchMotionInputPointerDownData.hpp"

namespace Brackwell::Dockmere::Input {

class TouchMotionInput : public Platform::ComponentBase<TouchMotionInput>,
                         public IMotionInput,
                         public Platform::IPointerDownHandler,
                         public Platform::IPointerEnterHandler,
                         public Platform::IInjectable {
public:
    // The primary pointer: the mouse, or the first touch.
    static constexpr int MouseButton = 0;

    Platform::Vector2 InputValue() const override { return _inputValue; }
    // False (with a zero point) without a stored press or while the pointer is
    // up; otherwise whether the press point converts into the dragging plane.
    bool TryGetPointerDownLocalPoint(Platform::Vector2& localPoint) const;
    const std::optional<TouchMotionInputPointerDownData>& PointerDownData() const { return _pointerDownData; }

    void OnPointerDown(const Platform::PointerEventData& eventData) override;
    void OnPointerEnter(const Platform::PointerEventData& eventData) override;

    // Takes the primary pointer from the container.
    void Construct(Platform::Resolver& resolver) override;
    void SetPointerDevice(std::shared_ptr<Platform::IPointerDevice> device) { _pointer = std::move(device); }

    Platform::RectTransform* DraggingPlane() const { return _draggingPlane.Get(); }
    float DragLocalPointsForFullInput() const { return _dragLocalPointsForFullInput; }
    // Checks the fields as the scene loader reads them; throws ArgumentOutOfRange
    // or ArgumentNull naming the field at fault.
    void Validate() const;
    // "DraggingPlane" (a RectTransform reference) and "DragLocalPointsForFullInput" (> 0).
    template <class V>
    void Fields(V& v);

    void EarlyUpdate() override;
    void EndOfFrame() override;

private:
    bool PointerHeld() const { return _pointer && _pointer->Held(); }
    // Clears the input and the press when the pointer is up; true then.
    bool CheckRelease();
    void UpdateInputValue();
    std::optional<Platform::Vector2> ToPlane(const Platform::Vector2& screenPoint) const;

    Platform::Handle<Platform::RectTransform> _draggingPlane;
    float _dragLocalPointsForFullInput = 100;
    std::shared_ptr<Platform::IPointerDevice> _pointer;
    std::optional<TouchMotionInputPointerDownData> _pointerDownData;
    Platform::Vector2 _inputValue{0.0f, 0.0f};
};

} // namespace Brackwell::Dockmere::Input
