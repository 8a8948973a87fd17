// Finds the passenger generators under its root at Init (the active ones, in
// scene order; one that is inactive then is never picked up) and hands each
// where passengers go, the configs, where counters and areas are found, the
// character pool and the equipment pool; Run starts them in the same order.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/customers/CustomerGenerator.hpp"
#include "world/customers/CustomerGeneratorServiceParams.hpp"
#include "world/customers/ICustomerGeneratorService.hpp"
#include "world/customers/ICustomerTargetsProvider.hpp"
#include "world/environment/EquipmentPool.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CustomerGeneratorService : public ICustomerGeneratorService {
public:
    DOCKMERE_INJECT(CustomerGeneratorService, CustomerGeneratorServiceParams, std::shared_ptr<Configs::ConfigsData>,
                    std::shared_ptr<ICustomerTargetsProvider>, Platform::Handle<CharacterTemplatePoolBehaviour>,
                    Platform::Handle<Env::EquipmentPool>)
    CustomerGeneratorService(CustomerGeneratorServiceParams params, std::shared_ptr<Configs::ConfigsData> configs,
                             std::shared_ptr<ICustomerTargetsProvider> targets,
                             Platform::Handle<CharacterTemplatePoolBehaviour> characterPool,
                             Platform::Handle<Env::EquipmentPool> equipmentPool);

    void Init() override;
    void Run() override;

    const std::vector<Platform::Handle<CustomerGenerator>>& Generators() const { return _generators; }

private:
    CustomerGeneratorServiceParams _params;
    std::shared_ptr<Configs::ConfigsData> _configs;
    std::shared_ptr<ICustomerTargetsProvider> _targets;
    Platform::Handle<CharacterTemplatePoolBehaviour> _characterPool;
    Platform::Handle<Env::EquipmentPool> _equipmentPool;
    std::vector<Platform::Handle<CustomerGenerator>> _generators;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
