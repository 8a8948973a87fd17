/*
 * Turns a level into a table entry: EntryAt refuses an empty table, then indexes with what
 * ClampLevel returns.
 */
#include "shell/settings/NumberUpgradeTable.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Configs {

int NumberUpgradeTable::ClampLevel(const std::vector<NumberUpgradeConfig>& table, int level) {
    // An empty table would give std::clamp an upper bound of -1, below its lower bound, which is
    // undefined. The 0 returned is not a usable index, so EntryAt tests for empty itself.
    if (table.empty()) return 0;
    // With three entries, level 5 gives 2 and level -1 gives 0.
    return std::clamp(level, 0, static_cast<int>(table.size()) - 1);
}

const NumberUpgradeConfig& NumberUpgradeTable::EntryAt(const std::vector<NumberUpgradeConfig>& table, int level) {
    if (table.empty()) throw Platform::ArgumentOutOfRange("table", std::to_string(level), "empty upgrade table");
    return table[static_cast<std::size_t>(ClampLevel(table, level))];
}

} // namespace Brackwell::Dockmere::Configs
