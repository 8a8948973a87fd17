// A passenger's blackboard, on its root: where its behaviour tree is taking
// it (the counter, the queue being joined, an anchor to walk to, the
// departure area), the equipment pool and the equipment it wears, and
// whether its route is done. The generator fills the targets when it spawns
// the passenger and resets them before the passenger goes back to its pool.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Unit.hpp"
#include "world/ai/BlackboardBase.hpp"
#include "world/customers/IDepartureAreaTarget.hpp"
#include "world/customers/IProductExchangerTarget.hpp"
#include "shell/settings/EquipmentId.hpp"
#include "world/environment/EquipmentPool.hpp"
#include "world/queues/ICharacterQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CustomerBlackboard : public Platform::ComponentBase<CustomerBlackboard, Ai::BlackboardBase> {
public:
    CustomerBlackboard() = default;
    // A copy (another passenger from the template) starts with no targets.
    CustomerBlackboard(const CustomerBlackboard& other) : Platform::ComponentBase<CustomerBlackboard, Ai::BlackboardBase>(other) {}
    CustomerBlackboard& operator=(const CustomerBlackboard&) = delete;

    Platform::Handle<IProductExchangerTarget> ProductExchangerTarget;
    Platform::Handle<::Brackwell::Utils::Queue::ICharacterQueue> QueueTarget;
    Platform::Handle<Platform::GameObject> MoveTargetAnchor;
    Platform::Handle<IDepartureAreaTarget> DepartureAreaTarget;
    Platform::Handle<Env::EquipmentPool> EquipmentPool;
    Env::EquipmentIdRef EquipmentId;

    void Awake() override;

    // One signal when the route is done (at once when it already is), then completion.
    Platform::Observable<Platform::Unit> OnTasksCompletedAsObservable() const;
    bool AreTasksCompleted() const;
    // The route's last task calls it.
    void SetTasksCompleted();
    // Before the passenger goes back to its pool: not completed, no targets.
    void ResetState();

    template <class V>
    void Fields(V&) {}

private:
    Platform::ReactiveProperty<bool>& CompletedProp() const;

    // Made when the object wakes; shared so a subscriber outliving it stays safe.
    mutable std::shared_ptr<Platform::ReactiveProperty<bool>> _areTasksCompletedProp;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
