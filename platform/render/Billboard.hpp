// An unlit coloured quad at its object's world position that always turns to
// face the camera (markers, simple icons over buildings).
#pragma once

#include <glm/glm.hpp>

#include "platform/core/ComponentBase.hpp"
#include "platform/render/RenderRegistry.hpp"

namespace Brackwell::Platform {

class Billboard : public ComponentBase<Billboard> {
public:
    Billboard() = default;
    explicit Billboard(glm::vec4 colour, glm::vec2 size = {1.0f, 1.0f}) : _colour(colour), _size(size) {}

    const glm::vec4& Colour() const { return _colour; }
    void SetColour(const glm::vec4& colour) { _colour = colour; }
    // Width and height in world units.
    const glm::vec2& Size() const { return _size; }
    void SetSize(const glm::vec2& size) { _size = size; }

    // "Color", "Size" ([width, height], each above 0).
    template <class V>
    void Fields(V& v);

    // Joins the engine's render list while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    RenderListSlot& RenderSlot() { return _renderSlot; }

private:
    RenderListSlot _renderSlot;
    glm::vec4 _colour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 _size{1.0f, 1.0f};
};

} // namespace Brackwell::Platform
