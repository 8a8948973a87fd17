/*
 * Stores event parameters as a flat list of pairs, so insertion order is kept and lookups scan
 * from the front. Add is the gate for both rules of the class: keys are unique and nested handles
 * are not null. Clone and comparison rely on those rules and recurse through nested dictionaries.
 */
#include "platform/services/AnalyticsDictionary.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"
#include "platform/services/DuplicateKey.hpp"

namespace Brackwell::Platform {

namespace {

bool ValuesEqual(const AnalyticsValue& a, const AnalyticsValue& b) {
    // Values of different types are never equal, even when the numbers match: an int32 5 differs
    // from an int64 5.
    if (a.index() != b.index()) return false;
    if (const auto* nested = std::get_if<std::shared_ptr<AnalyticsDictionary>>(&a)) {
        const auto& other = std::get<std::shared_ptr<AnalyticsDictionary>>(b);
        // Both handles can be dereferenced unchecked because Add refuses null ones.
        return **nested == *other;
    }
    return a == b;
}

} // namespace

AnalyticsDictionary::AnalyticsDictionary(std::initializer_list<Entry> entries) {
    // Going through Add applies the same checks here, so a repeated key in the list throws.
    for (const auto& [key, value] : entries) Add(key, value);
}

void AnalyticsDictionary::Add(std::string key, AnalyticsValue value) {
    if (const auto* nested = std::get_if<std::shared_ptr<AnalyticsDictionary>>(&value); nested && !*nested) {
        throw ArgumentNull("value");
    }
    if (ContainsKey(key)) throw DuplicateKey(key);
    _entries.emplace_back(std::move(key), std::move(value));
}

bool AnalyticsDictionary::ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

const AnalyticsValue* AnalyticsDictionary::Find(std::string_view key) const {
    // Events carry a handful of keys, so a linear walk beats any index.
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    // The pointer leads into the vector, so a later Add or Clear can invalidate it.
    return it == _entries.end() ? nullptr : &it->second;
}

std::vector<std::string> AnalyticsDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
}

AnalyticsDictionary AnalyticsDictionary::Clone() const {
    AnalyticsDictionary copy;
    copy._entries.reserve(_entries.size());
    for (const auto& [key, value] : _entries) {
        if (const auto* nested = std::get_if<std::shared_ptr<AnalyticsDictionary>>(&value)) {
            // A plain copy of the handle would share the nested dictionary; cloning it gives the
            // copy its own at every depth.
            copy._entries.emplace_back(key, std::make_shared<AnalyticsDictionary>((*nested)->Clone()));
        } else {
            copy._entries.emplace_back(key, value);
        }
    }
    return copy;
}

bool operator==(const AnalyticsDictionary& a, const AnalyticsDictionary& b) {
    if (a._entries.size() != b._entries.size()) return false;
    // Entries are compared by position, so a=1, b=2 does not equal b=2, a=1.
    for (std::size_t i = 0; i < a._entries.size(); ++i) {
        if (a._entries[i].first != b._entries[i].first) return false;
        if (!ValuesEqual(a._entries[i].second, b._entries[i].second)) return false;
    }
    return true;
}

void AnalyticsDictionary::ThrowMissing(std::string_view key) {
    throw KeyNotFound("The analytics parameter '" + std::string(key) + "' is not present.");
}

void AnalyticsDictionary::ThrowWrongType(std::string_view key) {
    throw InvalidCast("The analytics parameter '" + std::string(key) + "' holds another type.");
}

} // namespace Brackwell::Platform
