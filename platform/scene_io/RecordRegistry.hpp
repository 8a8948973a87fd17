// Polymorphic records: the concrete types of a base that a content file may
// name with "$type". Each concrete type registers once, in the file that
// defines it, with its type name:
//     DOCKMERE_REGISTER(Record<IConfig>, CashConfig, "CashConfig");
// It is default constructible and declares its fields with
// `template <class V> void Fields(V&)` (FieldReader.hpp). The records are
// shared read-only data, so they hold no object references.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Registration.hpp"
#include "platform/core/RegistrationLedger.hpp"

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

    // Throws InvalidOperation, naming both registrations, when the name is taken.
    template <class T>
    void Register(std::string name, RegistrationSite site = {}) {
        static_assert(std::is_base_of_v<Base, T>);
        if (name.empty()) throw ArgumentNull("A record type needs a name");
        _sites.Claim(name, site);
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
    RegistrationLedger _sites{"Record type"};
};

namespace Registries {
template <class Base>
struct Record;
} // namespace Registries

template <class Base, class T>
struct Registrar<Registries::Record<Base>, T> {
    static void Add(RegistrationSite site, const char* name) {
        RecordRegistry<Base>::Builtin().template Register<T>(name, site);
    }
};

} // namespace Brackwell::Platform
