// A drawn sprite: its name, colour and alpha, and a fill amount for progress
// bars and radial timers. Images take pointers unless told otherwise.
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/ui/Graphic.hpp"

namespace Brackwell::Platform {

class Image : public ComponentBase<Image, Graphic> {
public:
    Image() : ComponentBase<Image, Graphic>(true) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; a NaN reads as 0 so a bad ratio shows an empty bar.
    void SetFillAmount(float amount);

private:
    std::string _sprite;
    float _fillAmount = 1;
};

} // namespace Brackwell::Platform
