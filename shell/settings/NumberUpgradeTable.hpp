// Reads an upgrade table at a saved level. A level is clamped to the table
// it reads: a table shortened by a later balance version, or a level saved
// above its top, reads the top entry, and a negative level reads entry 0, so
// no reader ever indexes outside the table.
#pragma once

#include <vector>

#include "shell/settings/NumberUpgradeConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class NumberUpgradeTable {
public:
    // The entry in force at the level. Throws ArgumentOutOfRange ("table",
    // "empty upgrade table") for a table without entries.
    static const NumberUpgradeConfig& EntryAt(const std::vector<NumberUpgradeConfig>& table, int level);
    // The level clamped into [0, table size - 1]; 0 for an empty table.
    static int ClampLevel(const std::vector<NumberUpgradeConfig>& table, int level);
};

} // namespace Brackwell::Dockmere::Configs
