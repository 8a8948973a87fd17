/*
 * Keeps at most one factory per slot in a fixed array indexed by the slot's value; a non-empty
 * Create is what marks a slot as taken.
 */
#include "platform/core/FrameSystemCatalog.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

FrameSystemCatalog& FrameSystemCatalog::Builtin() {
    // Built on first call, so registrations running during static initialization in other .cpp
    // files find it ready whatever their order.
    static FrameSystemCatalog catalog;
    return catalog;
}

void FrameSystemCatalog::Add(FrameSystemSlot slot, std::string name, Factory create) {
    const auto index = static_cast<std::size_t>(slot);
    // Count equals the array size, so it is rejected; a negative value wraps to a huge index and
    // fails too.
    if (index >= _entries.size()) throw ArgumentOutOfRange("slot", std::to_string(index), "Not a frame-system slot");
    if (!create) throw ArgumentNull("The frame system '" + name + "' has no factory");
    Entry& entry = _entries[index];
    if (entry.Create) {
        throw InvalidOperation(std::string("The ") + FrameSystemSlotName(slot) + " slot already holds '" + entry.Name +
                               "'; '" + name + "' cannot take it");
    }
    entry = Entry{std::move(name), std::move(create)};
}

const FrameSystemCatalog::Entry* FrameSystemCatalog::Find(FrameSystemSlot slot) const {
    const auto index = static_cast<std::size_t>(slot);
    if (index >= _entries.size() || !_entries[index].Create) return nullptr;
    return &_entries[index];
}

} // namespace Brackwell::Platform
