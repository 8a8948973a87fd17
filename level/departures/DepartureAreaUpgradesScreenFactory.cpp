/*
 * Holds the upgrade screens' parent by handle and resolves it anew for each copy, so a parent
 * destroyed in the meantime surfaces as ObjectDisposed before the template is instantiated.
 */
#include "level/departures/DepartureAreaUpgradesScreenFactory.hpp"

#include <utility>

namespace Brackwell::Dockmere::Level::Departures {

DepartureAreaUpgradesScreenFactory::DepartureAreaUpgradesScreenFactory(Platform::Handle<Platform::GameObject> parent)
    : _parent(std::move(parent)) {}

Platform::GameObject* DepartureAreaUpgradesScreenFactory::Parent() const {
    Platform::GameObject* parent = _parent.Get();
    if (!parent) throw Platform::ObjectDisposed("The parent of the departure areas' upgrade screens no longer exists");
    return parent;
}

} // namespace Brackwell::Dockmere::Level::Departures
