/*
 * Adds up a span by index without allocating; an empty span gives 0.
 */
#include "foundation/extensions/ListExtension.hpp"

#include <climits>
#include <cstdint>

namespace Brackwell::Utils::Extensions {

int SumNonAlloc(std::span<const int> list) {
    // The bounds apply to the final total only, so INT_MAX, 5, -10 gives INT_MAX - 5 although the
    // running total passes the int range.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) sum += list[i];
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

float SumNonAlloc(std::span<const float> list) {
    float sum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) sum += list[i];
    return sum;
}

double SumNonAlloc(std::span<const double> list) {
    double sum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) sum += list[i];
    return sum;
}

} // namespace Brackwell::Utils::Extensions
