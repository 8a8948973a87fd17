// The typed values behind a preferences store, and their JSON form
// {key: {"type": "int"|"float"|"string", "value": ...}}.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brackwell::Platform {

class PrefsTable {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    bool Has(std::string_view key) const { return _values.find(key) != _values.end(); }
    void Erase(std::string_view key);
    // The stored value when it holds a T, else nothing.
    template <class T>
    const T* Find(std::string_view key) const {
        auto it = _values.find(key);
        return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
    }
    void Set(std::string_view key, Value value);
    std::size_t Size() const { return _values.size(); }
    void Clear() { _values.clear(); }

    nlohmann::json ToJson() const;
    // The entries of the shape above; each other entry is left out and a
    // message naming it and the expected type is added to dropped. Throws
    // FormatError when json is no object.
    static PrefsTable FromJson(const nlohmann::json& json, std::vector<std::string>& dropped);

private:
    // Looked up by string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> _values;
};

} // namespace Brackwell::Platform
