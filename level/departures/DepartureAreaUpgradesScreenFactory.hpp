// Makes the departure areas' upgrade screens (the area-level screen and the
// assistant-upgrades screen): a copy of the screen's template under the
// screens' parent, injected by the scene like every copy, handed back as its
// screen component. One factory serves every area of the gameplay scene.
#pragma once

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaUpgradesScreenFactory {
public:
    DOCKMERE_INJECT(DepartureAreaUpgradesScreenFactory, Platform::Handle<Platform::GameObject>)
    explicit DepartureAreaUpgradesScreenFactory(Platform::Handle<Platform::GameObject> parent);

    // ObjectDisposed when the parent is gone; InvalidOperation (destroying
    // the copy) when the template carries no T.
    template <class T>
    T& Create(const Platform::TemplateRef& screenTemplate) const {
        Platform::GameObject& copy = screenTemplate.Instantiate(Parent());
        T* screen = copy.GetComponent<T>();
        if (!screen) {
            Platform::Destroy(copy);
            throw Platform::InvalidOperation("The upgrade screen template " + screenTemplate.Name() + " lacks the screen component its presenter shows");
        }
        return *screen;
    }

private:
    Platform::GameObject* Parent() const;

    Platform::Handle<Platform::GameObject> _parent;
};

} // namespace Brackwell::Dockmere::Level::Departures
