// Doubles for the passenger tests: a line of places as the level's queue
// offers them, a counter and a departure area as passengers see them, the
// level's view for generators, and a passenger template whose stack takes
// luggage and animals.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/text/Guid.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/customers/IDepartureAreaTarget.hpp"
#include "world/customers/ICustomerTargetsProvider.hpp"
#include "world/customers/IProductExchangerTarget.hpp"
#include "world/queues/ICharacterQueue.hpp"

namespace CustomerTests {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Utils::Queue::ICharacterQueue;
using Gameplay::Queues::CharacterPlace;

// Places along +x from the object, 1 m apart, head first; reservations a
// count apart, as the level's queue keeps them.
class TestLine : public ComponentBase<TestLine>, public ICharacterQueue {
public:
    // Limits reservations and laid-out places separately: a reservation adds no place, and adding
    // a place takes no reservation.
    int Capacity = 3;
    int Reserved = 0;
    // Places the generator compares by; the real places count when unset.
    std::optional<int> CountOverride;
    // The pointers are shared, so a place handed out stays valid for its holder after it has left
    // the line.
    std::vector<PlacePtr> Places;

    // The override changes this answer alone. With CountOverride at 0 and Reserved at 4 of 4, a
    // line looks the shortest and still refuses a reservation.
    int Count() const override { return CountOverride ? *CountOverride : static_cast<int>(Places.size()); }
    bool HasPlaceToReserve() const override { return Reserved < Capacity; }
    // Refuses without touching the count when the line is full. A success is undone by
    // ReleaseReservedPlace or used up by DequeuePlace, which releases one itself.
    bool TryReservePlace() override {
        if (!HasPlaceToReserve()) return false;
        ++Reserved;
        return true;
    }
    // Stops at zero: a negative count would let more than Capacity reservations through later.
    void ReleaseReservedPlace() override {
        if (Reserved > 0) --Reserved;
    }
    // Reuses the empty place nearest the head before adding one at the tail, and gives null when
    // Capacity places stand and none is empty. A new place gets its position from Lay before it is
    // returned.
    PlacePtr GetOrEnqueueEmptyPlace() override {
        for (const auto& place : Places)
            if (place->IsEmpty()) return place;
        if (static_cast<int>(Places.size()) >= Capacity) return nullptr;
        Places.push_back(std::make_shared<CharacterPlace>());
        Lay();
        return Places.back();
    }
    PlacePtr GetFirst() const override { return Places.empty() ? nullptr : Places.front(); }
    // The reservation is released and the rest moves up before observers hear of it, so they see
    // the new line: the place at x + 1 now stands at x. The removed place keeps its old position.
    // An empty line gives null, with no signal and no release.
    PlacePtr DequeuePlace() override {
        if (Places.empty()) return nullptr;
        PlacePtr head = Places.front();
        Places.erase(Places.begin());
        ReleaseReservedPlace();
        Lay();
        _dequeued.OnNext(head);
        return head;
    }
    Observable<PlacePtr> OnDequeuePlaceAsObservable() const override { return _dequeued; }

private:
    // Starts from the object's present position, so a line that was moved follows at the next
    // change. Places run along +x and the direction is -x, so each one faces the head.
    void Lay() {
        const Vector3 head = GetTransform().Position();
        for (std::size_t i = 0; i < Places.size(); ++i) {
            Places[i]->Position = head + Vector3(static_cast<float>(i), 0, 0);
            Places[i]->Direction = Vector3(-1, 0, 0);
        }
    }
    Subject<PlacePtr> _dequeued;
};

// Accepts every character and ends the exchange without awaiting anything. Line has to be set
// before Queue is called, as the result is dereferenced.
class TestCounter : public ComponentBase<TestCounter>, public Gameplay::Characters::IProductExchangerTarget {
public:
    Handle<TestLine> Line;
    std::shared_ptr<const Products::ProductPersistenceId> Out;

    ICharacterQueue& Queue() const override { return *Line.Get(); }
    const std::shared_ptr<const Products::ProductPersistenceId>& OutProductId() const override { return Out; }
    bool CanExchange(const Gameplay::Characters::CharacterBase&) const override { return true; }
    Task<> ExchangeAsync(Gameplay::Characters::CharacterBase&, CancellationToken, Progress) override { co_return; }
};

// Counts seats without managing them: Reserved and Taken just go up, and Reservable answers
// CanReserveSeat without holding TryReserveSeat back.
class TestArea : public ComponentBase<TestArea>, public Gameplay::Characters::IDepartureAreaTarget {
public:
    Handle<TestLine> Gate;
    Handle<Gameplay::Env::EquipmentPoint> Point;
    Handle<GameObject> Anchor;
    bool Reservable = true;
    // How many TryReserveSeat calls fail before one succeeds.
    int FailingReservations = 0;
    int Reserved = 0;
    int Taken = 0;
    float GateDuration = 1.0f;
    // The animal condition, when the flight has one.
    std::shared_ptr<ReactiveProperty<int>> AnimalsLoaded;
    int AnimalsTarget = 0;
    std::shared_ptr<const Products::ProductPersistenceId> Animal;

    Gameplay::Env::EquipmentPoint* EquipmentPoint() const override { return Point.Get(); }
    ICharacterQueue* GateQueue() const override { return Gate.Get(); }
    GameObject* CustomerAircraftAnchor() const override { return Anchor.Get(); }
    bool CanReserveSeat() const override { return Reservable; }
    // With FailingReservations at 2, the first two calls fail and leave Reserved alone, and the
    // third succeeds. CanReserveSeat ignores this, so a seat can look free and still be refused.
    bool TryReserveSeat() override {
        if (FailingReservations > 0) {
            --FailingReservations;
            return false;
        }
        ++Reserved;
        return true;
    }
    void TakeSeat() override { ++Taken; }
    float GetGateServiceDuration() const override { return GateDuration; }
    std::optional<Gameplay::Characters::ProductConditionProgress> FindProductCondition(
        const std::shared_ptr<const Products::ProductPersistenceId>& id) const override {
        // The ids are compared as pointers, so the caller needs the very id object that Animal
        // holds; an equal name and guid in another object would not match.
        if (!AnimalsLoaded || id != Animal) return std::nullopt;
        Gameplay::Characters::ProductConditionProgress progress;
        // The property's address is the key, so a new property in AnimalsLoaded marks a different
        // condition even for the same product.
        progress.Key = AnimalsLoaded.get();
        // Reads the target when called, so a later change is seen; it captures the area itself,
        // which has to outlive the progress.
        progress.TargetValue = [this] { return AnimalsTarget; };
        progress.CurrentValues = AnimalsLoaded->AsReadOnly();
        return progress;
    }
};

class TestTargets : public Gameplay::Characters::ICustomerTargetsProvider {
public:
    std::vector<Handle<Gameplay::Characters::IProductExchangerTarget>> Counters;
    Handle<Gameplay::Characters::IDepartureAreaTarget> Area;
    bool AreaLocked = false;

    std::vector<Handle<Gameplay::Characters::IProductExchangerTarget>> GetProductExchangers() const override { return Counters; }
    Handle<Gameplay::Characters::IDepartureAreaTarget> FindDepartureArea(const Level::LevelObjectPersistenceId&) const override {
        // Ignores the id, as there is one area. Locked and unset both come out as an empty handle.
        return AreaLocked ? nullptr : Area;
    }
};

// The guid text has to parse, since the result is dereferenced at once.
inline std::shared_ptr<const Products::ProductPersistenceId> ProductId(const char* name, const char* guid) {
    return Products::ProductPersistenceId::Create(name, *Guid::TryParse(guid));
}

} // namespace CustomerTests
