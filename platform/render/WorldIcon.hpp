// A small picture over the 3D view at the screen point of its object, moved by
// a world-space offset: what a pile holds or what a zone does (a pass, a
// suitcase, a coin), drawn from the named vector sprite on a round badge so it
// reads against any ground.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/RenderRegistry.hpp"

namespace Brackwell::Platform {

class WorldIcon : public ComponentBase<WorldIcon> {
public:
    WorldIcon() = default;
    explicit WorldIcon(std::string sprite) : _sprite(std::move(sprite)) {}

    // A sprite name as images use ("PassIcon", "Suitcase", "Money", ...).
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    // The drawing's tint.
    const glm::vec4& Colour() const { return _colour; }
    void SetColour(const glm::vec4& colour) { _colour = colour; }
    // The round badge behind the drawing; alpha 0 draws none.
    const glm::vec4& BadgeColour() const { return _badgeColour; }
    void SetBadgeColour(const glm::vec4& colour) { _badgeColour = colour; }
    // The badge's diameter in pixels of a 720-row window (the HUD's layout
    // height); the window scales it with its own height.
    float SizePixels() const { return _sizePixels; }
    void SetSizePixels(float size) { _sizePixels = size; }
    // Added to the object's world position, unrotated.
    const Vector3& WorldOffset() const { return _worldOffset; }
    void SetWorldOffset(const Vector3& offset) { _worldOffset = offset; }

    Vector3 WorldPosition() const;

    // "Sprite", "Color", "BadgeColor", "SizePixels" (above 0), "WorldOffset".
    template <class V>
    void Fields(V& v);

    // Joins the engine's render list while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    RenderListSlot& RenderSlot() { return _renderSlot; }

private:
    RenderListSlot _renderSlot;
    std::string _sprite;
    glm::vec4 _colour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _badgeColour{0.12f, 0.1f, 0.08f, 0.75f};
    float _sizePixels = 40.0f;
    Vector3 _worldOffset{0.0f, 1.5f, 0.0f};
};

} // namespace Brackwell::Platform
