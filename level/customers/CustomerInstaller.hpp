// Gameplay-scene installer of the passengers: CustomerGeneratorService,
// single, as ICustomerGeneratorService, with its generators' root and the
// root passengers are placed under, over the level's counters and areas
// (LevelCustomerTargetsProvider, single, as ICustomerTargetsProvider).
// Content: "GeneratorRoot" (required) and "CustomerRoot" ({"ref": ...}; the
// scene root when unset).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Dockmere::Level {

class CustomerInstaller : public Platform::ComponentBase<CustomerInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _generatorRoot;
    Platform::Handle<Platform::GameObject> _customerRoot;
};

} // namespace Brackwell::Dockmere::Level
