// A departure area's cargo counters: one condition state (loaded against
// needed) per product of the current flight conditions, kept in memory only.
//
// Each product keeps one reactive state for the storage's whole life. A
// product dropped from the conditions has its state reset to 0/0 and is no
// longer listed; listed again, the same state starts over at 0 with the new
// target. Whoever holds a state therefore never holds a stale copy.
//
// The condition list is refreshed as a whole: the states are brought up to
// date first, then the id list is published, then the all-met flag is
// judged once over the new list. The flag is never judged from a list that is
// half refreshed.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "level/departures/DepartureConditionState.hpp"
#include "shell/settings/FlightConditions.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaProductConditionStatesStorage : public Platform::IDisposable {
public:
    using ProductId = std::shared_ptr<const Products::ProductPersistenceId>;

    // conditions: the area's current flight conditions (never null once Run).
    explicit DepartureAreaProductConditionStatesStorage(
        Platform::ReadOnlyReactiveProperty<const Configs::FlightConditions*> conditions);
    ~DepartureAreaProductConditionStatesStorage() override;

    // Follows the conditions: their current value at once, then every change.
    void Run();
    void Dispose() override;

    // The current conditions' products in list order.
    Platform::ReadOnlyReactiveProperty<std::vector<ProductId>> GetProductPersistenceIdsProp() const {
        return _productPersistenceIdsProp.AsReadOnly();
    }
    // Whether the product is one of the current conditions.
    bool HasConditionStateProp(const ProductId& productId) const;
    // KeyNotFound when the product is not one of the current conditions.
    Platform::ReadOnlyReactiveProperty<DepartureConditionState> GetConditionStateProp(const ProductId& productId) const;
    // Current + 1, without an upper bound (callers check current < target).
    void IncrementConditionCurrentValue(const ProductId& productId);
    // Current - amount; ArgumentOutOfRange ("amount", the amount, "Bigger than N"
    // with N the negative difference) when that falls below 0, changing nothing.
    void RemoveConditionCurrentValue(const ProductId& productId, int amount);

    // True while the listed products all have current >= target (false for
    // an empty list), judged after each whole refresh and each count change;
    // false while a refresh is under way.
    Platform::ReadOnlyReactiveProperty<bool> GetAllConditionsMetProp() const { return _allMetProp.AsReadOnly(); }

private:
    struct Entry {
        ProductId Id;
        std::unique_ptr<Platform::ReactiveProperty<DepartureConditionState>> State;
        bool Listed = false;
    };

    void Refresh(const Configs::FlightConditions* conditions);
    Entry* Find(const ProductId& productId);
    const Entry* Find(const ProductId& productId) const;
    Entry& Listed(const ProductId& productId, const char* operation);
    const Entry& Listed(const ProductId& productId, const char* operation) const;
    void JudgeAllMet();

    Platform::ReadOnlyReactiveProperty<const Configs::FlightConditions*> _conditionsProp;
    std::vector<Entry> _stateProps;
    Platform::ReactiveProperty<std::vector<ProductId>> _productPersistenceIdsProp;
    Platform::ReactiveProperty<bool> _allMetProp{false};
    Platform::CompositeDisposable _disposables;
    bool _refreshing = false;
};

} // namespace Brackwell::Dockmere::Level::Departures
