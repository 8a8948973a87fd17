// The walkable navigation meshes of the gameplay scene: Init finds the
// surfaces once the level shows what is unlocked, Run builds them.
#pragma once

namespace Brackwell::Dockmere::Gameplay::Navigation {

class INavigationService {
public:
    virtual ~INavigationService() = default;
    virtual void Init() = 0;
    virtual void Run() = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Navigation
