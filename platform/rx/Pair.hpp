// A value with the one before it, as Pairwise emits them.
#pragma once

namespace Brackwell::Platform {

template <class T>
struct Pair {
    T Previous;
    T Current;
    bool operator==(const Pair&) const = default;
};

} // namespace Brackwell::Platform
