// What a departure area offers its assistants (IAssistantWorkplace): its id,
// its assistant upgrade values, its cargo conditions and its loading zone's
// standing places. Placed beside the area's assistant generators; they
// name it as their area.
// Content: "DepartureArea" ({"ref": ...}; set by the scene that places it).
#pragma once

#include "level/departures/DepartureArea.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/assistants/IAssistantWorkplace.hpp"

namespace Brackwell::Dockmere::Level {

class DepartureAreaAssistantWorkplace : public Platform::ComponentBase<DepartureAreaAssistantWorkplace>,
                                        public Gameplay::Assistants::IAssistantWorkplace {
public:
    // The area's id; null while the area is gone or names none.
    std::shared_ptr<const LevelObjectPersistenceId> AreaId() const override;
    // InvalidOperation while the area is gone or not initialised.
    float GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind kind) const override;
    std::vector<Gameplay::Assistants::ProductIdPtr> GetConditionProducts() const override;
    std::optional<Gameplay::Assistants::AssistantCondition> FindCondition(
        const Gameplay::Assistants::ProductIdPtr& productId) const override;
    ::Brackwell::Utils::Queue::LooseQueue* ProductLoadingQueue() const override;

    Departures::DepartureArea* Area() const { return _departureArea.Get(); }

    template <class V>
    void Fields(V& v);

private:
    Departures::DepartureArea& RequireArea() const;

    Platform::Handle<Departures::DepartureArea> _departureArea;
};

} // namespace Brackwell::Dockmere::Level
