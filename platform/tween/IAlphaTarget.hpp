// Anything with an alpha a tween can fade: images and canvas groups implement
// it, so fades do not depend on the UI widgets.
#pragma once

namespace Brackwell::Platform {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace Brackwell::Platform
