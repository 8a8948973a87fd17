// What one run of the game has achieved: passengers seated on a plane,
// flights that came back and unlock spots opened. The counts come from what
// the level reports already: the session puts the summary in front of the
// analytics sink, so it sees "DepartureComplete" and "Unlock" on their way
// out, and it listens on the message broker for the boarding progress a
// departure area publishes whenever its taken seats rise. The headless runs
// print the counts; play scripts and tests wait for them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/services/IAnalyticsSdk.hpp"

namespace Brackwell::Dockmere::Game {

struct SessionCounts {
    long long PassengersServed = 0;
    long long FlightsCompleted = 0;
    long long UnlocksOpened = 0;
};

class SessionSummary : public Platform::IAnalyticsSdk {
public:
    // The names play scripts use, in print order.
    static constexpr std::string_view PassengersServed = "PassengersServed";
    static constexpr std::string_view FlightsCompleted = "FlightsCompleted";
    static constexpr std::string_view UnlocksOpened = "UnlocksOpened";
    static const std::vector<std::string_view>& Names();

    // Every event is handed on to next (once one is set).
    explicit SessionSummary(std::shared_ptr<Platform::IAnalyticsSdk> next = nullptr);
    ~SessionSummary() override;
    SessionSummary(const SessionSummary&) = delete;
    SessionSummary& operator=(const SessionSummary&) = delete;

    bool HasNext() const { return _next != nullptr; }
    void SetNext(std::shared_ptr<Platform::IAnalyticsSdk> next) { _next = std::move(next); }

    // Counts the boarding progress published on messages until StopListening
    // (or the summary goes); the broker must outlive the subscription.
    void Listen(Platform::MessageBroker& messages);
    void StopListening();

    void Report(std::string_view name, const Platform::AnalyticsDictionary& params) override;
    void Flush() override;

    const SessionCounts& Counts() const { return _counts; }
    // The count of that name (Names()); nullopt for any other name.
    std::optional<long long> Count(std::string_view name) const;
    // "passengers served: 3" and so on, one line each, in Names() order.
    std::vector<std::string> Lines() const;

private:
    std::shared_ptr<Platform::IAnalyticsSdk> _next;
    Platform::Disposable _boarding;
    SessionCounts _counts;
};

} // namespace Brackwell::Dockmere::Game
