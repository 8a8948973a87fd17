/*
 * Gives quests a handle on one departure area: it switches the area's optional scene objects on
 * and off and records how many prepending conditions have been passed. The switches act on the
 * scene alone, while the count goes to a persistent component stored under the area's id. That
 * last part needs the injected persistence service and an id provider.
 */
#include "progression/quests/QuestDepartureAreaProvider.hpp"

#include <algorithm>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"

namespace Brackwell::Dockmere::Quests {

using ::Brackwell::Utils::Persistence::PersistenceServiceExtension;

DOCKMERE_REGISTER(Component, QuestDepartureAreaProvider, "QuestDepartureAreaProvider");

template <class V>
void QuestDepartureAreaProvider::Fields(V& v) {
    v.Required("IdProvider", _idProvider)
        .Field("GateOpenZoneTrigger", _gateOpenZoneTrigger)
        .Field("GateOpenZone", _gateOpenZone)
        .Field("Assistant", _assistant)
        .Field("PlaneUpgrade", _planeUpgrade);
}

DOCKMERE_FIELDS(QuestDepartureAreaProvider);

void QuestDepartureAreaProvider::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<::Brackwell::Utils::Persistence::IPersistenceService>());
}

void QuestDepartureAreaProvider::SetGateOpenZone(bool active) {
    // Zone and trigger are switched together but tested separately, so an area may have either one
    // or neither.
    if (auto* zone = _gateOpenZone.Get()) zone->SetActive(active);
    if (auto* trigger = _gateOpenZoneTrigger.Get()) trigger->SetActive(active);
}

void QuestDepartureAreaProvider::SetAssistant(bool active) {
    if (auto* assistant = _assistant.Get()) assistant->SetActive(active);
}

void QuestDepartureAreaProvider::SetPlaneUpgrade(bool active) {
    if (auto* upgrade = _planeUpgrade.Get()) upgrade->SetActive(active);
}

void QuestDepartureAreaProvider::CompletePrependingConditions(int passedCount) {
    auto* idProvider = _idProvider.Get();
    // Checked first because the id is the key of the saved record.
    if (!idProvider || !idProvider->Id()) throw Platform::InvalidOperation("The departure area's quest provider names no area id");
    if (!_persistence) throw Platform::InvalidOperation("The departure area's quest provider was not injected");
    auto passed = PersistenceServiceExtension::GetOrAddComponent<Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent>(
        *_persistence, idProvider->Id());
    // The count is only ever raised: a saved 2 becomes 3 when 3 is passed, while a saved 5 stays
    // 5, so repeated or late calls cannot undo progress.
    if (passed->Value() < passedCount) passed->SetValue(passedCount);
}

} // namespace Brackwell::Dockmere::Quests
