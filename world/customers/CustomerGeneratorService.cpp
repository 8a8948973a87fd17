/*
 * Collects the generators under one root and passes the shared services to them. Init has to run
 * before Run, which walks the list Init built and does nothing while it is empty. The list holds
 * handles, so a generator that has gone in the meantime is skipped in both passes.
 */
#include "world/customers/CustomerGeneratorService.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

CustomerGeneratorService::CustomerGeneratorService(CustomerGeneratorServiceParams params,
                                                   std::shared_ptr<Configs::ConfigsData> configs,
                                                   std::shared_ptr<ICustomerTargetsProvider> targets,
                                                   Platform::Handle<CharacterTemplatePoolBehaviour> characterPool,
                                                   Platform::Handle<Env::EquipmentPool> equipmentPool)
    : _params(std::move(params)), _configs(std::move(configs)), _targets(std::move(targets)),
      _characterPool(std::move(characterPool)), _equipmentPool(std::move(equipmentPool)) {}

void CustomerGeneratorService::Init() {
    // Emptied first so that a repeated Init does not list a generator twice.
    _generators.clear();
    Platform::GameObject* root = _params.GeneratorRoot.Get();
    if (!root) throw Platform::InvalidOperation("The customer generators' root is not set or gone");
    for (CustomerGenerator* generator : root->GetComponentsInChildren<CustomerGenerator>(false)) {
        _generators.emplace_back(*generator);
    }
    // A separate pass: the list is complete before the first generator's Init runs.
    for (const auto& handle : _generators) {
        if (CustomerGenerator* generator = handle.Get()) {
            generator->Init(CharacterGeneratorContext{_params.CustomerRoot, _configs, _characterPool}, _targets, _equipmentPool);
        }
    }
}

void CustomerGeneratorService::Run() {
    for (const auto& handle : _generators) {
        if (CustomerGenerator* generator = handle.Get()) generator->Run();
    }
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
