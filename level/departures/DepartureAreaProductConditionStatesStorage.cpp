/*
 * Counts loaded cargo against the targets of whichever flight conditions are current. Run
 * subscribes to the conditions, and each value passes through Refresh, which reconciles the
 * entries, publishes the ids and ends in JudgeAllMet. Count changes look their entry up through
 * Listed, set a new state and judge again. Until Run has delivered a list, no product is listed
 * and count changes throw KeyNotFound.
 */
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Dockmere::Level::Departures {

namespace {

bool SameProduct(const DepartureAreaProductConditionStatesStorage::ProductId& a,
                 const DepartureAreaProductConditionStatesStorage::ProductId& b) {
    // A null id matches nothing, not even another null, so a lookup with a null id ends as not
    // found.
    return a && b && a->Equals(b.get());
}

std::string NameOf(const DepartureAreaProductConditionStatesStorage::ProductId& id) {
    // Listed can be asked about a null id, and its error message must still be built.
    if (!id) return "null";
    if (const auto* asset = dynamic_cast<const Platform::IdAsset*>(id.get())) return asset->Name();
    return id->ToString();
}

} // namespace

DepartureAreaProductConditionStatesStorage::DepartureAreaProductConditionStatesStorage(
    Platform::ReadOnlyReactiveProperty<const Configs::FlightConditions*> conditions)
    : _conditionsProp(std::move(conditions)) {}

// The subscription made in Run captures a raw this, so it must not outlast the object.
DepartureAreaProductConditionStatesStorage::~DepartureAreaProductConditionStatesStorage() { Dispose(); }

void DepartureAreaProductConditionStatesStorage::Run() {
    _conditionsProp.Subscribe([this](const Configs::FlightConditions* conditions) { Refresh(conditions); })
        .AddTo(_disposables);
}

void DepartureAreaProductConditionStatesStorage::Dispose() { _disposables.Dispose(); }

// Null conditions act as an empty list: the listed products drop to 0/0 and the flag stays false.
// Example: with A and B listed, a new list of A:5 and C:1 resets and unlists B, gives A the target
// 5, adds C at 0/1 and publishes the ids A, C.
void DepartureAreaProductConditionStatesStorage::Refresh(const Configs::FlightConditions* conditions) {
    static const std::vector<Configs::FlightProductCondition> None;
    const auto& list = conditions ? conditions->ProductConditions() : None;
    // Not met while the list is being replaced: a reader woken by a state
    // change inside the refresh must not find the old list's verdict.
    _allMetProp.SetValue(false);
    // Setting a state can wake a reader that changes a count. JudgeAllMet returns early while this
    // is set, because the published id list is still the old one.
    _refreshing = true;
    // Dropped products first, so nobody sees a dropped and a new target at once.
    for (auto& entry : _stateProps) {
        bool stillListed = false;
        for (const auto& condition : list) stillListed = stillListed || SameProduct(entry.Id, condition.ProductPersistenceId());
        // Entries unlisted earlier are skipped, as they were already reset. The entry itself stays
        // in the vector, so that its state can be used again.
        if (entry.Listed && !stillListed) {
            entry.Listed = false;
            entry.State->SetValue(DepartureConditionState(0, 0));
        }
    }
    // Gathered anew because the entries stand in the order the products first appeared, which need
    // not be the current list's order.
    std::vector<ProductId> ids;
    for (const auto& condition : list) {
        const ProductId& id = condition.ProductPersistenceId();
        // A condition without a product cannot be counted, so it gets no entry and does not hold
        // back the all-met flag.
        if (!id) continue;
        Entry* entry = Find(id);
        if (!entry) {
            // The state sits behind a unique_ptr, so it keeps its address when the vector grows.
            // No check for a duplicate id is needed here: an equal id in the list would already
            // have an entry.
            _stateProps.push_back({id, std::make_unique<Platform::ReactiveProperty<DepartureConditionState>>(
                                           DepartureConditionState(0, condition.Amount())),
                                   true});
            ids.push_back(id);
            continue;
        }
        if (!entry->Listed) {
            // Listed again: the same state starts over.
            entry->Listed = true;
            entry->State->SetValue(DepartureConditionState(0, condition.Amount()));
        } else {
            // A product named twice in one list also comes through here the second time, so the
            // last target holds: A:3 followed by A:5 ends with the target 5.
            entry->State->SetValue(entry->State->Value().WithTargetValue(condition.Amount()));
        }
        // Keeps a product named twice from being published twice.
        bool already = false;
        for (const auto& listed : ids) already = already || SameProduct(listed, id);
        if (!already) ids.push_back(id);
    }
    // Has to be cleared before JudgeAllMet below, which would otherwise return without a verdict.
    _refreshing = false;
    _productPersistenceIdsProp.SetValue(std::move(ids));
    JudgeAllMet();
}

// The pointer reaches into _stateProps and holds only until the next push_back, which may move the
// entries. Unlisted entries are found as well, so the caller has to look at Listed where that
// matters.
DepartureAreaProductConditionStatesStorage::Entry* DepartureAreaProductConditionStatesStorage::Find(const ProductId& productId) {
    for (auto& entry : _stateProps)
        if (SameProduct(entry.Id, productId)) return &entry;
    return nullptr;
}

const DepartureAreaProductConditionStatesStorage::Entry* DepartureAreaProductConditionStatesStorage::Find(
    const ProductId& productId) const {
    for (const auto& entry : _stateProps)
        if (SameProduct(entry.Id, productId)) return &entry;
    return nullptr;
}

// Treats a dropped product like one never seen, so its idle 0/0 state cannot be counted up between
// flights that need it.
DepartureAreaProductConditionStatesStorage::Entry& DepartureAreaProductConditionStatesStorage::Listed(
    const ProductId& productId, const char* operation) {
    Entry* entry = Find(productId);
    if (!entry || !entry->Listed) {
        throw Platform::KeyNotFound(std::string(operation) + ": product '" + NameOf(productId) +
                                    "' is not a condition of the current flight");
    }
    return *entry;
}

const DepartureAreaProductConditionStatesStorage::Entry& DepartureAreaProductConditionStatesStorage::Listed(
    const ProductId& productId, const char* operation) const {
    // The other overload only reads the storage, so casting const away changes nothing.
    return const_cast<DepartureAreaProductConditionStatesStorage*>(this)->Listed(productId, operation);
}

bool DepartureAreaProductConditionStatesStorage::HasConditionStateProp(const ProductId& productId) const {
    const Entry* entry = Find(productId);
    return entry && entry->Listed;
}

Platform::ReadOnlyReactiveProperty<DepartureConditionState> DepartureAreaProductConditionStatesStorage::GetConditionStateProp(
    const ProductId& productId) const {
    return Listed(productId, "GetConditionStateProp").State->AsReadOnly();
}

void DepartureAreaProductConditionStatesStorage::IncrementConditionCurrentValue(const ProductId& productId) {
    Entry& entry = Listed(productId, "IncrementConditionCurrentValue");
    entry.State->SetValue(entry.State->Value().WithIncrementedCurrentValue());
    // Judged after the state is set, as the verdict is read from the states.
    JudgeAllMet();
}

void DepartureAreaProductConditionStatesStorage::RemoveConditionCurrentValue(const ProductId& productId, int amount) {
    Entry& entry = Listed(productId, "RemoveConditionCurrentValue");
    // With 2 loaded, removing 5 leaves -3 and throws before the state is touched; removing 2
    // leaves 0 and passes.
    const int left = entry.State->Value().CurrentValue() - amount;
    if (left < 0) throw Platform::ArgumentOutOfRange("amount", std::to_string(amount), "Bigger than " + std::to_string(left));
    entry.State->SetValue(entry.State->Value().WithNewCurrentValue(left));
    JudgeAllMet();
}

void DepartureAreaProductConditionStatesStorage::JudgeAllMet() {
    if (_refreshing) return;
    const auto& ids = _productPersistenceIdsProp.Value();
    // An empty list starts as not met and the loop cannot raise it again. With A at 3/3 and B at
    // 1/2 the verdict is false, and B's second item turns it true.
    bool met = !ids.empty();
    for (const auto& id : ids) {
        const Entry* entry = Find(id);
        met = met && entry && entry->State->Value().IsMet();
    }
    _allMetProp.SetValue(met);
}

} // namespace Brackwell::Dockmere::Level::Departures
