// Marks a scene's context object (content type "SceneContext"). The installer
// components on that object (any component that is an IInstaller), in add
// order, fill the scene's container when the scene loads.
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Platform {

class SceneContextComponent : public ComponentBase<SceneContextComponent> {
public:
    std::vector<IInstaller*> Installers() const;
};

} // namespace Brackwell::Platform
