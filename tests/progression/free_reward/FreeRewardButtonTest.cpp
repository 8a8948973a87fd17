// The heads-up free-reward button: shown with the amount only while a reward
// is available, its loading look following the videos, a click claiming.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progression/free_reward/FreeRewardButtonPresenter.hpp"
#include "tests/progression/free_reward/FreeRewardTestRig.hpp"

namespace Brackwell::Dockmere::FreeReward::Testing {
namespace {

using namespace Brackwell::Platform;
using ShowResult = Utils::Ads::RewardedVideoShowResult;

// Puts the button, its view and the presenter on top of the rig's service. SetUp runs neither the
// presenter nor the service, so each test picks the order in which they start.
class FreeRewardButtonTest : public FreeRewardRig {
protected:
    void SetUp() override {
        FreeRewardRig::SetUp();
        Make();
        GameObject& object = engine.CreateObject("FreeRewardButton");
        click = &object.AddComponent<Button>();
        view = &object.AddComponent<FreeRewardButtonView>();
        loading = &engine.CreateObject("Loading", &object);
        ready = &engine.CreateObject("Ready", &object);
        view->SetRoots(Handle<GameObject>(loading), Handle<GameObject>(ready));
        label = &engine.CreateObject("Label", &object).AddComponent<Text>();
        label->SetText("+{0}");
        // The view gets its button and label by field name. The label's text has to be set to the
        // format before the presenter runs, since the amount is put into it.
        SetField(*view, "Button", Handle<Button>(click));
        SetField(*view, "RewardLabel", Handle<Text>(label));
        presenter = std::make_unique<FreeRewardButtonPresenter>(service, Handle<FreeRewardButtonView>(view));
    }

    Button* click = nullptr;
    FreeRewardButtonView* view = nullptr;
    GameObject* loading = nullptr;
    GameObject* ready = nullptr;
    Text* label = nullptr;
    // Declared in the derived class, so it is destroyed before the rig's service and engine, while
    // the view it holds a handle to still exists.
    std::unique_ptr<FreeRewardButtonPresenter> presenter;
};

TEST_F(FreeRewardButtonTest, ShownWithTheAmountExactlyWhileARewardIsAvailable) {
    presenter->Run();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << "no reward: hidden at once";
    service->Run();
    // One second past the 60 second cooldown. The reward ends at 80 seconds, so the 20 seconds run
    // below reach 81 and see the button hidden again.
    RunFor(61);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(label->GetText(), "+342");
    RunFor(20);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << "the available phase ended";
}

TEST_F(FreeRewardButtonTest, TheLoadingLookFollowsTheVideosAndAClickClaims) {
    presenter->Run();
    service->Run();
    RunFor(61);
    videos->Available = false;
    // The change of video availability is looked at after a frame, so the new state has time to
    // reach the view.
    Frame();
    EXPECT_TRUE(loading->ActiveSelf());
    videos->Available = true;
    Frame();
    EXPECT_FALSE(loading->ActiveSelf());
    // The click goes through the real button, so this covers the whole path: button, view,
    // presenter, service, video and wallet. The placement names the button and not the machine.
    click->Click();
    ASSERT_EQ(videos->Placements, (std::vector<std::string>{"free_reward_button"}));
    videos->Finish(ShowResult::Watched);
    EXPECT_EQ(wallet->Money->Value(), 342);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << "a claim hides the button";
    // The income event is the last one recorded, which also shows that claiming adds no
    // deactivation event after it.
    EXPECT_EQ(analytics->Events.back().Message,
              (Utils::Analytics::AnalyticsMessage{{"Placement", std::string("Button")}, {"Amount", 342}}));
}

} // namespace
} // namespace Brackwell::Dockmere::FreeReward::Testing
