// The id kinds content may declare, each with the factory that makes its
// assets. Layers above register their kinds (product, character, unlocker
// ids, ...) in the file that defines them, through DOCKMERE_ID_KIND or by
// calling Register on Builtin(); a kind registered without a factory makes a
// plain IdAsset. An id file of an unregistered kind is an error.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Platform {

class IdKindRegistry {
public:
    using Factory = std::function<std::shared_ptr<IdAsset>(std::string name, Guid guid)>;

    // The registry self-registering kinds fill at start-up.
    static IdKindRegistry& Builtin();

    // Throws InvalidOperation when the kind is already registered.
    void Register(std::string kind, Factory factory = {});
    template <class T>
    void Register(std::string kind) {
        Register(kind, [kind](std::string name, Guid guid) {
            return std::make_shared<T>(std::move(name), kind, guid);
        });
    }

    bool Contains(std::string_view kind) const;
    // Null when the kind is not registered.
    std::shared_ptr<IdAsset> Create(std::string_view kind, std::string name, Guid guid) const;
    std::vector<std::string> Kinds() const;

private:
    std::map<std::string, Factory, std::less<>> _kinds;
};

// Registers an IdAsset subclass T (constructible from name, kind, guid) under kind at start-up.
template <class T>
struct IdKindRegistration {
    explicit IdKindRegistration(const char* kind) { IdKindRegistry::Builtin().Register<T>(kind); }
};

} // namespace Brackwell::Platform

#define DOCKMERE_ID_KIND_CONCAT2(a, b) a##b
#define DOCKMERE_ID_KIND_CONCAT(a, b) DOCKMERE_ID_KIND_CONCAT2(a, b)
// At namespace scope in the .cpp that defines the kind's type.
#define DOCKMERE_ID_KIND(Type, KindName)                                                             \
    static const ::Brackwell::Platform::IdKindRegistration<Type> DOCKMERE_ID_KIND_CONCAT(               \
        dockmereIdKind_, __LINE__)(KindName)
