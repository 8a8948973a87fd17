// The base of drawn widgets (images, texts): a colour with alpha and whether
// the widget takes pointers. Hit testing looks only at graphics.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Color.hpp"

namespace Brackwell::Platform {

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Alpha() const { return _color.A; }
    void SetAlpha(float alpha) { _color.A = alpha; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
    Graphic(const Graphic&) = default;

private:
    Color _color;
    bool _raycastTarget;
};

} // namespace Brackwell::Platform
