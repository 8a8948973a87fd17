/*
 * Keeps an enabled canvas listed with the engine's UiRegistry and turns its screen and reference
 * sizes into the scale its layout units are drawn at. The size setters refuse bad values up front,
 * so the scale can be computed on demand from whatever is stored.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace Brackwell::Platform {

std::string_view ToString(CanvasRenderMode mode) {
    // The enum value is the index, so the name array must keep the enum's order; at() throws for a
    // value outside it.
    return CanvasRenderModeNames.at(static_cast<std::size_t>(mode));
}

std::optional<CanvasRenderMode> ParseCanvasRenderMode(std::string_view name) {
    for (std::size_t i = 0; i < CanvasRenderModeNames.size(); ++i) {
        if (CanvasRenderModeNames[i] == name) return static_cast<CanvasRenderMode>(i);
    }
    return std::nullopt;
}

std::string_view ToString(CanvasScaleMatch match) {
    return CanvasScaleMatchNames.at(static_cast<std::size_t>(match));
}

void Canvas::Awake() {
    GetGameObject().GetOrAddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (UiRegistry* registry = UiRegistry::Of(GetEngine())) registry->Add(*this);
}

void Canvas::OnDisable() {
    if (UiRegistry* registry = UiRegistry::Of(GetEngine())) registry->Remove(*this);
}

void Canvas::SetScreenSize(const Vector2& size) {
    // A zero side would make ScaleFactor 0 and leave CanvasSize dividing by it.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
        throw ArgumentOutOfRange("size", std::to_string(size.x) + "x" + std::to_string(size.y),
                                 "A canvas screen size must be positive and finite");
    }
    _screenSize = size;
}

void Canvas::SetReferenceResolution(const Vector2& size) {
    // Zero is let through here, unlike for the screen size, because it switches scaling off.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0 && size.y >= 0)) {
        throw ArgumentOutOfRange("size", std::to_string(size.x) + "x" + std::to_string(size.y),
                                 "A canvas reference resolution must be finite and not negative");
    }
    _referenceResolution = size;
}

float Canvas::ScaleFactor() const {
    if (!CoversScreen() || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1.0f;
    const float byWidth = _screenSize.x / _referenceResolution.x;
    const float byHeight = _screenSize.y / _referenceResolution.y;
    switch (_scaleMatch) {
    case CanvasScaleMatch::Width: return byWidth;
    case CanvasScaleMatch::Height: return byHeight;
    // A 1080x1920 screen with a 1080x2400 reference gives ratios 1 and 0.8; taking 0.8 makes the
    // canvas 1350x2400 units, which holds the whole reference.
    case CanvasScaleMatch::Expand: return std::min(byWidth, byHeight);
    }
    return 1.0f;
}

} // namespace Brackwell::Platform
