// Sums over lists by index, and an in-place shuffle.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/text/SystemRandom.hpp"

namespace Brackwell::Utils::Extensions {

// A sum beyond the int range is held at its bound rather than wrapping to a
// value of the wrong sign.
int SumNonAlloc(std::span<const int> list);
float SumNonAlloc(std::span<const float> list);
double SumNonAlloc(std::span<const double> list);

inline int SumNonAlloc(const std::vector<int>& list) { return SumNonAlloc(std::span<const int>(list)); }
inline float SumNonAlloc(const std::vector<float>& list) { return SumNonAlloc(std::span<const float>(list)); }
inline double SumNonAlloc(const std::vector<double>& list) { return SumNonAlloc(std::span<const double>(list)); }

// Fisher-Yates from the end: for i from the count down to 2, swap item i - 1
// with a random item in 0..i - 1.
template <class T>
void Shuffle(std::vector<T>& list, Platform::SystemRandom& random) {
    for (int i = static_cast<int>(list.size()); i > 1; --i) {
        const int j = random.Next(i);
        using std::swap;
        swap(list[static_cast<std::size_t>(i - 1)], list[static_cast<std::size_t>(j)]);
    }
}

} // namespace Brackwell::Utils::Extensions
