/*
 * When the quest state changes, looks the departure area up by id and hands three configured flags
 * to the quest provider found beneath it. The lookup is a free function because another quest
 * component reaches its provider the same way. It runs anew at each change and keeps nothing, so
 * the area has to be registered by the time of the change, not at construction.
 */
#include "progression/quests/SetDepartureAreaObjectsActiveOnQuestStateChange.hpp"

#include "level/departures/DepartureArea.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Component, SetDepartureAreaObjectsActiveOnQuestStateChange, "SetDepartureAreaObjectsActiveOnQuestStateChange");

QuestDepartureAreaProvider& FindQuestDepartureAreaProvider(Level::ILevelService& levelService,
                                                           const std::shared_ptr<const Level::LevelObjectPersistenceId>& id) {
    // Worked out before the lookup so that a null id ends in the same exception, with an empty
    // name, instead of a null dereference.
    const std::string name = id ? id->Name() : std::string();
    auto* area = id ? levelService.Find<Level::Departures::DepartureArea>(*id) : nullptr;
    if (!area) throw Platform::ArgumentOutOfRange("id", name, "Not found");
    auto* provider = area->GetGameObject().GetComponentInChildren<QuestDepartureAreaProvider>(true);
    if (!provider) throw Platform::ArgumentOutOfRange("id", name, "Not found");
    return *provider;
}

template <class V>
void SetDepartureAreaObjectsActiveOnQuestStateChange::Fields(V& v) {
    DoOnQuestStateChanged::Fields(v);
    v.Required("Id", _id).Field("GateOpenZone", _gateOpenZone).Field("Assistant", _assistant).Field("PlaneUpgrade", _planeUpgrade);
}

DOCKMERE_FIELDS(SetDepartureAreaObjectsActiveOnQuestStateChange);

void SetDepartureAreaObjectsActiveOnQuestStateChange::Construct(Platform::Resolver& resolver) {
    DoOnQuestStateChanged::Construct(resolver);
    _levelService = resolver.Resolve<Level::ILevelService>();
}

void SetDepartureAreaObjectsActiveOnQuestStateChange::OnQuestStateChanged() {
    auto& provider = FindQuestDepartureAreaProvider(*_levelService, _id);
    // All three flags are passed on at each change, so one left at its false default is sent as
    // false too rather than skipped.
    provider.SetGateOpenZone(_gateOpenZone);
    provider.SetAssistant(_assistant);
    provider.SetPlaneUpgrade(_planeUpgrade);
}

} // namespace Brackwell::Dockmere::Quests
