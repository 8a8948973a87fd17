// The passenger generators' view of the level: the service counters and
// departure areas that the level service has in play (locked ones are not).
#pragma once

#include <memory>
#include <vector>

#include "level/level/ILevelService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "world/customers/ICustomerTargetsProvider.hpp"

namespace Brackwell::Dockmere::Level {

class LevelCustomerTargetsProvider : public Gameplay::Characters::ICustomerTargetsProvider {
public:
    DOCKMERE_INJECT(LevelCustomerTargetsProvider, std::shared_ptr<ILevelService>)
    explicit LevelCustomerTargetsProvider(std::shared_ptr<ILevelService> levelService);

    std::vector<Platform::Handle<Gameplay::Characters::IProductExchangerTarget>> GetProductExchangers() const override;
    Platform::Handle<Gameplay::Characters::IDepartureAreaTarget> FindDepartureArea(const LevelObjectPersistenceId& id) const override;

private:
    std::shared_ptr<ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::Level
