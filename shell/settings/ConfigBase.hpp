// The base of every keyed config: the id it is found under in ConfigsData.
// Content files tag each entry with its concrete type ("$type").
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/persistence/ScriptableId.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Configs {

class ConfigBase {
public:
    virtual ~ConfigBase() = default;

    const std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId>& Id() const { return _id; }

    // "Id" is required and must name a game id (any kind).
    template <class V>
    void Fields(V& v);

    // Reads a reference to a game id of any kind; null when the field is
    // missing or null and not required.
    static std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId> ReadAnyGameId(
        Platform::FieldReader& reader, std::string_view key, bool required);

    // Fails on the first null entry of a list that was read from key.
    template <class Reader, class List>
    static void RequireEntries(Reader& reader, std::string_view key, const List& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) reader.Fail(reader.FieldPath(key) + "[" + std::to_string(i) + "]", "is required");
    }

protected:
    ConfigBase() = default;
    // Configs made in code (tests and tools).
    explicit ConfigBase(std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId> id) : _id(std::move(id)) {}

private:
    std::shared_ptr<const ::Brackwell::Utils::Persistence::ScriptableId> _id;
};

} // namespace Brackwell::Dockmere::Configs
