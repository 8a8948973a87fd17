// The front end asks this, once per drawn frame, where the camera is. The app
// installs whichever source it has (the camera brain's output once there is
// one); nothing here knows about virtual cameras.
#pragma once

#include "platform/render/RenderView.hpp"

namespace Brackwell::Platform {

class IRenderCamera {
public:
    virtual ~IRenderCamera() = default;
    virtual RenderView CurrentView() const = 0;
};

} // namespace Brackwell::Platform
