// The offline-profit popup flow over a popup template: the offer shown and
// claimed each way, a cancelled video leaving the popup open, each step
// reported, and a flow that fails after showing closing its popup.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/UnobservedErrors.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progression/offline_profit/OfflineProfitScreenPresenter.hpp"
#include "tests/foundation/app/FakeAppState.hpp"
#include "tests/progression/rewards/RewardsTestDoubles.hpp"
#include "tests/shell/upgrades/UpgradesTestDoubles.hpp"

namespace Brackwell::Dockmere::OfflineProfit {
namespace {

using namespace Brackwell::Platform;
using namespace std::chrono_literals;
using ShowResult = Utils::Ads::RewardedVideoShowResult;
using Upgrades::Testing::ManualRewardedVideoService;
using Upgrades::Testing::RecordingAnalytics;
using Message = Utils::Analytics::AnalyticsMessage;

// Prepares a popup template, an absence of two hours and a presenter that has not been run. Each
// test changes what it needs, runs the presenter and then plays the user by clicking buttons in
// the popup that appears.
class OfflineProfitPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // The template is only the model for the popup. The one on screen appears as a child of
        // the Hud object, which is why the helpers search there and not in this object.
        GameObject& popup = engine.CreateTemplate("Popup");
        auto& screen = popup.AddComponent<OfflineProfitScreen>();
        auto& amount = engine.CreateObject("Amount", &popup).AddComponent<Text>();
        // The child names "Simple" and "Video" are what Find looks up, so they must match the
        // names used in the tests.
        auto& simple = engine.CreateObject("Simple", &popup).AddComponent<Button>();
        GameObject& videoObject = engine.CreateObject("Video", &popup);
        auto& videoButton = videoObject.AddComponent<Button>();
        // Sits on the same object as the plain button it wraps, so clicking the button found under
        // "Video" also goes through the rewarded-video part.
        auto& rewardedVideo = videoObject.AddComponent<Ui::RewardedVideoButton>();
        SetField(rewardedVideo, "Button", Handle<Button>(&videoButton));
        rewardedVideo.SetRoots(Handle<GameObject>(&engine.CreateObject("Loading", &videoObject)),
                               Handle<GameObject>(&engine.CreateObject("Ready", &videoObject)));
        // Fields are assigned by name on the template, before the presenter gets it, so that a
        // popup made from it has its label and buttons connected.
        SetField(screen, "AmountLabel", Handle<Text>(&amount));
        SetField(screen, "AmountLabelFormat", std::string("+{0:ACR}"));
        SetField(screen, "SimpleClaimButton", Handle<Button>(&simple));
        SetField(screen, "RewardedVideoClaimButton", Handle<Ui::RewardedVideoButton>(&rewardedVideo));
        screenTemplate = TemplateRef("Popup", popup);
        parent = &engine.CreateObject("Hud");

        // The pause time is stored first and the clock moved on afterwards, which makes the
        // absence two hours. In the other order the stored time would equal the present and there
        // would be no absence to pay for.
        rig.Prefs->SetLong(OfflineProfitRewardService::AppPauseTimestampPrefsKey,
                           Utils::App::ToUnixSeconds(rig.Wall->UtcNow()));
        rig.Wall->Advance(2h);
        // With these values the tests expect an offer of 210. Changing the common reward, the
        // config or the two hours means checking the expected amounts again.
        rewardService = std::make_shared<OfflineProfitRewardService>(
            rig.App, rig.App, rig.Prefs, std::make_shared<Rewards::Testing::FixedCommonReward>(137),
            std::make_shared<OfflineProfitConfig>(30.0f, 1.5f, 1), rig.Wall);
        presenter = std::make_unique<OfflineProfitScreenPresenter>(screenTemplate, Handle<GameObject>(parent), rewardService,
                                                                   wallet, videos, analytics, OfflineProfitScreenParams{},
                                                                   std::make_shared<Rewards::Testing::NoPlayer>());
    }

    // Returns the first popup that is not already due to be destroyed, or null. A destroyed object
    // can stay in the child list for a while, so counting children would report a closed popup as
    // open.
    GameObject* Popup() const {
        for (GameObject* child : parent->Children()) {
            if (!child->IsDestroyRequested()) return child;
        }
        return nullptr;
    }
    // Needs an open popup, because the result of Popup is used without a check. A child name that
    // does not exist throws, which fails the test with the name in the message.
    Button& Find(const char* name) const {
        GameObject* child = Popup()->FindChild(name);
        if (!child) throw std::runtime_error(std::string("no ") + name);
        return *child->GetComponent<Button>();
    }
    // Keeps the order of recording, so a test can compare the whole sequence of steps and not just
    // their presence.
    std::vector<std::string> EventKeys() const {
        std::vector<std::string> keys;
        for (const auto& e : analytics->Events) keys.push_back(e.Key);
        return keys;
    }
    void Frame() { engine.Step(1.0 / 30); }

    Engine engine;
    TemplateRef screenTemplate;
    GameObject* parent = nullptr;
    AppTestRig rig;
    std::shared_ptr<OfflineProfitRewardService> rewardService;
    // The wallet, videos and analytics are shared with the presenter, so a test can change them
    // after SetUp and see what the flow did to them.
    std::shared_ptr<Rewards::Testing::OneCurrencyWallet> wallet = std::make_shared<Rewards::Testing::OneCurrencyWallet>();
    std::shared_ptr<ManualRewardedVideoService> videos = std::make_shared<ManualRewardedVideoService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Declared after the engine and so destroyed before it, while the objects it refers to still
    // exist.
    std::unique_ptr<OfflineProfitScreenPresenter> presenter;
    // The money effect needs the player, which these tests do not have.
    ScopedUnobservedHandler effectErrors{[](const std::exception_ptr&) {}};
};

TEST_F(OfflineProfitPopupTest, TheSimpleButtonPaysTheOfferAndThePopupHidesAndGoes) {
    presenter->Run();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetComponent<OfflineProfitScreen>() != nullptr, true);
    Find("Simple").Click();
    Frame();
    EXPECT_EQ(wallet->Money->Value(), 210);
    EXPECT_EQ(Popup(), nullptr) << "hidden without an animator at once, then destroyed";
    // The full list fixes the order: shown, clicked, paid, hidden. It also gives the positions
    // used below, with 1 for the click, 2 for the income and 3 for the hiding.
    EXPECT_EQ(EventKeys(), (std::vector<std::string>{"OfflineProfitPopupShow", "OfflineProfitPopupButtonClick",
                                                     "OfflineProfitIncome", "OfflineProfitPopupHide"}));
    EXPECT_EQ(analytics->Events[1].Message, (Message{{"Placement", std::string("Simple")}}));
    EXPECT_EQ(analytics->Events[2].Message, (Message{{"Placement", std::string("Simple")}, {"Amount", 210}}));
    EXPECT_EQ(analytics->Events[3].Message, (Message{{"Placement", std::string("Simple")}}));
}

TEST_F(OfflineProfitPopupTest, AWatchedVideoPaysTwiceTheOffer) {
    presenter->Run();
    Find("Video").Click();
    ASSERT_EQ(videos->Placements, (std::vector<std::string>{"offline_profit"}));
    // The click alone pays nothing; the flow waits for the video's result. Once watched, it pays 2
    // x 210 = 420.
    EXPECT_EQ(wallet->Money->Value(), 0) << "nothing is paid while the video shows";
    videos->Finish(ShowResult::Watched);
    Frame();
    EXPECT_EQ(wallet->Money->Value(), 420);
    EXPECT_EQ(Popup(), nullptr);
    // Position 2 is the income event, after the show and the click. It reports the doubled amount
    // that was paid, not the plain offer.
    EXPECT_EQ(analytics->Events[2].Message, (Message{{"Placement", std::string("RewardedVideo")}, {"Amount", 420}}));
}

TEST_F(OfflineProfitPopupTest, ACancelledVideoKeepsThePopupAndTheSimpleButtonStillPays) {
    presenter->Run();
    Find("Video").Click();
    // A cancelled video sends the flow back to waiting for a button, so the second click below is
    // handled by the same popup and pays the plain 210.
    videos->Finish(ShowResult::Canceled);
    Frame();
    ASSERT_NE(Popup(), nullptr) << "not watched: the popup stays";
    EXPECT_EQ(wallet->Money->Value(), 0);
    Find("Simple").Click();
    Frame();
    EXPECT_EQ(wallet->Money->Value(), 210);
    // The last event is the hiding of the popup. It must name the button that ended the flow and
    // not the video tried before it.
    EXPECT_EQ(analytics->Events.back().Message, (Message{{"Placement", std::string("Simple")}}));
}

TEST_F(OfflineProfitPopupTest, NoOfferShowsNoPopupAndReportsNothing) {
    // The reward service was built while the pause time was still stored, so this also shows that
    // the value is read later than construction.
    rig.Prefs->DeleteKey(OfflineProfitRewardService::AppPauseTimestampPrefsKey);
    presenter->Run();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(analytics->Events.empty());
}

TEST_F(OfflineProfitPopupTest, AFlowThatFailsAfterShowingClosesThePopupAndLogsTheError) {
    // Makes the payment fail after the popup is already showing, which is the point where a popup
    // could be left behind.
    wallet->HasMoney = false;
    std::vector<std::string> errors;
    // Replaces the fixture's handler, which discards errors, for the length of this test. The
    // error arrives as an exception pointer, so it is rethrown to get at its text. The list is
    // declared first because the handler refers to it.
    ScopedUnobservedHandler handler([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    });
    presenter->Run();
    ASSERT_NE(Popup(), nullptr);
    Find("Simple").Click();
    Frame();
    EXPECT_EQ(Popup(), nullptr) << "a popup whose flow failed must not stay on screen";
    // Exactly one error: the failure must be reported, and reported once. The text check then ties
    // it to the missing money and not to some other fault in the flow.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Not found"), std::string::npos) << errors[0];
}

TEST_F(OfflineProfitPopupTest, DisposingEndsAWaitingFlowWithoutPaying) {
    presenter->Run();
    presenter->Dispose();
    // Disposing stops the flow but leaves the popup where it is, so there is still a button to
    // click. With nothing waiting for that click, the wallet must stay at 0.
    ASSERT_NE(Popup(), nullptr);
    Find("Simple").Click();
    Frame();
    EXPECT_EQ(wallet->Money->Value(), 0);
}

} // namespace
} // namespace Brackwell::Dockmere::OfflineProfit
