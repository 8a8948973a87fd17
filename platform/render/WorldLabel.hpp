// Text shown over the 3D view at the screen point of its object, moved by a
// world-space offset (so a name can float above a head without a child object).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/ComponentBase.hpp"
#include "platform/render/RenderRegistry.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

class WorldLabel : public ComponentBase<WorldLabel> {
public:
    WorldLabel() = default;
    explicit WorldLabel(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const glm::vec4& Colour() const { return _colour; }
    void SetColour(const glm::vec4& colour) { _colour = colour; }
    // Text height in pixels of a 720-row window (the HUD's layout height);
    // the window scales it with its own height.
    float SizePixels() const { return _sizePixels; }
    void SetSizePixels(float size) { _sizePixels = size; }
    // Added to the object's world position, unrotated.
    const Vector3& WorldOffset() const { return _worldOffset; }
    void SetWorldOffset(const Vector3& offset) { _worldOffset = offset; }

    Vector3 WorldPosition() const;

    // "Text", "Color", "SizePixels" (above 0), "WorldOffset".
    template <class V>
    void Fields(V& v);

    // Joins the engine's render list while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    RenderListSlot& RenderSlot() { return _renderSlot; }

private:
    RenderListSlot _renderSlot;
    std::string _text;
    glm::vec4 _colour{1.0f, 1.0f, 1.0f, 1.0f};
    float _sizePixels = 18.0f;
    Vector3 _worldOffset{0.0f};
};

} // namespace Brackwell::Platform
