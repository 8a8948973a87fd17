/*
 * Pins down the ad event records as values: the text they print, what their copying With methods
 * change, and the analytics parameters built from them. No event is raised here; the fake service
 * serves only as the sender that the records are constructed with. The thread through the tests is
 * the difference between an absent field and one that holds an ordinary value such as 0 or false,
 * which must survive both copying and conversion to a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/foundation/ads/AdsTestSupport.hpp"
#include "foundation/ads/AdsMessages.hpp"

using namespace Brackwell::Utils::Ads;
using Brackwell::Utils::Analytics::AnalyticsMessage;
using Testing::FakeRewardedVideoService;

namespace {

// Actual is a finished string, so the records, which have different types, can share one table.
// The temporary record is gone once its row is built.
struct TextCase {
    const char* Name;
    std::string Actual;
    const char* Expected;
};

} // namespace

// Missing values do not print alike. The revealed, clicked and dismissed records show N/A for a
// missing network name, while the reveal-failed record leaves the space after the label blank. A
// missing message, error code, attempt or click state is blank as well. The comparison is on the
// full text, so labels, order and spacing all count.
TEST(RewardedVideoRecords, TextForms) {
    FakeRewardedVideoService service;
    IRewardedVideoService* s = &service;
    const std::vector<TextCase> cases = {
        {"start requested", RewardedVideoStartRequestedEventArgs(s, "offline_profit", RewardedVideoStartResult::Success).ToString(),
         "Result: Success, Placement: offline_profit"},
        {"start refused", RewardedVideoStartRequestedEventArgs(s, "p", RewardedVideoStartResult::FullScreenAdsIsAlreadyShowing).ToString(),
         "Result: FullScreenAdsIsAlreadyShowing, Placement: p"},
        {"revealed without network", RewardedVideoHasRevealedEventArgs(s, "p").ToString(), "_networkName: N/A, Placement: p"},
        {"revealed with network", RewardedVideoHasRevealedEventArgs(s, "p", "Net").ToString(), "_networkName: Net, Placement: p"},
        {"clicked without network", RewardedVideoClickedEventArgs(s, "p").ToString(), "_networkName: N/A, Placement: p"},
        {"reveal failed, empty", RewardedVideoRevealFailedEventArgs(s, "p").ToString(),
         "_networkName: , _message: , _errorCode: , Placement: p"},
        {"reveal failed, full", RewardedVideoRevealFailedEventArgs(s, "p", "Net", "no fill", 204).ToString(),
         "_networkName: Net, _message: no fill, _errorCode: 204, Placement: p"},
        {"dismissed, short", RewardedVideoDismissedEventArgs(s, "p", RewardedVideoShowResult::Watched).ToString(),
         "ShowResult: Watched, _networkName: N/A, Placement: p, IsClicked: "},
        {"dismissed, clicked",
         RewardedVideoDismissedEventArgs(s, "p", RewardedVideoShowResult::Canceled).WithClickStatus(true).WithNetworkName("Net").ToString(),
         "ShowResult: Canceled, _networkName: Net, Placement: p, IsClicked: True"},
        {"load failed, empty", RewardedVideoLoadFailedEventArgs(s).ToString(), "_message: , _errorCode: , _attempt: "},
        {"load failed, full", RewardedVideoLoadFailedEventArgs(s, "timeout", -1, 3).ToString(),
         "_message: timeout, _errorCode: -1, _attempt: 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}

// The With methods return a new record, so calls can be chained and the source stays usable. Here
// the chain replaces the message, clears the error code and must carry the network name, placement
// and service over.
TEST(RewardedVideoRecords, CopyOperationsReplaceOneFieldAndKeepTheRest) {
    FakeRewardedVideoService service;
    const RewardedVideoRevealFailedEventArgs original(&service, "p", "Net", "no fill", 204);
    // Passing nullopt removes the code, which is how a copy can drop a field as well as replace
    // it.
    const auto changed = original.WithMessage("timeout").WithErrorCode(std::nullopt);
    std::string text;
    int code = 0;
    EXPECT_TRUE(changed.TryGetNetworkName(text));
    EXPECT_EQ(text, "Net");
    EXPECT_TRUE(changed.TryGetMessage(text));
    EXPECT_EQ(text, "timeout");
    EXPECT_FALSE(changed.TryGetErrorCode(code));
    EXPECT_EQ(changed.Placement(), "p");
    EXPECT_EQ(changed.Service(), &service);
    // Reads the code from the source record after the chain has cleared it in the copy; 204 must
    // still be there.
    EXPECT_TRUE(original.TryGetErrorCode(code)) << "the original record must be left as it was";
    EXPECT_EQ(code, 204);

    const auto dismissed = RewardedVideoDismissedEventArgs(&service, "p", RewardedVideoShowResult::Watched).WithClickStatus(false);
    // A click state of false is a known answer, distinct from an empty optional, which means the
    // state was not given.
    EXPECT_EQ(dismissed.IsClicked(), std::optional<bool>(false));
    EXPECT_EQ(dismissed.ShowResult(), RewardedVideoShowResult::Watched);
    EXPECT_FALSE(dismissed.WithNetworkName("").TryGetNetworkName(text)) << "an empty name counts as none";

    const auto load = RewardedVideoLoadFailedEventArgs(&service).WithAttempt(0);
    // Starts at -1 so that the later check for 0 passes only if the getter really wrote the
    // attempt.
    int attempt = -1;
    EXPECT_TRUE(load.TryGetAttempt(attempt)) << "attempt 0 is present";
    EXPECT_EQ(attempt, 0);
}

// A field becomes a parameter when the record holds it, not when its value is truthy: error code
// 0, a false click state and an empty placement are all sent. Without a network name or click
// state those keys are left out, so a bare dismissal yields just the placement. The start result
// and the show result are not among the parameters.
TEST(AdsMessages, BuildsParametersFromWhatTheRecordOffers) {
    FakeRewardedVideoService service;
    IRewardedVideoService* s = &service;
    struct Case {
        const char* Name;
        AnalyticsMessage Actual;
        AnalyticsMessage Expected;
    };
    const std::vector<Case> cases = {
        {"start request with an empty placement",
         AdsMessages::CreateMessage(RewardedVideoStartRequestedEventArgs(s, "", RewardedVideoStartResult::NotReady)),
         {{"placement", ""}}},
        {"dismissal without click state or network",
         AdsMessages::CreateMessage(RewardedVideoDismissedEventArgs(s, "p", RewardedVideoShowResult::Watched)),
         {{"placement", "p"}}},
        {"dismissal with both",
         AdsMessages::CreateMessage(RewardedVideoDismissedEventArgs(s, "p", RewardedVideoShowResult::Canceled, false, "Net")),
         {{"placement", "p"}, {"ad_network", "Net"}, {"is_clicked", false}}},
        {"reveal failure with code 0",
         AdsMessages::CreateMessage(RewardedVideoRevealFailedEventArgs(s, "p", "Net", "no fill", 0)),
         {{"placement", "p"}, {"ad_network", "Net"}, {"message", "no fill"}, {"error_code", 0}}},
        {"reveal failure, bare", AdsMessages::CreateMessage(RewardedVideoRevealFailedEventArgs(s, "p")), {{"placement", "p"}}},
        {"load failure has no placement",
         AdsMessages::CreateMessage(RewardedVideoLoadFailedEventArgs(s, "timeout", 7, 2)),
         {{"message", "timeout"}, {"error_code", 7}, {"attempt", 2}}},
        {"click", AdsMessages::CreateMessage(RewardedVideoClickedEventArgs(s, "p", "Net")),
         {{"placement", "p"}, {"ad_network", "Net"}}},
    };
    for (const auto& c : cases) {
        // The keys are compared on their own first, so a missing or extra parameter is reported by
        // name before the comparison of the whole messages.
        EXPECT_EQ(c.Actual.Keys(), c.Expected.Keys()) << c.Name;
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    }
}
