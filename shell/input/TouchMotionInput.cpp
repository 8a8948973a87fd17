/*
 * Turns a held pointer into a steering vector. The pointer events store where the press began, and
 * each early update converts that point and the pointer's present position into the dragging plane
 * and scales the difference. The release check runs first in that update and again at the end of
 * the frame, clearing the press and the value together.
 */
#include "shell/input/TouchMotionInput.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Input {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, TouchMotionInput, "TouchMotionInput");

namespace {

void CheckDragLength(float points) {
    // Written as a negated test so that NaN is refused along with infinity, zero and negatives.
    if (!(std::isfinite(points) && points > 0)) {
        throw ArgumentOutOfRange("DragLocalPointsForFullInput", std::to_string(points),
                                 "The drag length for full input must be greater than 0 (the drag is divided by it)");
    }
}

// Longer than max is scaled down to max; shorter (the zero vector included)
// is returned as it is, so a zero drag is never normalised.
Vector2 ClampMagnitude(const Vector2& v, float max) {
    float length = glm::length(v);
    if (!(length > max)) return v;
    return v * (max / length);
}

TouchMotionInputPointerDownData MakePressData(const PointerEventData& eventData) {
    TouchMotionInputPointerDownData data;
    data.PressPosition = eventData.Position;
    data.EventCamera = Handle<const IEventCamera>(eventData.EventCamera);
    return data;
}

} // namespace

void TouchMotionInput::Validate() const {
    if (!_draggingPlane.IsSet()) throw ArgumentNull("DraggingPlane: the touch input needs a dragging plane");
    CheckDragLength(_dragLocalPointsForFullInput);
}

template <class V>
void TouchMotionInput::Fields(V& v) {
    // A zero drag length would divide by zero: refused at load, as Validate does.
    v.Required("DraggingPlane", _draggingPlane)
        .Field("DragLocalPointsForFullInput", _dragLocalPointsForFullInput, FieldRule::Above(0));
}

DOCKMERE_FIELDS(TouchMotionInput);

void TouchMotionInput::Construct(Resolver& resolver) {
    _pointer = resolver.Resolve<IPointerDevice>();
}

void TouchMotionInput::OnPointerDown(const PointerEventData& eventData) {
    _pointerDownData = MakePressData(eventData);
}

void TouchMotionInput::OnPointerEnter(const PointerEventData& eventData) {
    // A press already stored keeps its starting point, so leaving the area and coming back does
    // not restart the drag.
    if (PointerHeld() && !_pointerDownData) _pointerDownData = MakePressData(eventData);
}

bool TouchMotionInput::CheckRelease() {
    if (PointerHeld()) return false;
    _inputValue = {0.0f, 0.0f};
    _pointerDownData.reset();
    return true;
}

std::optional<Vector2> TouchMotionInput::ToPlane(const Vector2& screenPoint) const {
    const RectTransform* plane = _draggingPlane.Get();
    // Without a live plane or a stored press there is nothing to convert, and callers treat the
    // empty result as no input.
    if (!plane || !_pointerDownData) return std::nullopt;
    const IEventCamera* camera = _pointerDownData->EventCamera.Get();
    return RectTransform::ScreenToLocal(*plane, screenPoint, camera);
}

void TouchMotionInput::UpdateInputValue() {
    // Reset first, so that each early return below leaves zero and not the previous frame's
    // direction.
    _inputValue = {0.0f, 0.0f};
    if (!_pointerDownData) return;
    // The press is kept in screen space and converted anew each time, so both points are measured
    // against the plane as it is now.
    auto press = ToPlane(_pointerDownData->PressPosition);
    // The pointer is not null here: EarlyUpdate gets this far only when CheckRelease found it
    // held.
    auto current = ToPlane(_pointer->Position());
    if (!press || !current) return;
    // With a drag length of 100, a drag of (30, 40) gives (0.3, 0.4), while (300, 400) gives (3,
    // 4), of length 5, which is scaled down to (0.6, 0.8).
    _inputValue = ClampMagnitude((*current - *press) / _dragLocalPointsForFullInput, 1.0f);
}

void TouchMotionInput::EarlyUpdate() {
    if (CheckRelease()) return;
    UpdateInputValue();
}

void TouchMotionInput::EndOfFrame() { CheckRelease(); }

bool TouchMotionInput::TryGetPointerDownLocalPoint(Vector2& localPoint) const {
    localPoint = {0.0f, 0.0f};
    // The pointer is asked again because a stored press outlives the release until the next
    // CheckRelease.
    if (!_pointerDownData || !PointerHeld()) return false;
    auto point = ToPlane(_pointerDownData->PressPosition);
    if (!point) return false;
    localPoint = *point;
    return true;
}

} // namespace Brackwell::Dockmere::Input
