/*
 * When the quest state changes, passes two configured flags to the presenter of the upgrade
 * station. The presenter is resolved as optional, so a scene without one still constructs this
 * component and fails only if the change really comes.
 */
#include "progression/quests/SetGameplayUpgradesActiveOnQuestStateChanged.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Component, SetGameplayUpgradesActiveOnQuestStateChanged, "SetGameplayUpgradesActiveOnQuestStateChanged");

template <class V>
void SetGameplayUpgradesActiveOnQuestStateChanged::Fields(V& v) {
    DoOnQuestStateChanged::Fields(v);
    v.Field("SetActive", _setActive).Field("Animated", _animated);
}

DOCKMERE_FIELDS(SetGameplayUpgradesActiveOnQuestStateChanged);

void SetGameplayUpgradesActiveOnQuestStateChanged::Construct(Platform::Resolver& resolver) {
    DoOnQuestStateChanged::Construct(resolver);
    _presenter = resolver.TryResolve<Progression::GameplayUpgradesPresenter>();
}

void SetGameplayUpgradesActiveOnQuestStateChanged::OnQuestStateChanged() {
    if (!_presenter) throw Platform::InvalidOperation("The scene has no player-upgrade station to switch");
    // No record is kept of what was set before, so a repeated change makes the same call again.
    _presenter->SetActive(_setActive, _animated);
}

} // namespace Brackwell::Dockmere::Quests
