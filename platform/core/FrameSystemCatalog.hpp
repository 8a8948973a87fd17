// The frame-system types an Engine creates, one per slot. Each type registers
// once, in the .cpp that defines it:
//     DOCKMERE_FRAME_SYSTEM(TweenRunner);
// Engines made without a catalog use the built-in one those lines fill; a
// test may hand an Engine its own catalog.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/FrameSystem.hpp"

namespace Brackwell::Platform {

class Engine;

class FrameSystemCatalog {
public:
    using Factory = std::function<std::shared_ptr<FrameSystem>(Engine&)>;
    struct Entry {
        std::string Name;
        Factory Create;
    };

    // The catalog DOCKMERE_FRAME_SYSTEM fills at start-up.
    static FrameSystemCatalog& Builtin();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<FrameSystem, T>);
        Add(T::Slot, std::move(name), [](Engine& engine) -> std::shared_ptr<FrameSystem> {
            return std::make_shared<T>(engine);
        });
    }
    // Throws InvalidOperation when the slot is taken, ArgumentNull without a factory.
    void Add(FrameSystemSlot slot, std::string name, Factory create);

    // Null when no type has the slot.
    const Entry* Find(FrameSystemSlot slot) const;

private:
    std::array<Entry, static_cast<std::size_t>(FrameSystemSlot::Count)> _entries;
};

template <class T>
struct FrameSystemRegistration {
    explicit FrameSystemRegistration(const char* name) { FrameSystemCatalog::Builtin().Register<T>(name); }
};

} // namespace Brackwell::Platform

// At namespace scope in the .cpp that defines Type.
#define DOCKMERE_FRAME_SYSTEM(Type) \
    static const ::Brackwell::Platform::FrameSystemRegistration<Type> dockmereFrameSystem_##Type(#Type)
