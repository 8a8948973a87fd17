// The zone beside a departure area where the player stands still to open one
// of the area's upgrade screens, with the look that marks it. The departure
// cycle hides it while a plane waits to launch or flies.
// Content: "ShowHideRoot" (a ShowHideRoot), "Trigger" (a PlayerCharacterTrigger).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/ui/ShowHideRoot.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaUpgradeScreenTriggerView : public Platform::ComponentBase<DepartureAreaUpgradeScreenTriggerView> {
public:
    const Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger>& Trigger() const { return _trigger; }
    // Without a show/hide root the zone stays as it is.
    void SetShowing(bool isShowing, bool animated);

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Ui::ShowHideRoot> _showHideRoot;
    Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger> _trigger;
};

} // namespace Brackwell::Dockmere::Level::Departures
