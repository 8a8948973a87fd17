/*
 * Binds the common reward service as one shared instance, reachable by its own type and by its
 * interface. The ids come from the scene's content and are checked when the bindings are
 * installed; the service is built by the factory, which takes the level service from the resolver.
 */
#include "progression/rewards/CommonRewardInstaller.hpp"

#include "level/level/ILevelService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/rewards/CommonRewardService.hpp"

namespace Brackwell::Dockmere::Rewards {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, CommonRewardInstaller, "CommonRewardInstaller");

template <class V>
void CommonRewardInstaller::Fields(V& v) {
    v.Required("RewardProductPersistenceId", _rewardProductPersistenceId).Required("DepartureAreaId", _departureAreaId);
}

DOCKMERE_FIELDS(CommonRewardInstaller);

void CommonRewardInstaller::InstallBindings(Container& container) {
    // Checked before binding, so a missing id is reported under its content field name and not
    // later by the service's constructor.
    if (!_rewardProductPersistenceId) throw ArgumentNull("RewardProductPersistenceId");
    if (!_departureAreaId) throw ArgumentNull("DepartureAreaId");
    // A factory: the service is a template over the area type, which no recipe names.
    container.Bind<CommonRewardService>()
        .ToSelfAnd<ICommonRewardService>()
        .FromFactory([area = _departureAreaId, product = _rewardProductPersistenceId](Resolver& resolver) {
            // The captured ids are shared copies, so the factory does not rely on the installer's
            // members.
            return std::make_shared<CommonRewardService>(resolver.Resolve<Level::ILevelService>(), area, product);
        })
        .AsSingle();
}

} // namespace Brackwell::Dockmere::Rewards
