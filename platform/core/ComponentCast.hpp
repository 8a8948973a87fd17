// Type tests on components without a full dynamic_cast each time. Every
// component type gets a dense number the first time one of its components is
// tested; per target type, the answer for each such number (no, or yes at
// this offset from the Component part) is worked out once with a dynamic_cast
// and kept. Object walks (GetComponent, GetComponentsInChildren) test every
// component they pass, and most tests fail, so a failed test has to be cheap.
//
// The answers are kept per thread, so a job on the thread pool never races
// the main thread over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.hpp"

namespace Brackwell::Platform {

namespace Detail {

struct ComponentCastAnswer {
    enum class State : std::uint8_t { Unknown, No, Yes };
    State Known = State::Unknown;
    std::ptrdiff_t Offset = 0;
};

} // namespace Detail

// The same answer as dynamic_cast<T*>(component), null for a null component.
template <class T>
T* ComponentCast(Component* component) {
    using Target = std::remove_cv_t<T>;
    if (!component) return nullptr;
    thread_local std::vector<Detail::ComponentCastAnswer> answers;
    const std::uint32_t index = component->DynamicTypeIndex();
    if (index >= answers.size()) answers.resize(static_cast<std::size_t>(index) + 1);
    Detail::ComponentCastAnswer& answer = answers[index];
    using State = Detail::ComponentCastAnswer::State;
    if (answer.Known == State::No) return nullptr;
    char* base = reinterpret_cast<char*>(component);
    if (answer.Known == State::Yes) return reinterpret_cast<Target*>(base + answer.Offset);
    Target* found = dynamic_cast<Target*>(component);
    // A component's layout is fixed by its dynamic type, so the offset holds
    // for every component of that type.
    answer.Known = found ? State::Yes : State::No;
    if (found) answer.Offset = reinterpret_cast<char*>(found) - base;
    return found;
}

template <class T>
T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace Brackwell::Platform
