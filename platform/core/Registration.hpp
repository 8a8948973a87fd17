// The one form every registry of named types is filled with, at namespace
// scope in the .cpp that defines the type:
//     DOCKMERE_REGISTER(Component, Spinner, "Spinner");
//     DOCKMERE_REGISTER(Component, Animator, "Animator", ReadAnimator);   // reader kept outside the type
//     DOCKMERE_REGISTER(Record<IConfig>, CashConfig, "CashConfig");
//     DOCKMERE_REGISTER(IdKind, SoundIdAsset, SoundIdAsset::KindName);
//     DOCKMERE_REGISTER(PersistenceKind, Counter, "Brackwell.Test.Counter", PersistentMember("Value", &Counter::Value));
//     DOCKMERE_REGISTER(UiWidget, Image, "Image", ReadImage);
// The first argument names the registry: a tag in Platform::Registries that
// the registry's own header declares together with its Registrar. The second
// is the type; the rest is what that registry takes, the name first.
//
// The registration runs at start-up, before main. A registry refuses a name it
// already holds, and the program then stops at once with one line naming the
// name and both registrations' source sites: a content file or save naming
// that type could otherwise get either one.
#pragma once

#include <exception>
#include <utility>

#include "platform/core/RegistrationSite.hpp"

namespace Brackwell::Platform {

// The tags of the registries. Each registry's header adds its own.
namespace Registries {}

// Specialised by each registry for its tag:
//     template <class T> struct Registrar<Registries::X, T> { static void Add(RegistrationSite, Args...); };
template <class Kind, class T>
struct Registrar;

// Writes the failure to the error stream and ends the process with status 1.
[[noreturn]] void FailRegistration(RegistrationSite site, const char* message) noexcept;

template <class Kind, class T>
class Registration {
public:
    template <class... Args>
    explicit Registration(RegistrationSite site, Args&&... args) noexcept {
        try {
            Registrar<Kind, T>::Add(site, std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            FailRegistration(site, e.what());
        }
    }
};

} // namespace Brackwell::Platform

#define DOCKMERE_REGISTER_CONCAT2(a, b) a##b
#define DOCKMERE_REGISTER_CONCAT(a, b) DOCKMERE_REGISTER_CONCAT2(a, b)
#define DOCKMERE_REGISTER(Kind, Type, ...)                                                                   \
    static const ::Brackwell::Platform::Registration<::Brackwell::Platform::Registries::Kind, Type>          \
        DOCKMERE_REGISTER_CONCAT(dockmereRegistration_, __COUNTER__)(                                          \
            ::Brackwell::Platform::RegistrationSite{__FILE__, __LINE__}, __VA_ARGS__)
