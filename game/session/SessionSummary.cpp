/*
 * Keeps three running counts fed from two sides: Report adds flights and unlocks as events pass
 * through to the next sink, and the subscription made in Listen adds seated passengers. Count and
 * Lines only read those totals. They start at zero with the object, and nothing here resets them.
 */
#include "game/session/SessionSummary.hpp"

#include "level/quests/PlaneBoardCustomerQuestTargetData.hpp"
#include "level/quests/QuestTargetCompleted.hpp"

namespace Brackwell::Dockmere::Game {

namespace {
// The level's analytics events the summary counts.
constexpr std::string_view DepartureCompleteEvent = "DepartureComplete";
constexpr std::string_view UnlockEvent = "Unlock";
} // namespace

const std::vector<std::string_view>& SessionSummary::Names() {
    static const std::vector<std::string_view> names{PassengersServed, FlightsCompleted, UnlocksOpened};
    return names;
}

SessionSummary::SessionSummary(std::shared_ptr<Platform::IAnalyticsSdk> next) : _next(std::move(next)) {}

// The handler captures this, so the subscription has to end before the object it writes to is
// gone.
SessionSummary::~SessionSummary() { StopListening(); }

void SessionSummary::Listen(Platform::MessageBroker& messages) {
    _boarding = messages.Receive<::Brackwell::Quests::QuestTargetCompleted>().Subscribe(
        [this](const ::Brackwell::Quests::QuestTargetCompleted& message) {
            // A departure area reports each rise of its taken seats as one
            // message carrying the rise.
            if (message.Amount > 0 && dynamic_cast<const Quests::PlaneBoardCustomerQuestTargetData*>(message.Target.get())) {
                // Adds the rise, not one per message: messages with amounts 2 and 3 bring the
                // count to 5.
                _counts.PassengersServed += message.Amount;
            }
        });
}

void SessionSummary::StopListening() { _boarding.Dispose(); }

void SessionSummary::Report(std::string_view name, const Platform::AnalyticsDictionary& params) {
    // Counted before the hand-on, so the totals move even when no next sink is set.
    if (name == DepartureCompleteEvent) ++_counts.FlightsCompleted;
    if (name == UnlockEvent) ++_counts.UnlocksOpened;
    if (_next) _next->Report(name, params);
}

void SessionSummary::Flush() {
    if (_next) _next->Flush();
}

// Names match exactly, case included; nullopt lets a caller tell an unknown name from a count of
// zero.
std::optional<long long> SessionSummary::Count(std::string_view name) const {
    if (name == PassengersServed) return _counts.PassengersServed;
    if (name == FlightsCompleted) return _counts.FlightsCompleted;
    if (name == UnlocksOpened) return _counts.UnlocksOpened;
    return std::nullopt;
}

std::vector<std::string> SessionSummary::Lines() const {
    return {"passengers served: " + std::to_string(_counts.PassengersServed),
            "flights completed: " + std::to_string(_counts.FlightsCompleted),
            "unlocks opened: " + std::to_string(_counts.UnlocksOpened)};
}

} // namespace Brackwell::Dockmere::Game
