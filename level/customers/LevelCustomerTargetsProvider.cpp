/*
 * Answers target lookups by asking the level service afresh on each call and wrapping the raw
 * pointers it returns in handles. No result is cached here, so a list reflects the level at the
 * time of the call.
 */
#include "level/customers/LevelCustomerTargetsProvider.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Level {

LevelCustomerTargetsProvider::LevelCustomerTargetsProvider(std::shared_ptr<ILevelService> levelService)
    : _levelService(std::move(levelService)) {
    // Checked once here so that the lookups can use the service without a null test.
    if (!_levelService) throw Platform::ArgumentNull("levelService");
}

std::vector<Platform::Handle<Gameplay::Characters::IProductExchangerTarget>> LevelCustomerTargetsProvider::GetProductExchangers() const {
    std::vector<Platform::Handle<Gameplay::Characters::IProductExchangerTarget>> counters;
    for (auto* counter : _levelService->Get<Gameplay::Characters::IProductExchangerTarget>()) counters.emplace_back(counter);
    return counters;
}

Platform::Handle<Gameplay::Characters::IDepartureAreaTarget> LevelCustomerTargetsProvider::FindDepartureArea(
    const LevelObjectPersistenceId& id) const {
    return Platform::Handle<Gameplay::Characters::IDepartureAreaTarget>(
        _levelService->Find<Gameplay::Characters::IDepartureAreaTarget>(id));
}

} // namespace Brackwell::Dockmere::Level
