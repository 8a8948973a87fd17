/*
 * Chooses a carrier's next order and measures how far that order is covered, working only from the
 * blackboard it is given. FillProductOrder is the one function that writes: it settles on a
 * product, then on a sender, and stores them as Order and Queue. The other functions read that
 * pair later: LackingForOrder takes what CarriedByFellows counts off the flight's open need, and
 * SupplyOnlyElsewhere compares the chosen Queue with the other senders. Conditions and supplies
 * are fetched anew on each call, so the answers follow the flight as it changes.
 */
#include "world/assistants/CarryAssistantOrders.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "world/assistants/CarryAssistantGenerator.hpp"
#include "world/characters/CharacterBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

bool CarryAssistantOrders::FillProductOrder(CarryAssistantBlackboard& blackboard) {
    const IAssistantWorkplace* area = blackboard.DepartureAreaTarget.Get();
    IAssistantLevel* level = blackboard.Level.get();
    if (!area || !level) return false;

    // Products already on order. With a generator its whole list is read, so an order this
    // blackboard still holds counts as taken if it is listed there; without one, only its own
    // order does.
    std::vector<ProductIdPtr> active;
    if (const CarryAssistantGenerator* generator = blackboard.Generator.Get()) {
        for (const auto& handle : generator->Assistants()) {
            const CarryAssistantBlackboard* other = handle.Get();
            if (other && other->Order) active.push_back(other->Order->Id);
        }
    } else if (blackboard.Order) {
        active.push_back(blackboard.Order->Id);
    }

    struct Candidate {
        ProductIdPtr Id;
        int Left;
    };
    std::vector<Candidate> candidates;
    for (const ProductIdPtr& id : area->GetConditionProducts()) {
        const std::optional<AssistantCondition> condition = area->FindCondition(id);
        // A product no sender in play offers cannot be fetched: skipped, so
        // the carrier fetches another product the flight lacks instead of
        // waiting for one only the player can bring.
        if (condition && condition->LeftValue() > 0 && level->HasSupplyOf(id))
            candidates.push_back({id, condition->LeftValue()});
    }
    if (candidates.empty()) return false;

    std::vector<Candidate> preferred;
    for (const Candidate& c : candidates) {
        bool ordered = false;
        for (const ProductIdPtr& id : active) ordered = ordered || SameProduct(id, c.Id);
        if (!ordered) preferred.push_back(c);
    }
    // When every candidate is already on order the full list is used again, so carriers may share
    // a product. Example: A lacks 5, B 8 and C 8 with B on order; the pool is A and C, and C wins.
    const std::vector<Candidate>& pool = preferred.empty() ? candidates : preferred;
    // The largest (left, index) pair: the later one wins a tie.
    std::size_t best = 0;
    for (std::size_t i = 1; i < pool.size(); ++i) {
        if (pool[i].Left >= pool[best].Left) best = i;
    }
    const Candidate& chosen = pool[best];

    const std::vector<AssistantSupply> supplies = level->GetSuppliesOf(chosen.Id);
    if (supplies.empty()) return false;
    std::size_t sender = 0;
    // Amounts are compared, not required to be positive: with senders at 0 and 0 the later one is
    // chosen, and the carrier is sent to a place that has yet to fill.
    for (std::size_t i = 1; i < supplies.size(); ++i) {
        if (supplies[i].Amount >= supplies[sender].Amount) sender = i;
    }
    blackboard.Queue = supplies[sender].Queue;
    // Amount is a snapshot of the lack, with nothing taken off for fellows; LackingForOrder does
    // that with live values.
    blackboard.Order = ProductOrder{chosen.Id, chosen.Left};
    return true;
}

int CarryAssistantOrders::CarriedByFellows(const CarryAssistantBlackboard& blackboard, const ProductIdPtr& product) {
    const CarryAssistantGenerator* generator = blackboard.Generator.Get();
    if (!generator || !product) return 0;
    int carried = 0;
    for (const auto& handle : generator->Assistants()) {
        const CarryAssistantBlackboard* other = handle.Get();
        // Skips the asking assistant itself, and goods held under an order of another product.
        if (!other || other == &blackboard || !other->Order || !SameProduct(other->Order->Id, product)) continue;
        if (const auto* character = other->GetGameObject().GetComponentInChildren<Characters::CharacterBase>(true))
            carried += character->ProductsStack().CountOf(product);
    }
    return carried;
}

int CarryAssistantOrders::LackingForOrder(const CarryAssistantBlackboard& blackboard) {
    const IAssistantWorkplace* area = blackboard.DepartureAreaTarget.Get();
    if (!area || !blackboard.Order) return 0;
    const std::optional<AssistantCondition> condition = area->FindCondition(blackboard.Order->Id);
    if (!condition) return 0;
    // Can be negative: target 10, loaded 7 and 4 carried by fellows gives -1. Callers test held <
    // result, so zero or less means take nothing more.
    return condition->LeftValue() - CarriedByFellows(blackboard, blackboard.Order->Id);
}

bool CarryAssistantOrders::SupplyOnlyElsewhere(const CarryAssistantBlackboard& blackboard) {
    IAssistantLevel* level = blackboard.Level.get();
    const ::Brackwell::Utils::Queue::LooseQueue* here = blackboard.Queue.Get();
    if (!level || !here || !blackboard.Order) return false;
    bool elsewhere = false;
    for (const AssistantSupply& supply : level->GetSuppliesOf(blackboard.Order->Id)) {
        if (supply.Queue.Get() == here) {
            // Stock here settles the answer at once, even if another sender was already found to
            // have some; the loop must therefore run on after elsewhere is set.
            if (supply.Amount > 0) return false;
        } else if (supply.Amount > 0) {
            elsewhere = true;
        }
    }
    return elsewhere;
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
