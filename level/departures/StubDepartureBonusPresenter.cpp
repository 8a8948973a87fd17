/*
 * Finishes a claim without awaiting anything and ignores its arguments, so callers await it as
 * usual.
 */
#include "level/departures/StubDepartureBonusPresenter.hpp"

namespace Brackwell::Dockmere::Level::Departures {

Platform::Task<> StubDepartureBonusPresenter::ClaimBonusIfPossibleAsync(int, int, Utils::Analytics::AnalyticsMessage) {
    co_return;
}

} // namespace Brackwell::Dockmere::Level::Departures
