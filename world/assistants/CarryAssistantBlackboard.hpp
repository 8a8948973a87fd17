// A carry assistant's blackboard, on its root: the level and the area it
// works for, the order it is fetching, the loose queue and place it stands
// at, and the generator that hired it (whose assistants' orders it weighs
// when it chooses). The generator fills it when it spawns the assistant.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/BlackboardBase.hpp"
#include "world/assistants/IAssistantLevel.hpp"
#include "world/assistants/IAssistantWorkplace.hpp"
#include "world/assistants/ProductOrder.hpp"
#include "world/queues/LooseQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantGenerator;

class CarryAssistantBlackboard : public Platform::ComponentBase<CarryAssistantBlackboard, Ai::BlackboardBase> {
public:
    CarryAssistantBlackboard() = default;
    // A copy (another assistant from the template) starts with nothing set.
    CarryAssistantBlackboard(const CarryAssistantBlackboard& other)
        : Platform::ComponentBase<CarryAssistantBlackboard, Ai::BlackboardBase>(other) {}
    CarryAssistantBlackboard& operator=(const CarryAssistantBlackboard&) = delete;

    std::shared_ptr<IAssistantLevel> Level;
    std::optional<ProductOrder> Order;
    Platform::Handle<::Brackwell::Utils::Queue::LooseQueue> Queue;
    Platform::Handle<Platform::GameObject> Target;
    Platform::Handle<IAssistantWorkplace> DepartureAreaTarget;
    Platform::Handle<CarryAssistantGenerator> Generator;

    // Gives the held place back to its queue and forgets both.
    void FreeTarget();
    // Whether the assistant works for the area with this id; false without a
    // workplace, or when the workplace names no area.
    bool CarriesFor(const ::Brackwell::Dockmere::Level::LevelObjectPersistenceId& areaId) const;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
