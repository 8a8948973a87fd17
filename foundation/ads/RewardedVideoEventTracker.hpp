// What every rewarded-video tracker does: on each record of one service event
// that passes its condition, report the analytics event with the record's
// parameters, then send the buffer at once.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/ads/AdsMessages.hpp"
#include "foundation/ads/IAdsStateTracker.hpp"
#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/core/Disposable.hpp"

namespace Brackwell::Utils::Ads {

// TRecord ties the parts together: it is the payload of the selected event, the argument of the
// condition and the type AdsMessages inspects.
template <class TRecord>
class RewardedVideoEventTracker : public IAdsStateTracker {
public:
    // Subscribing waits for Run because SelectEvent is virtual, and the derived override cannot be
    // reached from this base's constructor.
    void Run() override {
        // The handler captures this, so the tracker must stay alive and in place while subscribed.
        _subscription = SelectEvent(*_rewardedVideoService).Subscribe([this](const TRecord& record) { OnEvent(record); });
    }
    void Dispose() override { _subscription.Dispose(); }

protected:
    RewardedVideoEventTracker(std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                              std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                              std::string_view analyticsEvent)
        : _rewardedVideoService(std::move(rewardedVideoService)),
          _analyticsService(std::move(analyticsService)),
          _analyticsEvent(analyticsEvent) {
    }

    virtual Platform::Event<const TRecord&>& SelectEvent(IRewardedVideoService& service) const = 0;
    virtual bool ShouldReport(const TRecord&) const { return true; }

private:
    // The condition comes first, so a rejected record neither builds a message nor triggers a
    // send.
    void OnEvent(const TRecord& record) {
        if (!ShouldReport(record)) return;
        const auto message = AdsMessages::CreateMessage(record);
        // The message is a local passed by address, so the pointer is good only until OnEvent
        // returns.
        _analyticsService->ReportEvent(_analyticsEvent, &message);
        _analyticsService->SendEventsBuffer();
    }

    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<Analytics::IAnalyticsService> _analyticsService;
    // A view, not a copy: the name passed to the constructor must outlive the tracker.
    std::string_view _analyticsEvent;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Utils::Ads
