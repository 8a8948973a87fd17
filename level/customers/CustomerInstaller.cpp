/*
 * Reads two scene roots from content and binds the customer targets provider and the generator
 * service into the scene's container, each as a single instance reachable by its own type and its
 * interface.
 */
#include "level/customers/CustomerInstaller.hpp"

#include "level/customers/LevelCustomerTargetsProvider.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/customers/CustomerGeneratorService.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, CustomerInstaller, "CustomerInstaller");

template <class V>
void CustomerInstaller::Fields(V& v) {
    v.Required("GeneratorRoot", _generatorRoot).Field("CustomerRoot", _customerRoot);
}

DOCKMERE_FIELDS(CustomerInstaller);

void CustomerInstaller::InstallBindings(Platform::Container& container) {
    // Checked before the first Bind, so a missing root leaves the container untouched.
    if (!_generatorRoot) throw Platform::ArgumentNull("GeneratorRoot");
    container.Bind<LevelCustomerTargetsProvider>().ToSelfAnd<Gameplay::Characters::ICustomerTargetsProvider>().AsSingle();
    // The roots travel as explicit arguments; the customer root may be an empty handle, as its
    // field is optional.
    container.Bind<Gameplay::Characters::CustomerGeneratorService>()
        .ToSelfAnd<Gameplay::Characters::ICustomerGeneratorService>()
        .AsSingle()
        .WithArguments(Gameplay::Characters::CustomerGeneratorServiceParams{_generatorRoot, _customerRoot});
}

} // namespace Brackwell::Dockmere::Level
