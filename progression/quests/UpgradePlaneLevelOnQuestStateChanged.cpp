/*
 * When the quest state changes, finds the area's quest provider through the lookup declared with
 * SetDepartureAreaObjectsActiveOnQuestStateChange and gives it the passed count. A missing area or
 * provider makes that lookup throw, so the change fails instead of being skipped.
 */
#include "progression/quests/UpgradePlaneLevelOnQuestStateChanged.hpp"

#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/quests/SetDepartureAreaObjectsActiveOnQuestStateChange.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Component, UpgradePlaneLevelOnQuestStateChanged, "UpgradePlaneLevelOnQuestStateChanged");

template <class V>
void UpgradePlaneLevelOnQuestStateChanged::Fields(V& v) {
    DoOnQuestStateChanged::Fields(v);
    // The rule keeps zero and negative counts out of the content, as the value is later passed on
    // without another check.
    v.Required("Id", _id).Field("PassedCount", _passedCount, Platform::FieldRule::AtLeast(1));
}

DOCKMERE_FIELDS(UpgradePlaneLevelOnQuestStateChanged);

void UpgradePlaneLevelOnQuestStateChanged::Construct(Platform::Resolver& resolver) {
    DoOnQuestStateChanged::Construct(resolver);
    _levelService = resolver.Resolve<Level::ILevelService>();
}

void UpgradePlaneLevelOnQuestStateChanged::OnQuestStateChanged() {
    FindQuestDepartureAreaProvider(*_levelService, _id).CompletePrependingConditions(_passedCount);
}

} // namespace Brackwell::Dockmere::Quests
