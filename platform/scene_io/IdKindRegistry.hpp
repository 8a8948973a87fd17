// The id kinds content may declare, each with the factory that makes its
// assets. Layers above register their kinds (product, character, unlocker
// ids, ...) in the file that defines them:
//     DOCKMERE_REGISTER(IdKind, SoundIdAsset, SoundIdAsset::KindName);
// (an IdAsset subclass constructible from name, kind and guid), or by calling
// Register on Builtin(); a kind registered without a factory makes a plain
// IdAsset. An id file of an unregistered kind is an error.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Registration.hpp"
#include "platform/core/RegistrationLedger.hpp"
#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Platform {

class IdKindRegistry {
public:
    using Factory = std::function<std::shared_ptr<IdAsset>(std::string name, Guid guid)>;

    // The registry self-registering kinds fill at start-up.
    static IdKindRegistry& Builtin();

    // Throws InvalidOperation, naming both registrations, when the kind is already registered.
    void Register(std::string kind, Factory factory = {}, RegistrationSite site = {});
    template <class T>
    void Register(std::string kind, RegistrationSite site = {}) {
        Register(
            kind, [kind](std::string name, Guid guid) { return std::make_shared<T>(std::move(name), kind, guid); },
            site);
    }

    bool Contains(std::string_view kind) const;
    // Null when the kind is not registered.
    std::shared_ptr<IdAsset> Create(std::string_view kind, std::string name, Guid guid) const;
    std::vector<std::string> Kinds() const;

private:
    std::map<std::string, Factory, std::less<>> _kinds;
    RegistrationLedger _sites{"Id kind"};
};

namespace Registries {
struct IdKind;
} // namespace Registries

template <class T>
struct Registrar<Registries::IdKind, T> {
    static void Add(RegistrationSite site, std::string kind) { IdKindRegistry::Builtin().Register<T>(std::move(kind), site); }
};

} // namespace Brackwell::Platform
