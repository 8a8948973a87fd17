// The key-value preferences store: int32, float and string values kept as
// distinct types. A read of the wrong type returns the default and leaves the
// stored value alone. Writes stay in memory until Save().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Brackwell::Platform {

class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // Removing an absent key is no failure.
    virtual void DeleteKey(std::string_view key) = 0;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    // Throws ArgumentOutOfRange for NaN and infinities, which the file cannot hold.
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Persists every value. A failure is logged, keeps what was saved before
    // and returns false; it never throws.
    virtual bool Save() = 0;
};

} // namespace Brackwell::Platform
