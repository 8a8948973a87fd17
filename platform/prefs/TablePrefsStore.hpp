// The part of a preferences store shared by every medium: typed reads and
// writes over a PrefsTable. Kinds of store differ only in how they save.
#pragma once

#include "platform/prefs/IPrefsStore.hpp"
#include "platform/prefs/PrefsTable.hpp"

namespace Brackwell::Platform {

class TablePrefsStore : public IPrefsStore {
public:
    bool HasKey(std::string_view key) const override { return _table.Has(key); }
    void DeleteKey(std::string_view key) override { _table.Erase(key); }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        const auto* v = _table.Find<std::int32_t>(key);
        return v ? *v : defaultValue;
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        const auto* v = _table.Find<float>(key);
        return v ? *v : defaultValue;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        const auto* v = _table.Find<std::string>(key);
        return v ? *v : std::string(defaultValue);
    }

    void SetInt(std::string_view key, std::int32_t value) override { _table.Set(key, value); }
    void SetFloat(std::string_view key, float value) override { _table.Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { _table.Set(key, std::string(value)); }

protected:
    PrefsTable _table;
};

} // namespace Brackwell::Platform
