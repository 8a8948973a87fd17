/*
 * Takes goods off the characters in a zone, shows them on a pile and recycles them after a delay.
 * Each zone tick moves at most one item and starts a timer kept in _delays; when it fires,
 * ThrowAway pops the pile, passes the product to the recycling service and reports the event.
 * Construct and OnInit must come before OnRun, because the ticks use the recycling service and the
 * config's delay.
 */
#include "level/stations/ProductThrowAwayReceiver.hpp"

#include <string>
#include <utility>

#include "level/stations/CharacterZoneTimers.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/analytics/AnalyticsKeys.hpp"
#include "shell/analytics/AnalyticsParameters.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Level {

using Gameplay::Characters::CharacterBase;

DOCKMERE_REGISTER(Component, ProductThrowAwayReceiver, "ProductThrowAwayReceiver");

// Services, config and waiting delays are not copied, so the copy starts with no items pending and
// has to be constructed and initialised itself.
ProductThrowAwayReceiver::ProductThrowAwayReceiver(const ProductThrowAwayReceiver& other)
    : Platform::ComponentBase<ProductThrowAwayReceiver, LevelObjectBehaviourBase>(other),
      _trigger(other._trigger),
      _productStack(other._productStack) {}

template <class V>
void ProductThrowAwayReceiver::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("Trigger", _trigger).Required("ProductStack", _productStack);
}

DOCKMERE_FIELDS(ProductThrowAwayReceiver);

void ProductThrowAwayReceiver::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<IProductRecycleService>(), resolver.Resolve<::Brackwell::Utils::Analytics::IAnalyticsService>());
}

void ProductThrowAwayReceiver::Construct(std::shared_ptr<IProductRecycleService> productRecycleService,
                                         std::shared_ptr<::Brackwell::Utils::Analytics::IAnalyticsService> analyticsService) {
    if (!productRecycleService) throw Platform::ArgumentNull("productRecycleService");
    if (!analyticsService) throw Platform::ArgumentNull("analyticsService");
    _productRecycleService = std::move(productRecycleService);
    _analyticsService = std::move(analyticsService);
}

void ProductThrowAwayReceiver::OnInit() { _config = GetConfig<Configs::ProductThrowAwayReceiverConfig>(); }

void ProductThrowAwayReceiver::OnRun() {
    auto* zone = _trigger.Get();
    if (!zone) throw Platform::InvalidOperation("The bin " + GetGameObject().Name() + " has no zone");
    // Checking one service covers both, since Construct stores them together or throws before
    // storing either.
    if (!_productRecycleService) throw Platform::InvalidOperation("The bin " + GetGameObject().Name() + " is not injected");
    Platform::Handle<ProductThrowAwayReceiver> self(this);
    CharacterZoneTimers::Callbacks callbacks;
    // SendProductInterval, because here the character is the one giving; without a config the
    // interval is 0.
    callbacks.Period = [](const CharacterBase& c) { return c.Config() ? c.Config()->SendProductInterval() : 0.0f; };
    // No Enter or Exit is set: the bin keeps no line, so every character's tick is served.
    callbacks.Tick = [self](CharacterBase& c) {
        if (auto* bin = self.Get()) bin->Tick(c);
    };
    GetGameObject().AddDisposable(CharacterZoneTimers::Run(*zone, std::move(callbacks)));
}

void ProductThrowAwayReceiver::Tick(CharacterBase& character) {
    auto* pile = _productStack.Get();
    if (!pile) throw Platform::InvalidOperation("The bin " + GetGameObject().Name() + " has no pile");
    // A carry assistant's goods are on their way to its area's flight: walking
    // past the bin on its round, it keeps them.
    if (character.GetGameObject().GetComponentInChildren<Gameplay::Assistants::CarryAssistantBlackboard>(true)) return;
    // The topmost item recycling accepts; goods it would refuse stay with the character.
    auto& carried = character.ProductsStack();
    const auto items = carried.GetItems();
    // Runs from the last index down to 0, and an empty stack never enters the loop. With A, B, C
    // carried and C refused, index 2 is skipped and B at index 1 is taken.
    for (std::size_t i = items.size(); i-- > 0;) {
        const auto& product = items[i];
        // The same lists decide here and in RecycleIfPossible, so an item let through now will not
        // make that call throw when the delay ends.
        if (!product || !_productRecycleService->CanRecycle(*product)) continue;
        ItemsStacking::ItemPopResult popped;
        if (!carried.TryPop(product, popped)) return;
        pile->Push({product, true}, popped.Position, popped.Rotation);
        // The delay runs on after the character has gone, and ends with the bin.
        Platform::Handle<ProductThrowAwayReceiver> self(this);
        // Taken before subscribing because the callback needs the number to find its own entry;
        // the first item gets 1.
        const std::uint64_t id = ++_lastDelayId;
        auto delay = Platform::Timer(_config->DelayBeforeThrowAway()).Subscribe([self, id, product](const std::int64_t&) {
            auto* bin = self.Get();
            if (!bin) return;
            bin->_delays.erase(id);
            bin->ThrowAway(product);
        });
        // A timer that has already finished inside Subscribe ran its erase before there was an
        // entry, so storing it now would leave a dead one in the map.
        if (!delay.IsDisposed()) _delays.emplace(id, std::move(delay));
        // One item per tick; the next waits for the character's next interval.
        return;
    }
}

void ProductThrowAwayReceiver::ThrowAway(const ItemsStacking::ProductKey& product) {
    auto* pile = _productStack.Get();
    if (!pile) return;
    ItemsStacking::ItemPopResult popped;
    // The pop goes by product, not by a particular item, so with two of the same kind waiting
    // either may leave first. If none is found, nothing is recycled or reported.
    if (!pile->TryPop(product, popped)) return;
    // Recycling comes before the report, so if it throws, no event is sent.
    _productRecycleService->RecycleIfPossible(*product, 1);
    ::Brackwell::Utils::Analytics::AnalyticsMessage message;
    message.Add(std::string(Analytics::AnalyticsParameters::Name), product->Name());
    message.Add(std::string(Analytics::AnalyticsParameters::Amount), std::int32_t{1});
    _analyticsService->ReportEvent(Analytics::AnalyticsKeys::Drop, &message);
}

} // namespace Brackwell::Dockmere::Level
