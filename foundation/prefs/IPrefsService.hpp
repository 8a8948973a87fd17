// The game's one way to the preferences store. Adds two encodings on top of
// the store's int, float and string: a bool is an int (above 0 is true) and a
// 64-bit integer is its decimal text. Every write persists the store at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Brackwell::Utils::Prefs {

class IPrefsService {
public:
    virtual ~IPrefsService() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int newValue) = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view newValue) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
    virtual void SetBool(std::string_view key, bool newValue) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const = 0;
    virtual void SetLong(std::string_view key, std::int64_t newValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float newValue) = 0;
};

} // namespace Brackwell::Utils::Prefs
