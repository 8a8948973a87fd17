/*
 * Moves goods from the characters in the loading zone into the area's cargo counters. The timer
 * started by Run triggers a step at each interval; the step copies the zone's occupants, and
 * LoadFrom takes at most one item of each product still needed from each of them. An item is
 * counted and reported to the quests as soon as it leaves the stack. The flight to the anchor is
 * only for show: its end returns the pooled object and does not touch the counters.
 */
#include "level/departures/DepartureAreaProductsLoading.hpp"

#include <algorithm>
#include <string>

#include "level/quests/PlaneLuggageReceiveQuestTargetData.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tween/Tweens.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/characters/CharacterBase.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;
using Gameplay::Characters::CharacterBase;
using Gameplay::Characters::CharacterIdsProvider;

namespace {

// Loading steps never overlap, so all areas share one buffer for the zone's occupants.
std::vector<CharacterIdsProvider*>& SharedBuffer() {
    static std::vector<CharacterIdsProvider*> buffer;
    return buffer;
}

} // namespace

DepartureAreaProductsLoading::DepartureAreaProductsLoading(
    Handle<Gameplay::Triggers::CharacterTrigger> loadingTrigger, float loadInterval,
    std::shared_ptr<DepartureAreaProductConditionStatesStorage> storage, Handle<GameObject> productTweenAnchor,
    std::shared_ptr<Utils::Pools::IKeyedObjectPoolsStorage<ItemsStacking::ProductKey>> productsPools,
    std::shared_ptr<const LevelObjectPersistenceId> departureAreaId, std::shared_ptr<MessageBroker> messages)
    : _loadingTrigger(std::move(loadingTrigger)), _loadInterval(loadInterval), _storage(std::move(storage)),
      _productTweenAnchor(std::move(productTweenAnchor)), _productsPools(std::move(productsPools)),
      _departureAreaId(std::move(departureAreaId)), _messages(std::move(messages)) {
    // Written as a negation so that NaN is refused too; a test for <= 0 would let it through.
    if (!(_loadInterval > 0)) throw ArgumentOutOfRange("loadInterval", std::to_string(_loadInterval), "Must be above 0");
    // The trigger and the anchor are not checked here: without a trigger the steps do nothing, and
    // without an anchor items are loaded with no flight.
    if (!_storage) throw ArgumentNull("storage");
    if (!_productsPools) throw ArgumentNull("productsPools");
    if (!_messages) throw ArgumentNull("messages");
}

DepartureAreaProductsLoading::~DepartureAreaProductsLoading() { Dispose(); }

void DepartureAreaProductsLoading::Run() {
    // The callback holds a raw this, so Dispose, which the destructor also calls, has to end the
    // timer. The enabled flag is read at each tick, so turning it off skips steps while the timer
    // goes on.
    Platform::Interval(_loadInterval)
        .Subscribe([this](const std::int64_t&) {
            if (_isEnabled) RunLoadingStep();
        })
        .AddTo(_disposables);
}

void DepartureAreaProductsLoading::Dispose() { _disposables.Dispose(); }

void DepartureAreaProductsLoading::RunLoadingStep() {
    auto* trigger = _loadingTrigger.Get();
    if (!trigger) return;
    auto& buffer = SharedBuffer();
    trigger->FillEnteredObjectsBuffer(buffer);
    // A copy: a hand-over may wake code that runs another area's step.
    const auto characters = buffer;
    // Emptied at once, so the shared buffer holds no character pointers between steps.
    buffer.clear();
    RunLoadingStep(characters);
}

// Characters are served in the given order, so an earlier one may load the last item needed and a
// later one then keeps its own.
void DepartureAreaProductsLoading::RunLoadingStep(const std::vector<CharacterIdsProvider*>& characters) {
    for (auto* character : characters)
        if (character) LoadFrom(*character);
}

void DepartureAreaProductsLoading::LoadFrom(CharacterIdsProvider& ids) {
    auto* character = ids.GetGameObject().GetComponentInChildren<CharacterBase>();
    if (!character) return;
    // A carry assistant's goods belong to its own area's flight: walking
    // through another area's zone on its way, it keeps them.
    const auto* carrier = ids.GetGameObject().GetComponentInChildren<Gameplay::Assistants::CarryAssistantBlackboard>();
    // An area without an id takes nothing from carry assistants, while other characters can still
    // load there.
    if (carrier && !(_departureAreaId && carrier->CarriesFor(*_departureAreaId))) return;
    auto& stack = character->ProductsStack();
    const auto typeId = character->TypeId();
    // Copied, because the increment and the message below can wake code that replaces the
    // published list during the loop.
    const auto productIds = _storage->GetProductPersistenceIdsProp().Value();
    for (const auto& productId : productIds) {
        // Tested before the pop, since a popped item has left the stack and the storage sets no
        // upper bound. At 2/3 one more item is taken; at 3/3 the product is passed over.
        if (_storage->GetConditionStateProp(productId).Value().IsMet()) continue;
        ItemsStacking::ItemPopResult popped;
        // One item per product and step: a character with 4 crates for a need of 3 gives them up
        // over three steps and keeps one.
        if (!stack.TryPop(productId, popped)) continue;
        // Counted before the message goes out, so quest code that reads the counters finds this
        // item included.
        _storage->IncrementConditionCurrentValue(productId);
        _messages->Publish(Quests::PlaneLuggageReceiveQuestTargetData::CreateCompleteMessage(typeId, _departureAreaId, 1));
        FlyItem(productId, popped.Position, popped.Rotation);
    }
}

Vector3 DepartureAreaProductsLoading::ArcPoint(const Vector3& start, const Vector3& end, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    Vector3 p = start + (end - start) * c;
    // The added height is 0 at both ends and greatest in the middle: t = 0.5 gives 4 * 0.25 = 1
    // times ArcHeight, and t = 0.25 gives 0.75 times.
    p.y += 4.0f * ArcHeight * (t - t * t);
    return p;
}

void DepartureAreaProductsLoading::FlyItem(const ItemsStacking::ProductKey& productId, const Vector3& position,
                                           const Quaternion& rotation) {
    // Checked before the pool is used, so no object is taken out that nothing would bring back.
    // The item has been counted by then.
    GameObject* anchor = _productTweenAnchor.Get();
    if (!anchor) return;
    GameObject& item = _productsPools->Get(productId).Pop(true);
    Transform& transform = item.GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // Read once at the start, so the item flies to where the anchor was then, even if the anchor
    // moves.
    const Vector3 end = anchor->GetTransform().Position();
    const Quaternion endRotation = anchor->GetTransform().Rotation();

    // The callbacks reach the item through a handle, as it may be destroyed in flight, and share
    // ownership of the pools, so they do not depend on this object still existing.
    Handle<GameObject> itemHandle(&item);
    auto pools = _productsPools;
    auto finish = [itemHandle, pools, productId] {
        GameObject* flown = itemHandle.Get();
        if (!flown) return;
        // The shrink ends at scale 0, so the size is restored before the object goes back for its
        // next use.
        flown->GetTransform().SetLocalScale(Vector3(1.0f));
        pools->Get(productId).Push(*flown);
    };
    // The arc and the turn share the tween's default ease.
    auto arc = Tweens::Custom(
        FlightDuration, [](Tweener&) {},
        [itemHandle, position, end, rotation, endRotation](Tweener& tweener, float t) {
            GameObject* flown = itemHandle.Get();
            if (!flown) return;
            // One eased value drives both path and turn, so at 0.5 the item is at the top of the
            // arc and half turned.
            const float eased = tweener.EasedAt(t);
            flown->GetTransform().SetPosition(ArcPoint(position, end, eased));
            flown->GetTransform().SetRotation(Math::Slerp(rotation, endRotation, eased));
        });
    auto shrink = Tweens::Scale(transform, 0.0f, FlightDuration);
    // Slow at first, so the item stays visible for most of the way: starting from scale 1, it is
    // still at 0.75 at half time.
    shrink->SetEase(Ease::InQuad);
    auto sequence = Tweens::MakeSequence();
    // Joined to run alongside the arc; both last FlightDuration, so the item vanishes as it
    // arrives.
    sequence->Append(arc).Join(shrink);
    sequence->SetLink(item);
    sequence->OnComplete(finish);
    // A flight cut short also has to hand its item back, not only one that runs to its end.
    sequence->OnKill(finish);
}

} // namespace Brackwell::Dockmere::Level::Departures
