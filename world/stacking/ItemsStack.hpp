// An item stack over keys of type T: an ordered pile of units (a key and the
// pooled object that shows it), each in its own slot laid out by the stack
// shape, with the push animation played as a unit arrives. Units can be taken
// from anywhere; a unit taken from below the top leaves its slot as a hole
// until Compact() moves the upper slots down, one short tween at a time.
// The stack has no capacity and saves nothing.
//
// Items come from a keyed object pool and slots from the scene's slot pool,
// both given by Construct; both go back to their pools, never destroyed by
// the stack. The container calls the Resolver form, which takes the pools as
// the scene binds them: the keyed pools as the service
// IKeyedObjectPoolsStorage<T> (a view of the scene's pool object that fails
// with ObjectDisposed once that object is gone), the slot pool as a
// Handle<ItemsStackSlotsPool> (StackingInstaller).
//
// Content: "Shape", "UnitsParent", "PushAnimation" ({"ref": ...}, all
// required), "SingleCompactionDuration" (seconds, default 0.1),
// "SingleCompactionEase" (ease name, default "OutQuad").
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tweener.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/pools/PoolKeyTraits.hpp"
#include "world/stacking/EaseField.hpp"
#include "world/stacking/ItemPopResult.hpp"
#include "world/stacking/ItemStackPushAnimation.hpp"
#include "world/stacking/ItemStackPushUnit.hpp"
#include "world/stacking/ItemsStackBase.hpp"
#include "world/stacking/ItemsStackShape.hpp"
#include "world/stacking/ItemsStackSlot.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"
#include "world/stacking/ItemsStackUnit.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

template <class T>
class ItemsStack : public ItemsStackBase, public Platform::IInjectable {
public:
    using ItemsPool = Utils::Pools::IKeyedObjectPoolsStorage<T>;
    using Unit = ItemsStackUnit<T>;

    static bool KeyEquals(const T& a, const T& b) { return Utils::Pools::PoolKeyTraits<T>::Equal(a, b); }

    // Resolves IKeyedObjectPoolsStorage<T> and Handle<ItemsStackSlotsPool>.
    void Construct(Platform::Resolver& resolver) override {
        auto items = resolver.Resolve<ItemsPool>();
        auto slots = resolver.Resolve<Platform::Handle<ItemsStackSlotsPool>>();
        Construct(std::move(items), *slots);
    }

    // The stack shares the keyed pools with the container that made them.
    void Construct(std::shared_ptr<ItemsPool> itemsPool, Platform::Handle<ItemsStackSlotsPool> slotsPool) {
        if (!itemsPool) throw Platform::ArgumentNull("itemsPool");
        if (!slotsPool) throw Platform::ArgumentNull("slotsPool");
        _itemsPool = std::move(itemsPool);
        _slotsPool = std::move(slotsPool);
        _entries.clear();
        _slots.clear();
    }

    // Pushes from the world pose of the slot the unit is about to get, so
    // the item starts in place.
    void Push(const ItemStackPushUnit<T>& pushUnit) {
        const int i = static_cast<int>(_slots.size());
        Platform::Transform& parent = UnitsParent();
        const Platform::Vector3 position = parent.TransformPoint(Shape().CalculateTargetSlotLocalPosition(i));
        const Platform::Quaternion rotation = parent.Rotation() * Shape().CalculateTargetSlotLocalRotation(i);
        Push(pushUnit, position, rotation);
    }

    // Pushes with the item starting at the given world pose. A key the items
    // pool has no template for fails there, before the stack changes.
    void Push(const ItemStackPushUnit<T>& pushUnit, const Platform::Vector3& fromPosition,
              const Platform::Quaternion& fromRotation) {
        ItemsPool& pool = Items();
        Platform::Transform& parent = UnitsParent();
        ItemsStackShape& shape = Shape();
        Platform::GameObject& item = pool.Get(pushUnit.Key).Pop(true);

        ItemsStackSlot slot = SlotsPool().Pop();
        slot.SetParent(&parent);
        const int i = static_cast<int>(_slots.size());
        slot.SetLocalPosition(shape.CalculateTargetSlotLocalPosition(i));
        slot.SetLocalRotation(shape.CalculateTargetSlotLocalRotation(i));
        _slots.push_back(slot);
        _entries.push_back(Entry{Unit{pushUnit.Key, Platform::Handle<Platform::GameObject>(item)}, slot});

        Platform::Transform& itemTransform = item.GetTransform();
        slot.BecomeParentOf(itemTransform);
        itemTransform.SetPosition(fromPosition);
        itemTransform.SetRotation(fromRotation);
        itemTransform.SetLocalScale(Platform::Vector3(1.0f));
        if (pushUnit.WithAnimation) {
            if (auto* animation = _pushAnimation.Get()) animation->RunPushAnimation(item, fromPosition, fromRotation);
        }
        _pushSubject.OnNext(Platform::Unit{});
    }

    // Takes the topmost unit with the key; false (a zero result) when none has it.
    bool TryPop(const T& key, ItemPopResult& result) {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            if (KeyEquals(_entries[i].Held.Key, key)) {
                result = PopAt(i);
                return true;
            }
        }
        result = ItemPopResult{};
        return false;
    }

    // Takes the top unit whatever its key; false (a default key and a zero
    // result) on an empty stack.
    bool TryPopFirst(T& key, ItemPopResult& result) {
        if (_entries.empty()) {
            key = T{};
            result = ItemPopResult{};
            return false;
        }
        key = _entries.back().Held.Key;
        result = PopAt(_entries.size() - 1);
        return true;
    }

    int CountOf(const T& key) const {
        return static_cast<int>(
            std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return KeyEquals(e.Held.Key, key); }));
    }
    int Count() const override { return static_cast<int>(_entries.size()); }

    // The units' keys in push order (index 0 first pushed).
    std::vector<T> GetItems() const {
        std::vector<T> keys;
        keys.reserve(_entries.size());
        for (const auto& e : _entries) keys.push_back(e.Held.Key);
        return keys;
    }
    std::vector<Unit> Units() const {
        std::vector<Unit> units;
        for (const auto& e : _entries) units.push_back(e.Held);
        return units;
    }
    // In slot-index order, holes included.
    const std::vector<ItemsStackSlot>& Slots() const { return _slots; }
    // The slot a unit's item hangs in; null for an item not on this stack.
    const ItemsStackSlot* SlotOf(const Platform::GameObject& item) const {
        for (const auto& e : _entries) {
            if (e.Held.Item.Get() == &item) return &e.Slot;
        }
        return nullptr;
    }

    bool IsCompactionRunning() const { return _isCompactionRunning; }
    Platform::Observable<Platform::Unit> OnPushAsObservable() const override { return _pushSubject; }
    Platform::Observable<Platform::Unit> OnPopAsObservable() const override { return _popsSubject; }

    // Starts a compaction unless one is running. It runs frame by frame on
    // this stack while it is active; deactivating or destroying the stack
    // cancels it, and a cancelled compaction clears its flag, so a later
    // Compact() starts afresh.
    void Compact() override {
        if (_isCompactionRunning || !IsActiveAndEnabled()) return;
        _isCompactionRunning = true;
        CompactionStep(++_compactionRun);
    }

    Platform::Vector3 GetTopPosition() const override {
        Platform::Transform& parent = UnitsParent();
        if (_slots.empty()) return parent.Position();
        return parent.TransformPoint(_slots.back().LocalPosition());
    }

    // Push-order index of the topmost unit with the key; -1 when none.
    int TopmostIndexOf(const T& key) const {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            if (KeyEquals(_entries[i].Held.Key, key)) return static_cast<int>(i);
        }
        return -1;
    }
    // Scanning from the top, the first unit whose key is among keys; (default, -1) when none.
    std::pair<T, int> MaxTopmostIndexOf(const std::vector<T>& keys) const {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            for (const auto& key : keys) {
                if (KeyEquals(_entries[i].Held.Key, key)) return {_entries[i].Held.Key, static_cast<int>(i)};
            }
        }
        return {T{}, -1};
    }

    void OnDisable() override { CancelCompaction(); }
    void OnDestroy() override {
        CancelCompaction();
        _pushSubject.OnCompleted();
        _popsSubject.OnCompleted();
    }

    template <class V>
    void Fields(V& v) {
        v.Required("Shape", _shape)
            .Required("UnitsParent", _unitsParent)
            .Required("PushAnimation", _pushAnimation)
            .Field("SingleCompactionDuration", _singleCompactionDuration, Platform::FieldRule::AtLeast(0));
        if constexpr (Platform::IsFieldReader<V>) ReadEaseField(v, "SingleCompactionEase", _singleCompactionEase);
    }

protected:
    ItemsStack() = default;
    // A copy has the same settings and no units, pools or compaction of its own.
    ItemsStack(const ItemsStack& other)
        : ItemsStackBase(other),
          _shape(other._shape),
          _unitsParent(other._unitsParent),
          _singleCompactionDuration(other._singleCompactionDuration),
          _singleCompactionEase(other._singleCompactionEase),
          _pushAnimation(other._pushAnimation) {}

private:
    struct Entry {
        ItemsStackUnit<T> Held;
        ItemsStackSlot Slot;
    };

    ItemsPool& Items() const {
        ItemsPool* pool = _itemsPool.get();
        if (!pool) throw Platform::InvalidOperation("The stack on " + GetGameObject().Name() + " has no items pool");
        return *pool;
    }
    ItemsStackSlotsPool& SlotsPool() {
        ItemsStackSlotsPool* pool = _slotsPool.Get();
        if (!pool) throw Platform::InvalidOperation("The stack on " + GetGameObject().Name() + " has no slots pool");
        return *pool;
    }
    Platform::Transform& UnitsParent() const {
        Platform::GameObject* parent = _unitsParent.Get();
        if (!parent) throw Platform::InvalidOperation("The stack on " + GetGameObject().Name() + " has no units parent");
        return parent->GetTransform();
    }
    ItemsStackShape& Shape() const {
        ItemsStackShape* shape = _shape.Get();
        if (!shape) throw Platform::InvalidOperation("The stack on " + GetGameObject().Name() + " has no shape");
        return *shape;
    }

    bool IsBound(const ItemsStackSlot& slot) const {
        return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Slot == slot; });
    }

    ItemPopResult PopAt(std::size_t index) {
        Entry entry = _entries[index];
        Platform::GameObject* item = entry.Held.Item.Get();
        // The key's pool is found before anything changes, so a pop whose
        // pool is gone (ObjectDisposed) leaves the stack as it was.
        Utils::Pools::IObjectPool* itemPool = item ? &Items().Get(entry.Held.Key) : nullptr;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
        ItemPopResult result;
        if (item) {
            if (auto* animation = _pushAnimation.Get()) animation->KillPushAnimation(*item);
            result.Position = item->GetTransform().Position();
            result.Rotation = item->GetTransform().Rotation();
        }
        entry.Slot.KillTweens();
        if (itemPool) itemPool->Push(*item);
        // Empty slots at the top go back at once; holes lower down wait for a compaction.
        while (!_slots.empty() && !IsBound(_slots.back())) {
            ItemsStackSlot slot = _slots.back();
            _slots.pop_back();
            slot.KillTweens();
            if (auto* pool = _slotsPool.Get()) pool->Push(slot);
        }
        _popsSubject.OnNext(Platform::Unit{});
        return result;
    }

    // One round of the compaction: close the lowest hole with the first
    // bound slot above it, or drop the empty slots at the top.
    void CompactionStep(std::uint64_t run) {
        while (run == _compactionRun) {
            std::optional<std::size_t> hole;
            for (std::size_t i = 0; i < _slots.size(); ++i) {
                if (!IsBound(_slots[i])) {
                    hole = i;
                    break;
                }
            }
            if (!hole) {
                _isCompactionRunning = false;
                return;
            }
            std::optional<std::size_t> filled;
            for (std::size_t i = *hole + 1; i < _slots.size(); ++i) {
                if (IsBound(_slots[i])) {
                    filled = i;
                    break;
                }
            }
            if (!filled) {
                while (_slots.size() > *hole) {
                    ItemsStackSlot slot = _slots.back();
                    _slots.pop_back();
                    slot.KillTweens();
                    if (auto* pool = _slotsPool.Get()) pool->Push(slot);
                }
                continue;
            }
            MoveDown(_slots[*filled], _slots[*hole], static_cast<int>(*hole), run);
            return;
        }
    }

    void MoveDown(ItemsStackSlot moving, ItemsStackSlot empty, int toIndex, std::uint64_t run) {
        auto tween = moving.DoLocalMove(Shape().CalculateTargetSlotLocalPosition(toIndex), _singleCompactionDuration);
        tween->SetEase(_singleCompactionEase);
        moving.BecomeLinkOf(*tween);
        Platform::Handle<ItemsStackBase> self(this);
        tween->OnComplete([this, self, moving, empty, run] {
            if (!self || run != _compactionRun) return;
            // Found by identity: pushes and pops may have shifted the list meanwhile.
            auto a = std::find(_slots.begin(), _slots.end(), moving);
            auto b = std::find(_slots.begin(), _slots.end(), empty);
            if (a != _slots.end() && b != _slots.end()) std::iter_swap(a, b);
        });
        _compactionTween = tween;
        // The next round runs in a later frame, after the move ended either way
        // (a pop of the moving unit kills it and skips the exchange).
        _compactionEnd = tween->AddEndListener([this, self, run](bool) {
            if (!self || run != _compactionRun) return;
            GetEngine().Loop().Post(Platform::FramePhase::Resumptions, "ItemsStack", [this, self, run] {
                if (self && run == _compactionRun) CompactionStep(run);
            });
        });
    }

    void CancelCompaction() {
        ++_compactionRun;
        _isCompactionRunning = false;
        _compactionEnd.Dispose();
        if (auto tween = std::exchange(_compactionTween, nullptr)) tween->Kill();
    }

    Platform::Handle<ItemsStackShape> _shape;
    Platform::Handle<Platform::GameObject> _unitsParent;
    float _singleCompactionDuration = 0.1f;
    Platform::Ease _singleCompactionEase = Platform::Ease::OutQuad;
    Platform::Handle<ItemStackPushAnimation> _pushAnimation;

    std::shared_ptr<ItemsPool> _itemsPool;
    Platform::Handle<ItemsStackSlotsPool> _slotsPool;
    std::vector<Entry> _entries;
    std::vector<ItemsStackSlot> _slots;
    Platform::Subject<Platform::Unit> _pushSubject;
    Platform::Subject<Platform::Unit> _popsSubject;
    bool _isCompactionRunning = false;
    std::uint64_t _compactionRun = 0;
    std::shared_ptr<Platform::Tween> _compactionTween;
    Platform::Disposable _compactionEnd;
};

} // namespace Brackwell::Dockmere::ItemsStacking
