// Polymorphic records: the concrete types of a base that a content file may
// name with "$type". Each concrete type registers once, in the file that
// defines it (DOCKMERE_RECORD), with its type name; it is default
// constructible and declares its fields with `template <class V> void Fields(V&)`
// (FieldReader.hpp). The records are shared read-only data, so they hold no
// object references.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

class FieldReader;
template <class T>
void ReadFieldsOf(T& target, FieldReader& reader);

template <class Base>
class RecordRegistry {
public:
    struct Entry {
        std::function<std::shared_ptr<Base>()> Create;
        std::function<void(Base&, FieldReader&)> Read;
    };

    static RecordRegistry& Builtin() {
        static RecordRegistry registry;
        return registry;
    }

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T>);
        if (name.empty()) throw ArgumentNull("A record type needs a name");
        if (_types.contains(name)) throw InvalidOperation("Record type '" + name + "' is already registered");
        _types.emplace(std::move(name), Entry{[] { return std::static_pointer_cast<Base>(std::make_shared<T>()); },
                                              [](Base& record, FieldReader& reader) {
                                                  ReadFieldsOf(static_cast<T&>(record), reader);
                                              }});
    }

    // Null when no type has the name.
    const Entry* Find(std::string_view name) const {
        auto it = _types.find(name);
        return it == _types.end() ? nullptr : &it->second;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [name, entry] : _types) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, Entry, std::less<>> _types;
};

template <class Base, class T>
struct RecordRegistration {
    explicit RecordRegistration(const char* name) { RecordRegistry<Base>::Builtin().template Register<T>(name); }
};

} // namespace Brackwell::Platform

#define DOCKMERE_RECORD_CONCAT2(a, b) a##b
#define DOCKMERE_RECORD_CONCAT(a, b) DOCKMERE_RECORD_CONCAT2(a, b)
// At namespace scope in the .cpp that defines Type: `DOCKMERE_RECORD(IConfig, CashConfig, "CashConfig");`
#define DOCKMERE_RECORD(Base, Type, Name)                                                            \
    static const ::Brackwell::Platform::RecordRegistration<Base, Type> DOCKMERE_RECORD_CONCAT(          \
        dockmereRecord_, __LINE__)(Name)
