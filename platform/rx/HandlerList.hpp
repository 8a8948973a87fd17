// The ordered handler list behind events and subjects. A raise walks a
// snapshot: entries added while it runs wait for the next raise, entries
// removed while it runs are skipped if not reached yet. Entries never move
// during a raise, so a handler may add, remove or raise again freely.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Brackwell::Platform {

template <class T>
class HandlerList {
public:
    using Id = std::uint64_t;

    struct State {
        struct Entry {
            Id EntryId;
            T Item;
            bool Removed;
        };
        // A deque keeps references stable across push_back, which a raise relies on.
        std::deque<Entry> Entries;
        Id NextId = 1;
        int Raising = 0;
        std::size_t RemovedCount = 0;

        Id Add(T item) {
            Id id = NextId++;
            Entries.push_back({id, std::move(item), false});
            return id;
        }

        bool Remove(Id id) {
            // Ids only grow and compaction keeps order, so the entries stay sorted by id.
            auto it = std::lower_bound(Entries.begin(), Entries.end(), id,
                                       [](const Entry& e, Id value) { return e.EntryId < value; });
            if (it == Entries.end() || it->EntryId != id || it->Removed) return false;
            it->Removed = true;
            ++RemovedCount;
            if (Raising == 0) {
                // Nothing can be running this item outside a raise, so release it now;
                // it dies after the bookkeeping, so its destructor may use the list.
                T released = std::move(it->Item);
                it->Item = T{};
                if (RemovedCount * 2 > Entries.size()) Compact();
            }
            return true;
        }

        void RemoveAll() {
            for (auto& e : Entries) {
                if (!e.Removed) {
                    e.Removed = true;
                    ++RemovedCount;
                }
            }
            if (Raising == 0) Compact();
        }

        void Compact() {
            std::vector<T> released;
            for (auto& e : Entries) {
                if (e.Removed) released.push_back(std::move(e.Item));
            }
            std::erase_if(Entries, [](const Entry& e) { return e.Removed; });
            RemovedCount = 0;
        }

        std::size_t Count() const { return Entries.size() - RemovedCount; }
    };

    HandlerList() : _state(std::make_shared<State>()) {}

    Id Add(T item) { return _state->Add(std::move(item)); }
    bool Remove(Id id) { return _state->Remove(id); }
    void RemoveAll() { _state->RemoveAll(); }
    std::size_t Count() const { return _state->Count(); }
    std::weak_ptr<State> Weak() const { return _state; }

    // Calls fn(item) for each entry present when the walk began and still present.
    // An exception from fn stops the walk and propagates.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        auto state = _state; // the owner may be destroyed by a handler
        struct Guard {
            State& S;
            ~Guard() {
                if (--S.Raising == 0 && S.RemovedCount > 0) S.Compact();
            }
        } guard{*state};
        ++state->Raising;
        const std::size_t n = state->Entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            auto& entry = state->Entries[i];
            if (entry.Removed) continue;
            fn(entry.Item);
        }
    }

private:
    std::shared_ptr<State> _state;
};

} // namespace Brackwell::Platform
