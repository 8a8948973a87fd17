// The parameters of an analytics event: text keys in insertion order, each
// holding an int32, an int64, a bool, a text or a nested dictionary. A nested
// dictionary is held by reference, so a reporter can hand a pooled dictionary
// down without copying it; whoever keeps the parameters past the call takes a
// deep copy with Clone().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Brackwell::Platform {

class AnalyticsDictionary;

using AnalyticsValue = std::variant<std::int32_t, std::int64_t, bool, std::string, std::shared_ptr<AnalyticsDictionary>>;

class AnalyticsDictionary {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsDictionary() = default;
    AnalyticsDictionary(std::initializer_list<Entry> entries);

    // Appends the pair. Throws DuplicateKey when the key is already there and
    // ArgumentNull for an empty nested dictionary handle.
    void Add(std::string key, AnalyticsValue value);
    bool ContainsKey(std::string_view key) const;
    // The value under the key, or null.
    const AnalyticsValue* Find(std::string_view key) const;
    // The value under the key as T: KeyNotFound when absent, InvalidCast when
    // it holds another type.
    template <class T>
    const T& Get(std::string_view key) const;

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }
    std::vector<std::string> Keys() const;

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    // A copy that shares nothing with this one, nested dictionaries included.
    AnalyticsDictionary Clone() const;

    // Same keys in the same order with equal values, nested ones compared by content.
    friend bool operator==(const AnalyticsDictionary& a, const AnalyticsDictionary& b);

private:
    [[noreturn]] static void ThrowMissing(std::string_view key);
    [[noreturn]] static void ThrowWrongType(std::string_view key);

    std::vector<Entry> _entries;
};

template <class T>
const T& AnalyticsDictionary::Get(std::string_view key) const {
    const AnalyticsValue* value = Find(key);
    if (!value) ThrowMissing(key);
    const T* typed = std::get_if<T>(value);
    if (!typed) ThrowWrongType(key);
    return *typed;
}

} // namespace Brackwell::Platform
