#include "platform/ui/Canvas.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Brackwell::Platform {

std::string_view ToString(CanvasRenderMode mode) {
    return CanvasRenderModeNames.at(static_cast<std::size_t>(mode));
}

std::optional<CanvasRenderMode> ParseCanvasRenderMode(std::string_view name) {
    for (std::size_t i = 0; i < CanvasRenderModeNames.size(); ++i) {
        if (CanvasRenderModeNames[i] == name) return static_cast<CanvasRenderMode>(i);
    }
    return std::nullopt;
}

void Canvas::Awake() {
    GetGameObject().GetOrAddComponent<RectTransform>();
}

void Canvas::SetScreenSize(const Vector2& size) {
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
        throw ArgumentOutOfRange("size", std::to_string(size.x) + "x" + std::to_string(size.y),
                                 "A canvas screen size must be positive and finite");
    }
    _screenSize = size;
}

} // namespace Brackwell::Platform
