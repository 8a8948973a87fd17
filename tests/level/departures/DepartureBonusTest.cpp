// The departure bonus over a small crate built in code: four items, the
// show / open / dissolve clips of a real animator, a pile with a recording
// push animation, a scripted rewarded-video service and the total departures
// kept in memory. Covers when a crate is offered, the skipped and the watched
// offer with the payment by dissolved item, the click reports, the refused
// overlapping claim and the crate's load check.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "level/departures/DepartureBonusAnimations.hpp"
#include "level/departures/DepartureBonusPresenter.hpp"
#include "level/departures/DepartureBonusView.hpp"
#include "level/departures/StubDepartureBonusPresenter.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/scene_io/IdAsset.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "shell/ui/RewardedVideoButton.hpp"
#include "shell/ui/ShowHideRoot.hpp"
#include "tests/foundation/ads/AdsTestSupport.hpp"
#include "tests/level/LevelDoubles.hpp"
#include "tests/level/departures/DepartureTestData.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushAnimation.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Utils::Ads::RewardedVideoShowResult;
using Brackwell::Utils::Ads::RewardedVideoStartResult;
using Brackwell::Utils::Ads::Testing::FakeRewardedVideoService;
using Brackwell::Utils::Analytics::AnalyticsMessage;
using ProductPools = Brackwell::Utils::Pools::IKeyedObjectPoolsStorage<ItemsStacking::ProductKey>;

// At this step the crate's 0.5 s clips last about 15 frames and the 30 s offer about 900, so the
// durations the tests pass to the engine leave room for a frame or two of rounding.
constexpr double Dt = 1.0 / 30;

// Steps frames until the condition holds or the time is up.
bool RunUntil(Engine& engine, const std::function<bool()>& condition, double seconds) {
    for (double t = 0; t < seconds; t += Dt) {
        if (condition()) return true;
        engine.Step(Dt);
    }
    return condition();
}

// Where each pushed item started, and how many items the pile held then.
class RecordingPushAnimation
    : public ComponentBase<RecordingPushAnimation, ItemsStacking::ItemStackPushAnimation> {
public:
    // Zero length, and the run below moves nothing, so what a push leaves behind here is its start
    // position.
    float PushDuration() const override { return 0.0f; }
    void RunPushAnimation(GameObject&, const Vector3& fromPosition, const Quaternion&) override { From.push_back(fromPosition); }
    void KillPushAnimation(GameObject&) override {}
    // Filled in push order, so the index tells which unit of the payment it was: with 19 paid, 0
    // is the first and 18 the last.
    std::vector<Vector3> From;
};

// Keeps the reports in the order they arrive, so a test can compare the run of keys as a whole and
// then look into a single message by its index.
class RecordingAnalytics : public Brackwell::Utils::Analytics::IAnalyticsService {
public:
    struct Report {
        std::string Key;
        AnalyticsMessage Message;
    };
    void ReportEvent(std::string_view key, const AnalyticsMessage* message) override {
        // Key and message arrive as a view and a pointer that belong to the caller, so the record
        // takes its own string and a clone. A null message is stored as an empty one, which lets
        // the tests read Message without a check.
        Reports.push_back({std::string(key), message ? message->Clone() : AnalyticsMessage()});
    }
    void SendEventsBuffer() override {}
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& r : Reports) keys.push_back(r.Key);
        return keys;
    }
    std::vector<Report> Reports;
};

// The crate's clips: shown after 0.5 s; opening dissolves items 3, 2, 1, 0
// every 0.3 s; dissolving takes 0.5 s.
std::shared_ptr<const AnimatorController> CrateClips() {
    // Both ways out of Show are separate: Open for a watched offer, Dissolve for a skipped one,
    // with no transition between the two. The Argument of an item event is an index into the
    // view's ItemTransforms, so the clip must name items that BuildCrate makes, 0 to 3. The last
    // item event falls on the end of the 1.2 s clip. Animator_Internal_OnItemDissolved is also
    // called directly on DepartureBonusAnimations further down, so the two spellings have to
    // agree.
    return std::make_shared<const AnimatorController>(AnimatorController::FromJson(nlohmann::json::parse(R"({
      "Parameters": [{ "Name": "Open", "Type": "Trigger" }, { "Name": "Dissolve", "Type": "Trigger" }],
      "States": [
        { "Name": "Show", "Length": 0.5, "Events": [{ "Time": 0.5, "Receiver": "Animator_Internal_OnShowed" }] },
        { "Name": "Open", "Length": 1.2, "Events": [
          { "Time": 0.3, "Receiver": "Animator_Internal_OnItemDissolved", "Argument": 3 },
          { "Time": 0.6, "Receiver": "Animator_Internal_OnItemDissolved", "Argument": 2 },
          { "Time": 0.9, "Receiver": "Animator_Internal_OnItemDissolved", "Argument": 1 },
          { "Time": 1.2, "Receiver": "Animator_Internal_OnItemDissolved", "Argument": 0 } ] },
        { "Name": "Dissolve", "Length": 0.5, "Events": [{ "Time": 0.5, "Receiver": "Animator_Internal_OnDissolved" }] }
      ],
      "Transitions": [
        { "From": "Show", "To": "Open", "Conditions": [{ "Parameter": "Open", "Mode": "Trigger" }] },
        { "From": "Show", "To": "Dissolve", "Conditions": [{ "Parameter": "Dissolve", "Mode": "Trigger" }] }
      ],
      "DefaultState": "Show"
    })")));
}

// Every test starts from a hidden crate, an empty pile and a running presenter. It sets the
// departure total, makes a claim, steps the engine by hand and then reads the result from the
// view, the pile, the saved count, the video service and the analytics record. Nothing moves
// between steps, so values read before and after a call can be compared exactly.
class DepartureBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The startup scene is empty; the pile and the crate are created in code once it has
        // loaded.
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        BuildPile();
        BuildCrate();
        // SetDeparturesStarted writes under this same id, which is how a test's number reaches the
        // total the service works out.
        areaId = Level::LevelObjectPersistenceId::Create("AreaA", Guid::Parse("d1b00000-0000-4000-8000-000000000001"));
        departures = std::make_shared<Brackwell::Dockmere::Departures::TotalDeparturesStartedService>(
            persistence, Brackwell::Dockmere::Departures::TotalDeparturesStartedService::AreaIds{areaId});
        // The service runs before the presenter is built on it, and TearDown takes the two down
        // the other way round.
        departures->Run();
        count = std::make_shared<Persistence::ProductPersistentComponent>();

        DepartureBonusPresenterArgs args;
        args.View = Handle<DepartureBonusView>(view);
        args.ProductsStack = Handle<ItemsStacking::ProductsStack>(pile);
        // The same id that keys the single pool binding in BuildPile, so the product the bonus
        // pays is the one the pile has a template for.
        args.ProductPersistenceId = Money;
        args.ProductPersistentComponent = count;
        args.RewardedVideoPlacement = "departure_area_a_bonus";
        args.RewardedVideoService = videos;
        args.TotalDeparturesStartedService = departures;
        args.AnalyticsService = analytics;
        presenter = std::make_shared<DepartureBonusPresenter>(std::move(args));
        presenter->Init();
    }
    void TearDown() override {
        // The test of disposal has already disposed of its presenter when it gets here, so Dispose
        // must bear a second call.
        presenter->Dispose();
        departures->Dispose();
    }

    void BuildPile() {
        auto& itemPool = engine.CreateObject("ProductPool").AddComponent<Products::ProductTemplatePoolBehaviour>();
        GameObject& coin = engine.CreateTemplate("Coin");
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Products::ProductPersistenceIdRef>> bindings{
            {Money, TemplateRef("Coin", coin)}};
        // SetField finds a field by its name as text, so renaming a field of one of these
        // components means changing the string here too; the compiler does not tie them together.
        SetField(itemPool, "Bindings", std::move(bindings));
        pools = std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
            Handle<ProductPools>(&itemPool));
        auto& slots = engine.CreateObject("Slots").AddComponent<ItemsStacking::ItemsStackSlotsPool>();
        GameObject& pileObject = engine.CreateObject("Pile");
        // Far from the crate, whose items stand at x 0 to 3. A push that starts at the pile
        // therefore cannot be mistaken for one that starts at an item.
        pileObject.GetTransform().SetPosition({20, 0, 0});
        GameObject& units = engine.CreateObject("Units", &pileObject);
        auto& shape = pileObject.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({3, 3}, {1, 0.2f, 1}, {0, 0, 0});
        pushes = &pileObject.AddComponent<RecordingPushAnimation>();
        pile = &pileObject.AddComponent<ItemsStacking::ProductsStack>();
        SetField(*pile, "Shape", Handle<ItemsStacking::ItemsStackShape>(shape));
        SetField(*pile, "UnitsParent", Handle<GameObject>(units));
        SetField(*pile, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(pushes));
        pile->Construct(pools, Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
    }

    // The view sits on Bonus and hides Crate, its child, so the object carrying the view stays
    // active while the crate is away. The parts are made first because the view is given handles
    // to them at the end.
    void BuildCrate() {
        GameObject& root = engine.CreateObject("Bonus");
        root.GetTransform().SetPosition({0, 0, 5});
        crate = &engine.CreateObject("Crate", &root);
        // Switched off before the animator goes on: the animator's default state is Show, and each
        // test has to begin with the crate hidden.
        crate->SetActive(false);
        auto& animator = crate->AddComponent<Animator>(CrateClips());
        animations = &crate->AddComponent<DepartureBonusAnimations>();
        SetField(*animations, "Animator", Handle<Animator>(animator));
        collider = &crate->AddComponent<BoxCollider>();
        for (int i = 0; i < 4; ++i) {
            GameObject& item = engine.CreateObject("Item" + std::to_string(i), crate);
            // Items stand one unit apart, which makes a position enough to tell them from each
            // other. With the root at z 5, item 2 is at (2, 1, 5) in the world.
            item.GetTransform().SetLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
            // The place in this list is the item's number: it becomes ItemTransforms, and the
            // clip's Argument and the hidden-item reports count the same way.
            items.push_back(Handle<GameObject>(item));
        }
        GameObject& panel = engine.CreateObject("Panel", crate);
        GameObject& body = engine.CreateObject("Body", &panel);
        auto& panelRoot = panel.AddComponent<Ui::ShowHideRoot>();
        // Body takes both roles, so the panel object that carries the component is not itself one
        // of the roots being switched.
        panelRoot.SetRoots(Handle<GameObject>(body), Handle<GameObject>(body));
        // The timer is the bounce root, so its local scale is what a test reads to see whether the
        // pulse was put back to rest.
        timer = &engine.CreateObject("Timer", &body);
        fill = &engine.CreateObject("Fill", timer).AddComponent<Image>();
        label = &engine.CreateObject("Amount", &body).AddComponent<Text>();
        GameObject& video = engine.CreateObject("Video", &body);
        button = &video.AddComponent<Button>();
        auto& videoButton = video.AddComponent<Ui::RewardedVideoButton>();
        SetField(videoButton, "Button", Handle<Button>(button));
        videoButton.SetRoots(Handle<GameObject>(engine.CreateObject("Loading", &video)),
                             Handle<GameObject>(engine.CreateObject("Label", &video)));

        view = &root.AddComponent<DepartureBonusView>();
        SetField(*view, "Animations", Handle<DepartureBonusAnimations>(animations));
        SetField(*view, "HideRoot", Handle<GameObject>(crate));
        SetField(*view, "CanvasShowHideRoot", Handle<Ui::ShowHideRoot>(panelRoot));
        SetField(*view, "TimerFillImage", Handle<Image>(fill));
        SetField(*view, "TimerBounceRoot", Handle<GameObject>(timer));
        SetField(*view, "AmountLabel", Handle<Text>(label));
        // The amount replaces {0}: 19 items worth 10 each give "+190".
        SetField(*view, "AmountLabelFormat", std::string("+{0}"));
        SetField(*view, "RewardedVideoButton", Handle<Ui::RewardedVideoButton>(videoButton));
        // A second way to take the offer besides the button: a click on the crate itself, reported
        // with a placement of its own.
        SetField(*view, "ClickCollider", Handle<Collider>(collider));
        SetField(*view, "ItemTransforms", items);
    }

    // Replaces the stored number instead of adding to it, so a test may call this twice, first
    // with 2 and then with 3, and the total is 3. The component is created on the first call and
    // found again on the next.
    void SetDeparturesStarted(int n) {
        Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::DeparturesStartedPersistentComponent>(
            *persistence, areaId)
            ->SetValue(n);
    }
    // Builds a new message on each call, so a report compared with it is matched by content.
    // Amount 380 and Level 2 differ from what a claim of 19 items at 10 would give (190), so a
    // report that carries them shows the caller's message was passed on and not rebuilt from the
    // claim. The integers are fixed as int32 because the tests read them back by that type.
    AnalyticsMessage FlightMessage() const {
        AnalyticsMessage message;
        message.Add("Name", std::string("AreaA"));
        message.Add("Amount", static_cast<std::int32_t>(380));
        message.Add("Level", static_cast<std::int32_t>(2));
        return message;
    }
    // A claim of 19 items worth 10 each, from the third departure on.
    Task<> Claim(int n = 19) { return presenter->ClaimBonusIfPossibleAsync(n, 10, FlightMessage()); }
    // The crate shown, its panel grown: 0.5 s of show clip and 0.3 s of panel.
    void RunUntilShown() {
        // About 0.8 s is needed and 2 s allowed. A failed ASSERT returns from this helper, not
        // from the test that called it.
        ASSERT_TRUE(RunUntil(engine, [&] { return view->CurrentState() == DepartureBonusView::State::Showed; }, 2.0));
    }
    Vector3 ItemPosition(int i) const { return items[static_cast<std::size_t>(i)].Get()->GetTransform().Position(); }

    // Declared first and so destroyed last: the presenter, the services and the handles below are
    // gone before the objects they refer to.
    Engine engine;
    const std::shared_ptr<const Products::ProductPersistenceId> Money =
        DepartureTestData::Product("Money", "d1b00000-0000-4000-8000-000000000002");
    std::shared_ptr<ProductPools> pools;
    // This pointer and the other raw ones below are borrowed: the objects belong to the engine and
    // the fixture never deletes them.
    ItemsStacking::ProductsStack* pile = nullptr;
    RecordingPushAnimation* pushes = nullptr;
    GameObject* crate = nullptr;
    DepartureBonusAnimations* animations = nullptr;
    BoxCollider* collider = nullptr;
    std::vector<Handle<GameObject>> items;
    GameObject* timer = nullptr;
    Image* fill = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
    DepartureBonusView* view = nullptr;

    std::shared_ptr<Level::LevelObjectPersistenceId> areaId;
    std::shared_ptr<Level::Testing::MemoryPersistence> persistence = std::make_shared<Level::Testing::MemoryPersistence>();
    std::shared_ptr<Brackwell::Dockmere::Departures::TotalDeparturesStartedService> departures;
    std::shared_ptr<Persistence::ProductPersistentComponent> count;
    // Without an OnStarted hook a started video stays open until the test calls Dismiss, which
    // lets a test hold the offer in the middle of a video.
    std::shared_ptr<FakeRewardedVideoService> videos = std::make_shared<FakeRewardedVideoService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<DepartureBonusPresenter> presenter;
};

// Pins both sides of the threshold on one presenter, 2 refused and 3 offered. The refused claim
// must also leave nothing behind that would block the next one.
TEST_F(DepartureBonusTest, TheFirstTwoDeparturesOfAGameGetNoCrateTheThirdDoes) {
    EXPECT_FALSE(crate->ActiveSelf()) << "Init hides the crate";
    SetDeparturesStarted(2);
    Task<> early = Claim();
    EXPECT_TRUE(early.IsCompletedSuccessfully()) << "two departures: the claim ends at once";
    // Steps a full second, twice the show clip, so a crate that came in late would be noticed.
    engine.RunFor(1.0, Dt);
    EXPECT_FALSE(crate->ActiveSelf());
    EXPECT_TRUE(analytics->Reports.empty());

    SetDeparturesStarted(3);
    Task<> offered = Claim();
    RunUntilShown();
    EXPECT_TRUE(crate->ActiveSelf());
    EXPECT_EQ(label->GetText(), "+190") << "the amount is the items times their worth";
    EXPECT_EQ(analytics->Keys(), (std::vector<std::string>{"DepartureBonusShow"}));
    EXPECT_EQ(analytics->Reports[0].Message, FlightMessage());
    EXPECT_TRUE(view->IsTimerBouncing());
    // The task stands for the whole offer and not just for the show, so it is still pending while
    // the crate waits for a click.
    EXPECT_FALSE(offered.IsCompleted());
}

// Follows the skipped path from end to end: the timer runs out, the Dissolve clip plays, the claim
// completes as a success and both state machines return to Hidden.
TEST_F(DepartureBonusTest, AnOfferNobodyTakesDissolvesAfterThirtySecondsAndPaysNothing) {
    SetDeparturesStarted(3);
    Task<> claim = Claim();
    RunUntilShown();
    engine.RunFor(15.0, Dt);
    // 15 of 30 seconds is 0.5; the tolerance of 0.05 stands for 1.5 s of the timer.
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.05f) << "the timer fills over the 30 s";
    EXPECT_FALSE(claim.IsCompleted());
    // Brings the time since the crate was shown to 31.5 s: 30 for the timer, 0.5 for the dissolve
    // clip and a second to spare.
    engine.RunFor(16.5, Dt);
    ASSERT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(analytics->Keys(), (std::vector<std::string>{"DepartureBonusShow", "DepartureBonusSkipped"}));
    EXPECT_EQ(analytics->Reports[1].Message, FlightMessage());
    EXPECT_EQ(pile->Count(), 0) << "the pile is unchanged";
    EXPECT_EQ(count->Value(), 0);
    EXPECT_TRUE(videos->Starts.empty());
    EXPECT_FALSE(crate->ActiveSelf()) << "the crate dissolved";
    EXPECT_EQ(view->CurrentState(), DepartureBonusView::State::Hidden);
    // The view and its animations each keep a state of their own. Both must be back at Hidden,
    // since a show is refused from other states, such as a crate already shown.
    EXPECT_EQ(animations->CurrentState(), DepartureBonusAnimations::State::Hidden);
    EXPECT_FALSE(view->IsTimerBouncing());
    // A pulse stopped midway would leave the timer at an odd size for the next offer.
    EXPECT_EQ(timer->GetTransform().LocalScale(), Vector3(1.0f)) << "the pulse stopped at rest";
}

TEST_F(DepartureBonusTest, AWatchedVideoOpensTheCrateAndEachDissolvingItemPaysItsShare) {
    // The video ends as watched as soon as it starts, so the claim moves on to opening without the
    // test having to step in.
    videos->OnStarted = [this](const std::string& placement) { videos->Dismiss(RewardedVideoShowResult::Watched, placement); };
    SetDeparturesStarted(3);
    // What the pile held as each item was reported, before its payment.
    std::vector<std::pair<int, int>> reported;
    // Set up before the claim, so the first item is caught too. The handler writes to a local
    // vector by reference, which is why it is disposed of inside the test.
    Disposable watching = view->OnItemHiddenAsObservable().Subscribe([&](const int& i) { reported.emplace_back(i, pile->Count()); });
    std::vector<Vector3> itemPositions;
    // Read before the claim, while no clip is running, so the push positions are compared with
    // where the items stood at the start.
    for (int i = 0; i < 4; ++i) itemPositions.push_back(ItemPosition(i));

    Task<> claim = Claim(19);
    RunUntilShown();
    engine.RunFor(2.0, Dt);
    ASSERT_TRUE(button->Click());
    // The opening takes 1.2 s, with the four items going at 0.3 s intervals, so 3 s leaves room
    // for the panel and the end of the claim.
    ASSERT_TRUE(RunUntil(engine, [&] { return claim.IsCompleted(); }, 3.0));
    ASSERT_TRUE(claim.IsCompletedSuccessfully());
    watching.Dispose();

    EXPECT_EQ(videos->Starts, (std::vector<std::string>{"departure_area_a_bonus"}));
    // Four items make three paying steps, because the first to dissolve, item 3, pays nothing.
    // Shares of 19 over three steps come to 6, 6 and 7: the last step makes up what rounding down
    // left out, so the sum is exactly the amount claimed.
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{3, 0}, {2, 0}, {1, 6}, {0, 12}}))
        << "paid 0 after item 3, 6 after item 2, 12 after item 1";
    EXPECT_EQ(pile->Count(), 19) << "and all 19 after item 0";
    EXPECT_EQ(count->Value(), 19) << "the saved pile count rose with the pile";
    // One push for each unit paid. This is an ASSERT because the loop below takes the pushes by
    // index.
    ASSERT_EQ(pushes->From.size(), 19u);
    // The first unit of each step flies from the item dissolving; the rest
    // appear in their slots.
    const std::vector<std::pair<std::size_t, int>> fromItem{{0, 2}, {6, 1}, {12, 0}};
    for (std::size_t k = 0; k < pushes->From.size(); ++k) {
        // -1 stands for no item. Pushes 0, 6 and 12, which are the pile counts before each
        // payment, expect items 2, 1 and 0; a push such as 7 keeps -1 and must match none of the
        // four. Item 3 is never expected, as it pays nothing.
        int expectedItem = -1;
        for (const auto& [push, item] : fromItem)
            if (push == k) expectedItem = item;
        for (int i = 0; i < 4; ++i) {
            // The limit is tiny beside the spacing of 1 between items, so a position can match one
            // item at most.
            const bool fromThisItem = glm::length(pushes->From[k] - itemPositions[static_cast<std::size_t>(i)]) < 1e-4f;
            EXPECT_EQ(fromThisItem, i == expectedItem) << "push " << k << ", item " << i;
        }
    }
    // Income takes the place of Skipped: a claim ends with one or the other.
    EXPECT_EQ(analytics->Keys(),
              (std::vector<std::string>{"DepartureBonusShow", "DepartureBonusClick", "DepartureBonusIncome"}));
    EXPECT_FALSE(crate->ActiveSelf());
    EXPECT_EQ(view->CurrentState(), DepartureBonusView::State::Hidden);
}

// Takes both ways of clicking through the same round within one offer: click, video held open,
// video closed early, timer going on. The second round also shows that a closed video leaves the
// crate ready for another click.
TEST_F(DepartureBonusTest, ClicksOnTheButtonAndOnTheCrateAreReportedWithTheirPlacementAndEachAsksForAVideo) {
    // Videos that are shown but closed early: the offer goes on.
    SetDeparturesStarted(3);
    Task<> claim = Claim();
    RunUntilShown();
    engine.RunFor(3.0, Dt);
    struct Case {
        const char* Placement;
        std::function<void()> Tap;
    };
    const Case cases[] = {
        {"Button", [this] { ASSERT_TRUE(button->Click()); }},
        {"Collider", [this] { ASSERT_TRUE(EventSystem::SendPointerClick(*crate, PointerEventData{})); }},
    };
    // Counts the videos expected so far. Raising it inside the comparison demands exactly one more
    // start for each click, so a click that asked twice would fail.
    std::size_t starts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Placement);
        c.Tap();
        // Gives the click two frames to reach the video service before the timer is read.
        engine.RunFrames(2, Dt);
        ASSERT_EQ(videos->Starts.size(), ++starts) << "the click asks for a video";
        const float during = fill->FillAmount();
        engine.RunFor(2.0, Dt);
        // At its normal pace the fill would have moved by 2 / 30, about 0.07, in these two
        // seconds.
        EXPECT_FLOAT_EQ(fill->FillAmount(), during) << "the timer stands still while the video shows";
        videos->Dismiss(RewardedVideoShowResult::Canceled);
        engine.RunFor(1.0, Dt);
        EXPECT_GT(fill->FillAmount(), during) << "a closed video lets the timer go on from where it stood";

        // Still the latest report after the video was closed, so closing it early adds no report
        // of its own.
        const auto& click = analytics->Reports.back();
        ASSERT_EQ(click.Key, "DepartureBonusClick");
        // Placement comes on top of the flight's entries. The second round must read "Collider",
        // so what the first click added may not stick to the message the claim holds.
        EXPECT_EQ(click.Message.Get<std::string>("Placement"), c.Placement);
        EXPECT_EQ(click.Message.Get<std::string>("Name"), "AreaA") << "with the flight's message";
        EXPECT_EQ(click.Message.Get<std::int32_t>("Amount"), 380);
        EXPECT_EQ(click.Message.Get<std::int32_t>("Level"), 2);
    }
    EXPECT_FALSE(claim.IsCompleted());
    // The timer has run for about 5 s by now, 3 before the first click and 1 after each video, so
    // 30 s more covers the remainder and the dissolve clip.
    engine.RunFor(30.0, Dt);
    EXPECT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_EQ(analytics->Reports.back().Key, "DepartureBonusSkipped") << "closed videos earn nothing";
    EXPECT_EQ(pile->Count(), 0);
}

// A second claim must be turned away without touching anything the first one set. The test then
// lets the first run out and makes a third, to show that the refusal did not leave the presenter
// busy.
TEST_F(DepartureBonusTest, AClaimWhileTheCrateIsShownIsRefusedOnceAndLeavesTheRunningOfferAlone) {
    SetDeparturesStarted(4);
    Task<> first = Claim(19);
    RunUntilShown();
    engine.RunFor(6.0, Dt);
    const float fillBefore = fill->FillAmount();
    // About 6 of 30 seconds, so near 0.2. A clearly filled timer is needed here, or a restart from
    // 0 would not show.
    ASSERT_GT(fillBefore, 0.1f);

    LogCapture log;
    // If this claim took over, the label would read "+500".
    Task<> second = presenter->ClaimBonusIfPossibleAsync(50, 10, FlightMessage());
    EXPECT_TRUE(second.IsCompletedSuccessfully()) << "the later claim ends at once";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(label->GetText(), "+190") << "the running offer keeps its amount";
    // No frame is stepped between the two readings, so they must agree exactly.
    EXPECT_FLOAT_EQ(fill->FillAmount(), fillBefore) << "and its timer";
    EXPECT_EQ(view->CurrentState(), DepartureBonusView::State::Showed);

    // 6 s and 26 s make 32: the full 30 s of the first offer, its 0.5 s dissolve and some slack. A
    // timer started again by the second claim would still be running.
    engine.RunFor(26.0, Dt);
    EXPECT_TRUE(first.IsCompletedSuccessfully()) << "the first offer ran its full 30 s";
    // One Show for two claims: the refused one reports nothing.
    EXPECT_EQ(analytics->Keys(), (std::vector<std::string>{"DepartureBonusShow", "DepartureBonusSkipped"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "reported once";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The crate is free again: the next flight's claim is offered.
    Task<> third = Claim(5);
    RunUntilShown();
    EXPECT_EQ(label->GetText(), "+50");
}

// Disposal in the middle of an offer must end the waiting task, not leave it pending, and must not
// pay.
TEST_F(DepartureBonusTest, DisposingEndsAClaimWhereItStandsAndTheStubOnlyHidesTheCrate) {
    SetDeparturesStarted(3);
    Task<> claim = Claim();
    RunUntilShown();
    presenter->Dispose();
    engine.RunFor(1.0, Dt);
    EXPECT_TRUE(claim.IsCompleted());
    // Completed but not successfully is what sets a cancelled claim apart from a skipped one,
    // which ends as a success.
    EXPECT_FALSE(claim.IsCompletedSuccessfully()) << "cancelled";
    EXPECT_EQ(pile->Count(), 0);

    // Takes over the same view after the real presenter was disposed of, so from here on the stub
    // alone drives the crate.
    StubDepartureBonusPresenter stub{Handle<DepartureBonusView>(view)};
    stub.Init();
    EXPECT_FALSE(crate->ActiveSelf());
    // The total is still 3, enough for the real presenter to make an offer, yet the stub returns a
    // finished task and the crate stays hidden.
    Task<> nothing = stub.ClaimBonusIfPossibleAsync(19, 10, FlightMessage());
    EXPECT_TRUE(nothing.IsCompletedSuccessfully());
    engine.RunFor(1.0, Dt);
    EXPECT_FALSE(crate->ActiveSelf());
}

// Drives the view and the animations directly, with no claim running, and walks them from Hidden
// through Showed to opening, trying at each stage the calls that do not belong to it.
TEST_F(DepartureBonusTest, CrateStepsOutOfTurnAreRefused) {
    // Hidden: nothing but the show may start.
    EXPECT_THROW(animations->RunOpen(), InvalidOperation);
    // Nothing awaits the task, so the refusal has to be thrown by the call itself; an error stored
    // in the returned task would not satisfy these checks.
    EXPECT_THROW((void)animations->DissolveAsync({}), InvalidOperation);
    EXPECT_THROW(animations->Animator_Internal_OnItemDissolved(0), InvalidOperation);
    EXPECT_THROW((void)view->OpenAsync({}), InvalidOperation);
    EXPECT_THROW((void)view->DissolveAsync({}), InvalidOperation);

    Task<> show = view->ShowAsync({});
    EXPECT_THROW((void)view->ShowAsync({}), InvalidOperation) << "a crate on its way in cannot show again";
    ASSERT_TRUE(RunUntil(engine, [&] { return show.IsCompleted(); }, 2.0));
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    // Idle is the animations' counterpart of the view's Showed: the show clip is over and either
    // opening or dissolving may follow.
    EXPECT_EQ(animations->CurrentState(), DepartureBonusAnimations::State::Idle);
    EXPECT_THROW((void)view->ShowAsync({}), InvalidOperation) << "a shown crate cannot show again";
    EXPECT_THROW((void)animations->WaitShowAsync({}), InvalidOperation);
    EXPECT_THROW(animations->Animator_Internal_OnItemDissolved(2), InvalidOperation) << "items dissolve only while opening";
    view->PlayTimerBounce();
    EXPECT_THROW(view->PlayTimerBounce(), InvalidOperation) << "one pulse at a time";
    // Ends the one pulse that was started; the refused second call left nothing of its own to
    // stop.
    view->StopTimerBounce();

    // From here neither dissolving nor a second opening may start, which keeps the two ways out of
    // a shown crate apart.
    animations->RunOpen();
    EXPECT_THROW((void)animations->DissolveAsync({}), InvalidOperation) << "an opening crate does not dissolve";
    EXPECT_THROW(animations->RunOpen(), InvalidOperation);
}

// The payment is spread over one step fewer than there are items, so a crate with 0 or 1 would
// have no step to pay on. The load is expected to reject both counts.
TEST(DepartureBonusViewContent, ACrateWithFewerThanTwoItemsFailsToLoadNamingFileObjectAndField) {
    for (int itemCount : {0, 1}) {
        SCOPED_TRACE(itemCount);
        // A fresh engine for each count, because each round registers and loads a startup scene of
        // its own.
        Engine engine;
        ContentLibrary library{std::filesystem::temp_directory_path(), engine};
        nlohmann::json itemRefs = nlohmann::json::array();
        nlohmann::json itemObjects = nlohmann::json::array();
        for (int i = 0; i < itemCount; ++i) {
            // References are paths from the scene's root object. The matching objects are made
            // alongside, so a reference always has a target and the list is wrong in its length
            // alone.
            itemRefs.push_back({{"ref", "Bonus/Crate/Item" + std::to_string(i)}});
            itemObjects.push_back({{"name", "Item" + std::to_string(i)}});
        }
        nlohmann::json document = nlohmann::json::parse(R"({"objects": [
          {"name": "Bonus",
           "components": [{"type": "DepartureBonusView", "fields": {
             "Animations": {"ref": "Bonus/Crate"}, "HideRoot": {"ref": "Bonus/Crate"},
             "CanvasShowHideRoot": {"ref": "Bonus/Panel"}}}],
           "children": [
             {"name": "Crate", "components": [{"type": "Animator"},
               {"type": "DepartureBonusAnimations", "fields": {"Animator": {"ref": "Bonus/Crate"}}}]},
             {"name": "Panel", "components": [{"type": "ShowHideRoot",
               "fields": {"ShowHideRoot": {"ref": "Bonus/Panel"}, "ScaleRoot": {"ref": "Bonus/Panel"}}}]}
           ]}]})");
        // The indices follow the order in the literal above: object 0 is Bonus, its component 0
        // the view and its child 0 the crate. Reordering the JSON means changing these two lines.
        document["objects"][0]["components"][0]["fields"]["ItemTransforms"] = itemRefs;
        document["objects"][0]["children"][0]["children"] = itemObjects;
        // The document is built in memory, and "Crate.json" is the name the error is expected to
        // repeat. The lambda copies the document but refers to the library, which has to live
        // until the load has run.
        engine.RegisterScene("Crate", [&library, document](Scene& scene) { library.BuildScene(scene, document, "Crate.json"); });
        SceneOperation op = engine.LoadStartupScene();
        // Steps through as many frames as the engine says a load takes, and one more so the
        // outcome has settled before it is read.
        engine.RunFrames(engine.LoadFrames() + 1, Dt);
        ASSERT_TRUE(op.IsFailed());
        // File, object and field are looked for one by one, which leaves the wording of the
        // message free to change.
        EXPECT_NE(op.Error().find("Crate.json"), std::string::npos) << op.Error();
        EXPECT_NE(op.Error().find("Bonus"), std::string::npos) << op.Error();
        EXPECT_NE(op.Error().find("ItemTransforms"), std::string::npos) << op.Error();
    }
}

} // namespace
