/*
 * Draws from a shared generator, so each call advances its state.
 */
#include "shell/utils/RangeFloat.hpp"

#include "platform/text/Random.hpp"

namespace Brackwell::Utils {

float RangeFloat::GetRandom() const { return Platform::Random::Shared().Range(Min(), Max()); }

} // namespace Brackwell::Utils
