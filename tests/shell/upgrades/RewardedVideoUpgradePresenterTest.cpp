// An upgrade row driven through its widgets: price, availability, money and
// video purchases, the top level, cancellation and repeated presses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "shell/upgrades/MaxStateView.hpp"
#include "shell/upgrades/RewardedVideoUpgradeButton.hpp"
#include "shell/upgrades/RewardedVideoUpgradePresenter.hpp"
#include "shell/upgrades/UpgradesTrackingService.hpp"
#include "tests/shell/upgrades/UpgradesTestDoubles.hpp"

namespace Brackwell::Dockmere::Upgrades::Testing {
namespace {

using namespace Brackwell::Platform;
using ShowResult = Utils::Ads::RewardedVideoShowResult;
using Presenter = RewardedVideoUpgradePresenter<TestUpgradeKind>;

// Drives an upgrade presenter through real buttons, labels and look objects on an Engine, with
// doubles for levels, videos and analytics. SetUp builds the widgets once; Make then sets the
// wallet and the level and builds a presenter around them. An offer is a task that stays pending
// until a money click or a watched video completes it, or until disposing the presenter cancels
// it. Clicks act at once, so results are read straight after them, and frames are stepped only
// where the video button's loading look is tested.
constexpr auto Kind = TestUpgradeKind::StackCapacity;
// Indexed by the level being bought: from level 1 the price is Prices[2] = 25, and from level 2 it
// is Prices[3] = 60. Level 3 is the last index and so the top. Entry 0 is not charged in these
// tests, which start at level 0 or above.
const std::vector<int> Prices{0, 10, 25, 60};

class UpgradeRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());

        auto& row = engine.CreateObject("Row");
        button = &row.AddComponent<RewardedVideoUpgradeButton>();
        buy = &engine.CreateObject("Buy", &row).AddComponent<Button>();
        auto& videoObject = engine.CreateObject("Video", &row);
        video = &videoObject.AddComponent<Button>();
        available = &engine.CreateObject("Available", &row);
        notAvailable = &engine.CreateObject("NotAvailable", &row);
        // The two loading looks hang under the video button's own object, apart from the available
        // looks of the whole row.
        loading = &engine.CreateObject("Loading", &videoObject);
        notLoading = &engine.CreateObject("NotLoading", &videoObject);
        auto& videoButton = videoObject.AddComponent<Ui::RewardedVideoButton>();
        SetField(videoButton, "Button", Handle<Button>(video));
        videoButton.SetRoots(Handle<GameObject>(loading), Handle<GameObject>(notLoading));
        label = &engine.CreateObject("Price", &row).AddComponent<Text>();
        // A second label lets the price test prove that the whole list is written, not just its
        // first entry.
        secondLabel = &engine.CreateObject("PriceShadow", &row).AddComponent<Text>();
        SetField(*button, "Button", Handle<Button>(buy));
        SetField(*button, "RewardedVideoButton", Handle<Ui::RewardedVideoButton>(&videoButton));
        button->SetRoots(Handle<GameObject>(available), Handle<GameObject>(notAvailable));
        SetField(*button, "AmountLabels", std::vector<Handle<Text>>{Handle<Text>(label), Handle<Text>(secondLabel)});
        // A bare placeholder shows the price as a plain number, which is why the tests expect
        // texts such as "25".
        SetField(*button, "AmountLabelFormat", "{0}");

        auto& maxObject = engine.CreateObject("Max");
        maximized = &engine.CreateObject("Maximized", &maxObject);
        notMaximized = &engine.CreateObject("NotMaximized", &maxObject);
        maxView = &maxObject.AddComponent<MaxStateView>();
        SetField(*maxView, "MaximizedRoot", Handle<GameObject>(maximized));
        SetField(*maxView, "NotMaximizedRoot", Handle<GameObject>(notMaximized));
    }

    // Each call makes a fresh wallet, while the level storage, video service, analytics and
    // widgets are shared with earlier calls. Tests that call it more than once must reset recorded
    // events and counters themselves.
    std::unique_ptr<Presenter> Make(int money, int level, std::vector<int> prices = Prices) {
        currency = std::make_shared<Persistence::ProductPersistentComponent>();
        currency->SetValue(money);
        // Goes through Set rather than Upgrade, so preparing a level does not add to UpgradeCalls.
        levels->Set(Kind, level);
        return std::make_unique<Presenter>(Kind, Handle<RewardedVideoUpgradeButton>(button), Handle<MaxStateView>(maxView),
                                           levels, std::move(prices), currency, videos, "gameplay_upgrade_StackCapacity",
                                           tracking);
    }

    void Frame() { engine.Step(1.0 / 30); }

    Engine engine;
    RewardedVideoUpgradeButton* button = nullptr;
    Button* buy = nullptr;
    Button* video = nullptr;
    GameObject* available = nullptr;
    GameObject* notAvailable = nullptr;
    GameObject* loading = nullptr;
    GameObject* notLoading = nullptr;
    Text* label = nullptr;
    Text* secondLabel = nullptr;
    MaxStateView* maxView = nullptr;
    GameObject* maximized = nullptr;
    GameObject* notMaximized = nullptr;

    std::shared_ptr<FakeLevelStorage> levels = std::make_shared<FakeLevelStorage>();
    std::shared_ptr<Persistence::ProductPersistentComponent> currency;
    std::shared_ptr<ManualRewardedVideoService> videos = std::make_shared<ManualRewardedVideoService>();
    // Kept apart from the tracking service that reports into it, so tests can read the events
    // directly.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<UpgradesTrackingService<TestUpgradeKind>> tracking =
        std::make_shared<UpgradesTrackingService<TestUpgradeKind>>(analytics, "GameplayUpgrade");
};

TEST_F(UpgradeRowTest, AnOfferShowsTheNextLevelsPriceOnEveryLabel) {
    auto presenter = Make(0, 1);
    Task<> offer = presenter->PresentSingleUpgradeAsync();
    EXPECT_EQ(label->GetText(), "25");
    EXPECT_EQ(secondLabel->GetText(), "25");
    EXPECT_FALSE(maximized->ActiveSelf());
    EXPECT_TRUE(notMaximized->ActiveSelf());
    EXPECT_FALSE(offer.IsCompleted());
}

TEST_F(UpgradeRowTest, AvailabilityFollowsTheWalletAgainstThePrice) {
    struct Case {
        int Money;
        bool Available;
    };
    // The price from level 1 is 25, so 24 and 25 sit on either side of the limit: having exactly
    // the price is enough.
    for (const Case c : {Case{24, false}, Case{25, true}, Case{1000, true}, Case{0, false}}) {
        auto presenter = Make(c.Money, 1);
        Task<> offer = presenter->PresentSingleUpgradeAsync();
        EXPECT_EQ(available->ActiveSelf(), c.Available) << "money " << c.Money;
        EXPECT_EQ(notAvailable->ActiveSelf(), !c.Available) << "money " << c.Money;
    }

    auto presenter = Make(10, 1);
    Task<> offer = presenter->PresentSingleUpgradeAsync();
    // The same offer is still pending and no frame is stepped, so the look has to follow the
    // wallet's change by itself.
    currency->SetValue(25);
    EXPECT_TRUE(available->ActiveSelf()) << "money rising to the price shows the available look at once";
    currency->SetValue(24);
    EXPECT_FALSE(available->ActiveSelf()) << "money falling below the price shows the other look again";
    EXPECT_TRUE(notAvailable->ActiveSelf());
}

TEST_F(UpgradeRowTest, BuyingWithMoneyPaysRaisesAndReportsThePrice) {
    auto presenter = Make(25, 1);
    Task<> offer = presenter->PresentSingleUpgradeAsync();
    buy->Click();

    EXPECT_TRUE(offer.IsCompletedSuccessfully());
    EXPECT_EQ(currency->Value(), 0) << "money exactly at the price is spent down to 0";
    EXPECT_EQ(levels->Level(Kind), 2);
    ASSERT_EQ(analytics->Events.size(), 1u);
    EXPECT_EQ(analytics->Events[0].Key, "GameplayUpgrade");
    // Amount is the price paid and Level is the level reached, not the one the purchase started
    // from.
    EXPECT_EQ(analytics->Events[0].Message,
              (Utils::Analytics::AnalyticsMessage{{"Name", std::string("StackCapacity")}, {"Amount", 25}, {"Level", 2}}));
}

TEST_F(UpgradeRowTest, AShortClickDoesNothingAndALaterOneBuys) {
    // 20 is short of the price of 25, so the click must leave wallet, level and offer alone.
    auto presenter = Make(20, 1);
    Task<> offer = presenter->PresentSingleUpgradeAsync();
    buy->Click();
    EXPECT_FALSE(offer.IsCompleted());
    EXPECT_EQ(currency->Value(), 20);
    EXPECT_EQ(levels->UpgradeCalls, 0);
    EXPECT_TRUE(analytics->Events.empty());

    // With 30 in the wallet the same offer can be paid: 30 - 25 leaves 5.
    currency->SetValue(30);
    buy->Click();
    EXPECT_TRUE(offer.IsCompletedSuccessfully());
    EXPECT_EQ(currency->Value(), 5);
    EXPECT_EQ(levels->Level(Kind), 2);
}

TEST_F(UpgradeRowTest, AWatchedVideoRaisesTheLevelForFreeAndReportsMinusOne) {
    // An empty wallet cannot pay the 10 for level 1, so the raise below can only come from the
    // video.
    auto presenter = Make(0, 0);
    Task<> offer = presenter->PresentSingleUpgradeAsync();
    video->Click();
    // The placement is the string that Make passes to the presenter.
    ASSERT_EQ(videos->Placements, std::vector<std::string>{"gameplay_upgrade_StackCapacity"});
    EXPECT_FALSE(offer.IsCompleted()) << "nothing is granted before the video ends";
    EXPECT_EQ(levels->UpgradeCalls, 0);

    videos->Finish(ShowResult::Watched);
    EXPECT_TRUE(offer.IsCompletedSuccessfully());
    EXPECT_EQ(currency->Value(), 0);
    EXPECT_EQ(levels->Level(Kind), 1);
    ASSERT_EQ(analytics->Events.size(), 1u);
    // An Amount of -1 marks a level gained by video, so it cannot be mistaken for a price.
    EXPECT_EQ(analytics->Events[0].Message,
              (Utils::Analytics::AnalyticsMessage{{"Name", std::string("StackCapacity")}, {"Amount", -1}, {"Level", 1}}));
}

TEST_F(UpgradeRowTest, AVideoThatIsNotWatchedGrantsNothingAndTheRowKeepsWaiting) {
    struct Case {
        const char* Name;
        bool Available;
        std::optional<ShowResult> Outcome;
    };
    // A canceled video starts and is then dismissed, while one that is not ready never opens. That
    // case therefore has no outcome, and Finish is skipped.
    for (const Case c : {Case{"canceled", true, ShowResult::Canceled}, Case{"not ready", false, std::nullopt}}) {
        auto presenter = Make(100, 1);
        // The doubles outlive each pass, and the money click at the end of the first one leaves an
        // event and a counted upgrade behind.
        analytics->Events.clear();
        levels->UpgradeCalls = 0;
        videos->Available = c.Available;
        Task<> offer = presenter->PresentSingleUpgradeAsync();
        video->Click();
        if (c.Outcome) videos->Finish(*c.Outcome);

        EXPECT_FALSE(offer.IsCompleted()) << c.Name;
        EXPECT_EQ(levels->UpgradeCalls, 0) << c.Name;
        EXPECT_TRUE(analytics->Events.empty()) << c.Name;

        // The wallet starts at 100 and the price from level 1 is 25, so this click leaves 75.
        buy->Click();
        EXPECT_TRUE(offer.IsCompletedSuccessfully()) << c.Name << ": the next wait still takes a money click";
        EXPECT_EQ(currency->Value(), 75) << c.Name;
    }
}

TEST_F(UpgradeRowTest, TheTopLevelShowsTheMaximumAndOnlyEndsByCancellation) {
    struct Case {
        const char* Name;
        std::vector<int> Prices;
        int Level;
    };
    // The top is reached when no entry follows the current level: level 3 of four prices, level 0
    // of a single entry, and also level 0 of an empty list.
    for (const Case& c : {Case{"last level", Prices, 3}, Case{"single entry", {0}, 0}, Case{"no entries", {}, 0}}) {
        auto presenter = Make(1000, c.Level, c.Prices);
        // A marker text shows that the maximum state leaves the price label alone, since any price
        // written would replace it.
        label->SetText("untouched");
        Task<> offer = presenter->PresentSingleUpgradeAsync();
        EXPECT_TRUE(maximized->ActiveSelf()) << c.Name;
        EXPECT_FALSE(notMaximized->ActiveSelf()) << c.Name;
        buy->Click();
        video->Click();
        EXPECT_FALSE(offer.IsCompleted()) << c.Name;
        EXPECT_EQ(label->GetText(), "untouched") << c.Name;
        EXPECT_EQ(currency->Value(), 1000) << c.Name;
        EXPECT_TRUE(videos->Placements.empty()) << c.Name;

        // No click can finish an offer at the top level, so disposal is what ends the task, as
        // canceled rather than completed.
        presenter->Dispose();
        EXPECT_TRUE(offer.IsCanceled()) << c.Name;
    }
}

TEST_F(UpgradeRowTest, OneOfferBuysOnceEvenWithTwoQuickPresses) {
    auto presenter = Make(1000, 0);
    Task<> offer = presenter->PresentSingleUpgradeAsync();
    buy->Click();
    // The first click has completed the offer. If this one were still heard it would buy level 2
    // for another 25, and the wallet would not stay at 990.
    buy->Click();
    video->Click();
    EXPECT_TRUE(offer.IsCompletedSuccessfully());
    EXPECT_EQ(levels->Level(Kind), 1);
    EXPECT_EQ(currency->Value(), 990);
    EXPECT_EQ(analytics->Events.size(), 1u);
    EXPECT_TRUE(videos->Placements.empty());

    // Make puts the level back to 0 and supplies a new wallet. The first presenter is still alive,
    // but its offer is over, so the clicks below count for the second one only.
    auto second = Make(1000, 0);
    Task<> videoOffer = second->PresentSingleUpgradeAsync();
    video->Click();
    video->Click();
    // Money would be enough here, so the unchanged 1000 shows that the buy button is ignored while
    // the video is open.
    buy->Click();
    EXPECT_EQ(videos->Placements.size(), 1u) << "clicks while a video shows are not listened to";
    EXPECT_EQ(currency->Value(), 1000);
    videos->Finish(ShowResult::Watched);
    EXPECT_TRUE(videoOffer.IsCompletedSuccessfully());
    EXPECT_EQ(levels->Level(Kind), 1);
}

TEST_F(UpgradeRowTest, PresentingAllMovesToTheNextLevelAfterEachPurchase) {
    auto presenter = Make(1000, 1);
    presenter->PresentAllUpgradesAsync();
    // The purchase and the start of the next offer both happen inside this click, with no frame in
    // between.
    buy->Click();
    EXPECT_EQ(levels->Level(Kind), 2);
    EXPECT_EQ(label->GetText(), "60") << "the next offer shows the next price at once";
    EXPECT_FALSE(maximized->ActiveSelf());

    buy->Click();
    EXPECT_EQ(levels->Level(Kind), 3);
    EXPECT_TRUE(maximized->ActiveSelf()) << "buying the last price leaves only the maximum state";
    buy->Click();
    EXPECT_EQ(levels->Level(Kind), 3);
    // The two purchases cost 25 and 60 and leave 915; the third click, at the top level, costs
    // nothing.
    EXPECT_EQ(currency->Value(), 1000 - 25 - 60);
    presenter->Dispose();
}

TEST_F(UpgradeRowTest, DisposingWhileAVideoShowsGrantsNothingLater) {
    auto presenter = Make(0, 0);
    presenter->PresentAllUpgradesAsync();
    video->Click();
    presenter->Dispose();
    // The video service still raises its dismissal after the presenter is gone, and a reward
    // arriving that late must not raise the level.
    videos->Finish(ShowResult::Watched);
    EXPECT_EQ(levels->UpgradeCalls, 0);
    EXPECT_TRUE(analytics->Events.empty());

    buy->Click();
    video->Click();
    // The one recorded placement is from the click before disposal.
    EXPECT_EQ(videos->Placements.size(), 1u) << "a disposed row listens to no button";
}

TEST_F(UpgradeRowTest, TheVideoButtonShowsLoadingWhileNoVideoIsAvailableAndStopsWithTheOffer) {
    auto presenter = Make(0, 0);
    Task<> offer = presenter->PresentSingleUpgradeAsync();
    // Availability changes while the offer is pending, and a frame is stepped before the look is
    // read.
    videos->Available = false;
    Frame();
    EXPECT_TRUE(button->IsRewardedVideoLoading());
    EXPECT_TRUE(loading->ActiveSelf());
    videos->Available = true;
    Frame();
    EXPECT_FALSE(button->IsRewardedVideoLoading());
    EXPECT_TRUE(notLoading->ActiveSelf());

    presenter->Dispose();
    // With no video available, a refresh that was still running would switch to loading on the
    // next frame.
    videos->Available = false;
    Frame();
    EXPECT_FALSE(button->IsRewardedVideoLoading()) << "the refresh ends with the offer; the look stays as it was";
    EXPECT_TRUE(offer.IsCanceled());
}

} // namespace
} // namespace Brackwell::Dockmere::Upgrades::Testing
