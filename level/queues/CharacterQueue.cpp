/*
 * Keeps a line of character places along a spline, with the head at the spline's start.
 * Reservations are counted apart from the places: TryReservePlace limits how many may come,
 * ClaimPlace gives a character a place, and DequeuePlace removes the head, moves the others up and
 * gives back one reservation. Setup is lazy, so the line can be used before Awake.
 */
#include "level/queues/CharacterQueue.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Queues {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, CharacterQueue, "CharacterQueue");

// Only the path and capacity are copied; the copy builds its own places and starts without the
// other's reservations or subscribers.
CharacterQueue::CharacterQueue(const CharacterQueue& other)
    : ComponentBase(other), _spline(other._spline), _capacity(other._capacity) {}

template <class V>
void CharacterQueue::Fields(V& v) {
    v.Required("Spline", _spline).Field("Capacity", _capacity, FieldRule::AtLeast(1));
}

DOCKMERE_FIELDS(CharacterQueue);

void CharacterQueue::Awake() { EnsureSetUp(); }

void CharacterQueue::OnDestroy() {
    _onEnqueueFreePlace.OnCompleted();
    _onDequeuePlace.OnCompleted();
}

void CharacterQueue::EnsureSetUp() const {
    // The queue's presence marks setup as done. It is created last, so if Path throws, the next
    // call tries again.
    if (_queue) return;
    const int capacity = std::max(1, _capacity);
    // Places run from end to end of the path: length 8 with capacity 5 gives 8 / 4 = 2 between
    // places. A single place has no gap, which also avoids dividing by zero.
    _gap = capacity >= 2 ? Path().Length() / static_cast<float>(capacity - 1) : 0.0f;
    _queue.emplace(capacity);
}

Spline& CharacterQueue::Path() const {
    Spline* spline = _spline.Get();
    if (!spline) throw InvalidOperation("CharacterQueue on " + GetGameObject().Name() + " has no spline");
    return *spline;
}

void CharacterQueue::Lay(CharacterPlace& place, int index) const {
    Spline& path = Path();
    const float t = path.TAtDistance(_gap * static_cast<float>(index));
    place.Position = path.Position(t);
    // The head faces the world forward whatever the path's shape; everyone
    // behind it faces along the path toward the head.
    place.Direction = index == 0 ? Math::Forward : path.Rotation(t) * Vector3(0.0f, 0.0f, -1.0f);
}

int CharacterQueue::Count() const {
    EnsureSetUp();
    return _queue->Count();
}

float CharacterQueue::Gap() const {
    EnsureSetUp();
    return _gap;
}

bool CharacterQueue::HasPlaceToReserve() const {
    EnsureSetUp();
    // Compares reservations, not occupied places, with the capacity: at capacity 3 a fourth
    // reservation fails until one is released or a head is dequeued.
    return _reservedPlacesCount < _queue->Capacity();
}

bool CharacterQueue::TryReservePlace() {
    if (!HasPlaceToReserve()) return false;
    ++_reservedPlacesCount;
    return true;
}

void CharacterQueue::ReleaseReservedPlace() {
    if (_reservedPlacesCount > 0) --_reservedPlacesCount;
}

CharacterQueue::PlacePtr CharacterQueue::GetOrEnqueueEmptyPlace() {
    EnsureSetUp();
    // An empty place already in line is reused without an event; only a newly added one is
    // announced.
    if (auto empty = _queue->GetEmpty()) {
        Lay(*empty->Data, empty->Index);
        return empty->Data;
    }
    auto created = _queue->EnqueueEmpty();
    if (!created) return nullptr;
    Lay(*created->Data, created->Index);
    _onEnqueueFreePlace.OnNext(created->Data);
    return created->Data;
}

// Does not check or take a reservation; that is up to the caller. Returns null when no place can
// be had. For a new place, subscribers are told before the character is set on it.
CharacterQueue::PlacePtr CharacterQueue::ClaimPlace(Characters::CharacterBase& character) {
    PlacePtr place = GetOrEnqueueEmptyPlace();
    if (place) {
        place->Character = Handle<Characters::CharacterBase>(character);
        place->IsReached = false;
    }
    return place;
}

CharacterQueue::PlacePtr CharacterQueue::GetFirst() const {
    EnsureSetUp();
    auto first = _queue->GetFirst();
    return first ? first->Data : nullptr;
}

std::vector<CharacterQueue::PlacePtr> CharacterQueue::GetPlaces() const {
    EnsureSetUp();
    std::vector<PlacePtr> places;
    places.reserve(_queue->GetAll().size());
    for (const auto& item : _queue->GetAll()) places.push_back(item.Data);
    return places;
}

std::optional<int> CharacterQueue::IndexOf(const CharacterPlace& place) const {
    EnsureSetUp();
    for (const auto& item : _queue->GetAll()) {
        // Matches by address, so a place that has left the line gives no index.
        if (item.Data.get() == &place) return item.Index;
    }
    return std::nullopt;
}

CharacterQueue::PlacePtr CharacterQueue::DequeuePlace() {
    EnsureSetUp();
    auto head = _queue->Dequeue();
    if (!head) return nullptr;
    // The remaining places are laid out again before the event, so subscribers see the line
    // already moved up.
    for (const auto& item : _queue->GetAll()) Lay(*item.Data, item.Index);
    // A head claimed without a reservation (or served twice) must not leave
    // the count below zero, where it would let more passengers through than
    // the line holds.
    if (_reservedPlacesCount > 0) --_reservedPlacesCount;
    _onDequeuePlace.OnNext(head->Data);
    return head->Data;
}

Vector3 CharacterQueue::GetHeadPosition() const { return Path().Position(0.0f); }

} // namespace Brackwell::Dockmere::Gameplay::Queues
