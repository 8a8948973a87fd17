// Gameplay-scene installer of the navigation service: NavigationService
// (INavigationService and disposable, single) with the scene's parameters.
//
// Content field: "Parameters" (the NavigationServiceParameters record), required.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "world/navigation/NavigationServiceParameters.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

class NavigationInstaller : public Platform::ComponentBase<NavigationInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    NavigationServiceParameters _parameters;
};

} // namespace Brackwell::Dockmere::Gameplay::Navigation
