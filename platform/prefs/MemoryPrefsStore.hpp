// A preferences store that lives in memory only and counts its saves, so
// tests can check that a value was persisted when it was written.
#pragma once

#include "platform/prefs/TablePrefsStore.hpp"

namespace Brackwell::Platform {

class MemoryPrefsStore : public TablePrefsStore {
public:
    bool Save() override {
        ++_saveCount;
        return true;
    }
    int SaveCount() const { return _saveCount; }

private:
    int _saveCount = 0;
};

} // namespace Brackwell::Platform
