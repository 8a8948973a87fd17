// A departure area's level screen and level-up over a small scene: what the
// screen shows for a level (current and next plane, reward, cargo rows with
// new products marked, the top level, a saved level past the table), the
// one-purchase rule of a showing, the screen loop's reasons and events, the
// level-up cut-scene's camera steps, and the next flight's conditions.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/departures/AircraftSkinsView.hpp"
#include "level/departures/DepartureAreaBoardingPresenter.hpp"
#include "level/departures/DepartureAreaBoardingView.hpp"
#include "level/departures/DepartureAreaConditionView.hpp"
#include "level/departures/DepartureAreaProductConditionView.hpp"
#include "level/departures/DepartureAreaFlightConditions.hpp"
#include "level/departures/DepartureAreaLevelPresenter.hpp"
#include "level/departures/DepartureAreaLevelUpgradeAction.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreen.hpp"
#include "level/departures/DepartureAreaLevelUpgradeScreenPresenter.hpp"
#include "level/departures/DepartureAreaLevelView.hpp"
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/DepartureAreaUpgradesInstaller.hpp"
#include "level/departures/DepartureAreaUpgradesScreenFactory.hpp"
#include "level/departures/DepartureAreaVirtualCameras.hpp"
#include "level/departures/DepartureFlightTimeline.hpp"
#include "foundation/sounds/SoundIdAsset.hpp"
#include "level/level/ILevelService.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/WorldLabel.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/ReadContext.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/upgrades/MaxStateView.hpp"
#include "shell/upgrades/UpgradeButton.hpp"
#include "tests/level/LevelDoubles.hpp"
#include "tests/level/departures/DepartureTestData.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"

namespace {

using namespace DepartureTestData;
using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Dockmere::Gameplay::Triggers::PlayerCharacterTrigger;
using Brackwell::Dockmere::Level::Testing::RecordingAnalytics;
using Brackwell::Dockmere::Persistence::DepartureAreaUpgradePersistentComponent;
using Brackwell::Dockmere::Persistence::ProductPersistentComponent;
using Screen = DepartureAreaLevelUpgradeScreen;
using Tracking = Brackwell::Dockmere::Upgrades::UpgradesTrackingService<DepartureAreaUpgradeKind>;

// The frame step of the tests, so 30 frames make one second of scene time. The frame counts in the
// cut-scene tests are durations in disguise: 6 frames are 0.2 s and 54 are 1.8 s. A change here
// shifts the timing checks of those tests.
constexpr double Dt = 1.0 / 30;

// Records the unlocker refreshes the level-up ends with.
class CountingLevelService : public Brackwell::Dockmere::Level::ILevelService {
public:
    void Init() override {}
    void Run() override {}
    // Hands out a reference, so the empty list has to be a member; a local one would be gone by
    // the time the caller reads it.
    const std::vector<Handle<Brackwell::Dockmere::Level::ILevelObjectBehaviour>>& GetAllRegistered() const override { return _none; }
    Observable<Brackwell::Dockmere::Level::Unlocker*> OnUnlockAsObservable() const override {
        return Never<Brackwell::Dockmere::Level::Unlocker*>();
    }
    // The body awaits nothing, so the count rises and the task ends in one go, and the cut-scene
    // spends no frames on it. Tests read the count to tell a finished level-up (1) from a
    // cancelled one (0).
    Task<> RefreshUnlockersAsync(CancellationToken) override {
        ++Refreshes;
        co_return;
    }
    int Refreshes = 0;

private:
    std::vector<Handle<Brackwell::Dockmere::Level::ILevelObjectBehaviour>> _none;
};

// One screen's objects, made in code: plane titles, reward and cargo rows
// (luggage, cargo, animal), the buy and close buttons.
struct ScreenParts {
    // Plain pointers that own nothing: the objects belong to the engine and sit under the root
    // given to BuildScreen. They must not be read once that root is destroyed.
    Text* CurrentTitle = nullptr;
    Text* NextTitle = nullptr;
    Text* RewardCurrent = nullptr;
    Text* RewardNext = nullptr;
    Text* Price = nullptr;
    GameObject* PlaneMax = nullptr;
    GameObject* RewardMax = nullptr;
    // One cargo row. New and Known are two marks of which the screen shows one, depending on
    // whether the next level brings in the product; Root is the whole row, hidden when neither the
    // current nor the next level asks for it.
    struct Row {
        GameObject* Root = nullptr;
        GameObject* New = nullptr;
        GameObject* Known = nullptr;
        Text* Current = nullptr;
        Text* Next = nullptr;
    };
    std::vector<Row> Rows;
};

Text& Label(Engine& engine, GameObject& parent, const char* name) {
    return engine.CreateObject(name, &parent).AddComponent<Text>();
}

// Builds the labels of one "current to next" value under the given row and passes them back
// through the reference parameters, so that the caller can read the texts later. Used for the
// reward as well as for the cargo rows.
Screen::NumberUpgradeItemView ItemView(Engine& engine, GameObject& row, GameObject*& maxRoot, Text*& current, Text*& next) {
    current = &Label(engine, row, "Current");
    next = &Label(engine, row, "Next");
    maxRoot = &engine.CreateObject("Max", &row);
    auto& max = row.AddComponent<Brackwell::Dockmere::Upgrades::MaxStateView>();
    SetField(max, "MaximizedRoot", Handle<GameObject>(maxRoot));
    // The next-value label is itself the "not maximized" object, so both labels have to exist
    // before this field can be set.
    SetField(max, "NotMaximizedRoot", Handle<GameObject>(&next->GetGameObject()));
    Screen::NumberUpgradeItemView view;
    view.CurrentValueLabels = {Handle<Text>(current)};
    view.NextValueLabel = Handle<Text>(next);
    view.MaxStateView = Handle<Brackwell::Dockmere::Upgrades::MaxStateView>(max);
    return view;
}

// Puts a complete level screen on the given root and notes the objects worth checking in parts.
// The root may be a plain scene object, which a test presents itself, or a template from which the
// presenter opens its screen; in the second case parts points into the template and not at the
// opened screen.
Screen& BuildScreen(Engine& engine, GameObject& root, ScreenParts& parts) {
    auto& screen = root.AddComponent<Screen>();
    Screen::AircraftView current{Handle<Image>(engine.CreateObject("CurrentImage", &root).AddComponent<Image>()),
                                 Handle<Text>(&Label(engine, root, "CurrentTitle"))};
    Screen::AircraftView next{Handle<Image>(engine.CreateObject("NextImage", &root).AddComponent<Image>()),
                              Handle<Text>(&Label(engine, root, "NextTitle"))};
    parts.CurrentTitle = current.TitleLabel.Get();
    parts.NextTitle = next.TitleLabel.Get();
    GameObject& planes = engine.CreateObject("Planes", &root);
    parts.PlaneMax = &engine.CreateObject("Max", &planes);
    // This view gets just the object for the top level and nothing to hide, so the tests judge the
    // next plane there by its empty title.
    auto& planeMax = planes.AddComponent<Brackwell::Dockmere::Upgrades::MaxStateView>();
    SetField(planeMax, "MaximizedRoot", Handle<GameObject>(parts.PlaneMax));
    GameObject& reward = engine.CreateObject("Reward", &root);
    Screen::NumberUpgradeItemView rewardView = ItemView(engine, reward, parts.RewardMax, parts.RewardCurrent, parts.RewardNext);
    std::vector<Screen::ProductConditionView> conditions;
    // The order of this list becomes the order of parts.Rows, and the expected rows in the tests
    // are matched by index: 0 luggage, 1 cargo, 2 animal. A product added in the middle would
    // shift the expectations.
    for (const auto& [id, name] : std::vector<std::pair<ProductId, const char*>>{{Luggage, "Luggage"}, {Cargo, "Cargo"}, {Animal, "Animal"}}) {
        GameObject& rowObject = engine.CreateObject(name, &root);
        ScreenParts::Row row;
        row.Root = &rowObject;
        row.New = &engine.CreateObject("New", &rowObject);
        row.Known = &engine.CreateObject("Known", &rowObject);
        // ItemView needs somewhere to put the row's "Max" object, but the tests check that object
        // for the plane and the reward alone, so it is dropped here.
        GameObject* max = nullptr;
        Screen::ProductConditionView view;
        view.ProductPersistenceId = id;
        view.ItemView = ItemView(engine, rowObject, max, row.Current, row.Next);
        view.ActivationRoot = Handle<GameObject>(&rowObject);
        view.NewRoot = Handle<GameObject>(row.New);
        view.NotNewRoot = Handle<GameObject>(row.Known);
        conditions.push_back(view);
        parts.Rows.push_back(row);
    }
    // The click target and the price view share one object. The tests depend on it: they take the
    // screen's UpgradeButton and ask its object for the Button to click.
    GameObject& buy = engine.CreateObject("Buy", &root);
    auto& buyButton = buy.AddComponent<Button>();
    auto& upgradeButton = buy.AddComponent<Brackwell::Dockmere::Upgrades::UpgradeButton>();
    parts.Price = &Label(engine, buy, "Price");
    SetField(upgradeButton, "Button", Handle<Button>(buyButton));
    SetField(upgradeButton, "AmountLabels", std::vector<Handle<Text>>{Handle<Text>(parts.Price)});
    auto& close = engine.CreateObject("Close", &root).AddComponent<Button>();
    SetField(screen, "CurrentAircraftViews", std::vector<Screen::AircraftView>{current});
    SetField(screen, "NextAircraftView", next);
    SetField(screen, "AircraftMaxStateView", Handle<Brackwell::Dockmere::Upgrades::MaxStateView>(planeMax));
    // Two sprites because the test area's four levels use two plane skins: levels 0 to 2 the
    // first, level 3 the second.
    SetField(screen, "AircraftSprites", std::vector<std::string>{"Plane0", "Plane1"});
    // The number put in is the level index plus one, so a saved level 0 reads "Level 1".
    SetField(screen, "AircraftTitleLabelFormat", std::string("Level {0}"));
    // A short number format: 100 stays "100", while 1500 comes out as "1.5k" and 3600 as "3.6k".
    SetField(screen, "NumberUpgradeItemValueFormat", std::string("{0:ACR}"));
    SetField(screen, "FlightRewardItemView", rewardView);
    SetField(screen, "ProductConditionViews", conditions);
    SetField(screen, "UpgradeButton", Handle<Brackwell::Dockmere::Upgrades::UpgradeButton>(upgradeButton));
    SetField(screen, "HideButton", Handle<Button>(close));
    return screen;
}

// Builds the whole departure area around one engine: trigger zone, player, parked plane, two
// cameras, level sign and boarding board. The presenter is left to the tests, because some show a
// screen by hand through Present and others run the full loop.
class AreaLevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        // A failed assertion in SetUp skips the test body, but TearDown still runs, with the
        // objects below not yet made.
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Enough for level 1 (250) and then, with the 750 left, for level 2 (600) as well. The
        // one-purchase test needs that: its second click could be paid for, so it is the rule that
        // stops it and not the price.
        money->SetValue(1000);
        screensParent = &engine.CreateObject("Hud");
        zone = &engine.CreateObject("Zone").AddComponent<PlayerCharacterTrigger>();
        GameObject& player = engine.CreateObject("Player");
        player.AddComponent<Brackwell::Dockmere::Gameplay::Player::PlayerCharacterMarker>();
        playerCollider = &player.AddComponent<BoxCollider>();
        skins = &MakeSkins();
        GameObject& cams = engine.CreateObject("Cameras");
        aircraftCamera = &engine.CreateObject("Aircraft", &cams).AddComponent<VirtualCamera>();
        boardCamera = &engine.CreateObject("Board", &cams).AddComponent<VirtualCamera>();
        // Both cameras start switched off, so an active one later on proves that the cut-scene
        // turned it on.
        aircraftCamera->GetGameObject().SetActive(false);
        boardCamera->GetGameObject().SetActive(false);
        cameras = &cams.AddComponent<DepartureAreaVirtualCameras>();
        SetField(*cameras, "AircraftUpgradeVcam", Handle<VirtualCamera>(aircraftCamera));
        SetField(*cameras, "BoardingViewVcam", Handle<VirtualCamera>(boardCamera));
        GameObject& sign = engine.CreateObject("Sign");
        levelLabel = &engine.CreateObject("Level", &sign).AddComponent<WorldLabel>();
        auto& signView = sign.AddComponent<DepartureAreaLevelView>();
        SetField(signView, "LevelLabel", Handle<WorldLabel>(levelLabel));
        levelPresenter = std::make_shared<DepartureAreaLevelPresenter>(Handle<DepartureAreaLevelView>(signView), upgrades);
        // The board and the level presenter must be in place before MakeAction, which copies both
        // pointers into the action.
        MakeBoard();
    }
    void TearDown() override {
        // The pointer is null in tests that build no presenter. The loop test has already disposed
        // it by now, so Dispose must bear a second call.
        if (presenter) presenter->Dispose();
        if (board) board->Dispose();
    }

    AircraftSkinsView& MakeSkins() {
        GameObject& plane = engine.CreateObject("Plane");
        auto& view = plane.AddComponent<AircraftSkinsView>();
        skin0 = &engine.CreateObject("Skin0", &plane);
        skin1 = &engine.CreateObject("Skin1", &plane);
        // The list has to be filled before SetSkinActive picks from it. The plane then starts with
        // skin 0, the one for levels 0 to 2.
        SetField(view, "Skins", std::vector<Handle<GameObject>>{Handle<GameObject>(skin0), Handle<GameObject>(skin1)});
        view.SetSkinActive(0);
        return view;
    }
    // Wires the boarding board in the order it needs: the storage runs first so that the product
    // counters of the current flight exist, then the view gets its fields and wakes, and the
    // board's presenter runs last over both.
    void MakeBoard() {
        storage = std::make_shared<DepartureAreaProductConditionStatesStorage>(flightConditions->Prop());
        storage->Run();
        GameObject& boardObject = engine.CreateObject("Board");
        auto& view = boardObject.AddComponent<DepartureAreaBoardingView>();
        GameObject& rowTemplate = engine.CreateTemplate("Row");
        auto& rowView = rowTemplate.AddComponent<DepartureAreaProductConditionView>();
        SetField(rowView, "Label", Handle<Text>(rowTemplate.AddComponent<Text>()));
        SetField(rowView, "IconImage", Handle<Image>(rowTemplate.AddComponent<Image>()));
        GameObject& seatsRow = engine.CreateObject("Seats", &boardObject);
        auto& seatsView = seatsRow.AddComponent<DepartureAreaConditionView>();
        SetField(seatsView, "Label", Handle<Text>(seatsRow.AddComponent<Text>()));
        SetField(view, "SeatsConditionView", Handle<DepartureAreaConditionView>(seatsView));
        SetField(view, "ProductConditionViewTemplate", TemplateRef("Row", rowTemplate));
        SetField(view, "ConditionViewsParent", Handle<GameObject>(&engine.CreateObject("Rows", &boardObject)));
        // Called by hand once the fields are set, so that the view wakes with its row template and
        // parent already known.
        view.Awake();
        auto products = std::make_shared<Brackwell::Dockmere::Products::ProductsData>(std::vector<Brackwell::Dockmere::Products::ProductData>{
            {Luggage, "Luggage", "LuggageIcon"}, {Animal, "Animal", "AnimalIcon"}, {Cargo, "Cargo", "CargoIcon"}});
        auto* loadingZone = &engine.CreateObject("Loading").AddComponent<Brackwell::Dockmere::Gameplay::Triggers::CharacterTrigger>();
        board = std::make_shared<DepartureAreaBoardingPresenter>(Handle<DepartureAreaBoardingView>(view),
                                                                 Handle<Brackwell::Dockmere::Gameplay::Triggers::CharacterTrigger>(loadingZone),
                                                                 seatState.AsReadOnly(), products, storage);
        board->Run();
    }

    // Takes the fixture's upgrades and level presenter as they are at the moment of the call. A
    // test that swaps them, as the skin test does, has to do so first and must then make a new
    // action.
    std::shared_ptr<DepartureAreaLevelUpgradeAction> MakeAction() {
        return std::make_shared<DepartureAreaLevelUpgradeAction>(DepartureAreaLevelUpgradeAction::Parts{
            Handle<AircraftSkinsView>(skins), {}, {}, board, levelService, levelPresenter, motion, Handle<DepartureAreaVirtualCameras>(cameras),
            upgrades});
    }
    // The presenter over the screen template.
    DepartureAreaLevelUpgradeScreenPresenter& MakePresenter() {
        // The presenter receives a template and creates its screen from it when it opens, under
        // screensParent. The tests therefore reach the live screen through presenter->Screen() and
        // not through templateParts.
        GameObject& templateRoot = engine.CreateTemplate("LevelScreen");
        BuildScreen(engine, templateRoot, templateParts);
        action = MakeAction();
        presenter = std::make_shared<DepartureAreaLevelUpgradeScreenPresenter>(DepartureAreaLevelUpgradeScreenPresenter::Parts{
            Handle<PlayerCharacterTrigger>(zone), TemplateRef("LevelScreen", templateRoot),
            std::make_shared<DepartureAreaUpgradesScreenFactory>(Handle<GameObject>(screensParent)), upgrades, config, money, tracking,
            motion, analytics, action, nullptr});
        return *presenter;
    }
    // Calls the trigger's callbacks directly, so entering and leaving need no physics step. The
    // loop reacts in the frames that follow.
    void Enter() { zone->OnTriggerEnter(*playerCollider); }
    void Leave() { zone->OnTriggerExit(*playerCollider); }
    // Finds a button by the name BuildScreen gave it, among the direct children of the open
    // screen. A screen must be open, as the pointer is used without a check; an unknown name
    // throws, which fails the test with that name in the message.
    Button& ScreenButton(const char* name) {
        GameObject* screen = &presenter->Screen()->GetGameObject();
        for (std::size_t i = 0; i < screen->ChildCount(); ++i)
            if (screen->Child(i).Name() == name) return *screen->Child(i).GetComponent<Button>();
        throw InvalidOperation(std::string("no ") + name);
    }
    // The saved level, counted from zero and not clamped: after nine upgrades it is 9, though the
    // table ends at index 3.
    int Level() const { return upgrades->GetLevelProp(DepartureAreaUpgradeKind::AreaLevel).Value(); }
    int Count(const std::string& key) const {
        int n = 0;
        // The comparison adds 1 for a matching key and 0 otherwise.
        for (const auto& r : analytics->Reports) n += r.Key == key;
        return n;
    }

    // Declared first and so destroyed last: the members below hold handles and pointers to its
    // objects. The order further down matters too, since the initialisers use earlier members:
    // upgrades needs levels and config, and flightConditions needs config, passed and upgrades.
    Engine engine;
    // Four levels: the cargo comes with level 1, the animal replaces it at level 3 (a new plane skin).
    std::shared_ptr<Configs::DepartureAreaConfig> config =
        Area({LevelOf(Flight(4, {{Luggage, 4}}), 100, 0), LevelOf(Flight(6, {{Luggage, 6}, {Cargo, 2}}), 160, 250),
              LevelOf(Flight(8, {{Luggage, 8}, {Cargo, 4}}), 1500, 600), LevelOf(Flight(10, {{Luggage, 10}, {Animal, 1}}), 3600, 1200)});
    // The saved level lives here, apart from the table of levels. That lets the skin test put a
    // different table over the same save.
    std::shared_ptr<DepartureAreaUpgradePersistentComponent> levels = std::make_shared<DepartureAreaUpgradePersistentComponent>();
    std::shared_ptr<DepartureAreaUpgrades> upgrades = std::make_shared<DepartureAreaUpgrades>(levels, config);
    Brackwell::Dockmere::Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent passed;
    std::shared_ptr<DepartureAreaFlightConditions> flightConditions =
        std::make_shared<DepartureAreaFlightConditions>(config, passed.ValueProperty(), upgrades);
    std::shared_ptr<DepartureAreaProductConditionStatesStorage> storage;
    // No passenger of four yet, matching the four seats that the flight of level 0 asks for.
    ReactiveProperty<DepartureConditionState> seatState{DepartureConditionState(0, 4)};
    std::shared_ptr<DepartureAreaBoardingPresenter> board;
    std::shared_ptr<ProductPersistentComponent> money = std::make_shared<ProductPersistentComponent>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // The last argument is the area's id in analytics. A purchase is reported under the id joined
    // with the upgrade kind, "gate_a_AreaLevel", while hiding the screen is reported under the
    // plain "gate_a".
    std::shared_ptr<Tracking> tracking = std::make_shared<Tracking>(analytics, "DepartureAreaUpgrade", std::string("gate_a"));
    // No real inputs are registered; the tests read just the number of blocks, which tells whether
    // the player is held.
    std::shared_ptr<Brackwell::Dockmere::Input::MotionInputRegistry> motion =
        std::make_shared<Brackwell::Dockmere::Input::MotionInputRegistry>(std::vector<Handle<Brackwell::Dockmere::Input::IMotionInput>>{});
    std::shared_ptr<CountingLevelService> levelService = std::make_shared<CountingLevelService>();
    std::shared_ptr<DepartureAreaLevelPresenter> levelPresenter;
    std::shared_ptr<DepartureAreaLevelUpgradeAction> action;
    std::shared_ptr<DepartureAreaLevelUpgradeScreenPresenter> presenter;
    ScreenParts templateParts;
    GameObject* screensParent = nullptr;
    PlayerCharacterTrigger* zone = nullptr;
    BoxCollider* playerCollider = nullptr;
    AircraftSkinsView* skins = nullptr;
    GameObject* skin0 = nullptr;
    GameObject* skin1 = nullptr;
    VirtualCamera* aircraftCamera = nullptr;
    VirtualCamera* boardCamera = nullptr;
    DepartureAreaVirtualCameras* cameras = nullptr;
    WorldLabel* levelLabel = nullptr;
};

// What a presented screen shows, level by level (ScreenParts over a plain scene object).
TEST_F(AreaLevelScreenTest, TheScreenShowsCurrentAndNextLevelsMarksNewCargoAndTheTopLevelClampingASavedLevelPastTheTable) {
    MakePresenter();
    struct Case {
        int savedLevel;
        std::string currentTitle, nextTitle, rewardCurrent, rewardNext, price;
        bool maximized;
        // Per row (luggage, cargo, animal): active, new, current, next ("" when not written).
        std::vector<std::tuple<bool, bool, std::string, std::string>> rows;
    };
    // The current side comes from the saved level and the next side and the price from the entry
    // after it. At level 0 the reward goes from 100 to 160 for 250, and cargo is new with 0 to 2.
    // At level 2 cargo has a current 4 but no next value, as level 3 drops it for the animal. A
    // saved level 9 is read as index 3, so it must look just like the case before it.
    const std::vector<Case> cases = {
        {0, "Level 1", "Level 2", "100", "160", "250", false,
         {{true, false, "4", "6"}, {true, true, "0", "2"}, {false, false, "0", ""}}},
        {2, "Level 3", "Level 4", "1.5k", "3.6k", "1.2k", false,
         {{true, false, "8", "10"}, {true, false, "4", ""}, {true, true, "0", "1"}}},
        {3, "Level 4", "", "3.6k", "", "", true, {{true, false, "10", ""}, {false, false, "", ""}, {true, false, "1", ""}}},
        {9, "Level 4", "", "3.6k", "", "", true, {{true, false, "10", ""}, {false, false, "", ""}, {true, false, "1", ""}}},
    };
    // The cases have to stand in rising order: the save is shared by the whole test and the loop
    // below can only raise it. Upgrade moves the level without charging for it.
    for (const Case& c : cases) {
        SCOPED_TRACE("saved level " + std::to_string(c.savedLevel));
        while (Level() < c.savedLevel) upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel);
        // A fresh screen for each case, so that an expected "" means that this showing wrote
        // nothing; on a reused screen the text of the case before could remain.
        GameObject& root = engine.CreateObject("Screen");
        ScreenParts parts;
        Screen& screen = BuildScreen(engine, root, parts);
        CompositeDisposable subscriptions;
        presenter->Present(screen, subscriptions);
        EXPECT_EQ(parts.CurrentTitle->GetText(), c.currentTitle);
        EXPECT_EQ(parts.NextTitle->GetText(), c.nextTitle);
        EXPECT_EQ(parts.RewardCurrent->GetText(), c.rewardCurrent);
        EXPECT_EQ(parts.RewardNext->GetText(), c.rewardNext);
        EXPECT_EQ(parts.Price->GetText(), c.price);
        EXPECT_EQ(parts.PlaneMax->ActiveSelf(), c.maximized);
        EXPECT_EQ(parts.RewardMax->ActiveSelf(), c.maximized);
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const auto& [active, isNew, current, next] = c.rows[r];
            EXPECT_EQ(parts.Rows[r].Root->ActiveSelf(), active);
            // The new and known marks are compared just where there is a next level to be new in.
            // For the other rows the flag in the case is a filler.
            if (active && !c.maximized) {
                EXPECT_EQ(parts.Rows[r].New->ActiveSelf(), isNew);
                EXPECT_EQ(parts.Rows[r].Known->ActiveSelf(), !isNew);
            }
            // The texts are compared on hidden rows as well: the hidden animal row at level 0
            // still holds "0", while the hidden cargo row at the top level holds nothing.
            EXPECT_EQ(parts.Rows[r].Current->GetText(), current);
            EXPECT_EQ(parts.Rows[r].Next->GetText(), next);
        }
        const int before = money->Value();
        if (c.maximized) {
            // Clicks the button component itself, so the refusal has to come from the purchase
            // logic even if the button is no longer on view.
            root.GetComponent<Screen>()->UpgradeButton()->GetGameObject().GetComponent<Button>()->Click();
            EXPECT_EQ(Level(), c.savedLevel) << "nothing is sold at the top level";
            EXPECT_EQ(money->Value(), before);
        }
        // The subscriptions end before the objects they listen to are destroyed, and a frame
        // passes before the next case builds its own screen.
        subscriptions.Dispose();
        Destroy(root);
        engine.RunFrames(1, Dt);
    }
}

// The sign shows the clamped index plus one: a saved 2 gives "Level 3", and a saved 7 is held at
// index 3 and gives "Level 4". Refresh is called by hand because no cut-scene runs here to do it.
// The saved levels must rise, as nothing lowers them again.
TEST_F(AreaLevelScreenTest, TheLevelSignCountsFromOneAndReadsASavedLevelPastTheTableAsTheTop) {
    for (const auto& [saved, shown] : std::vector<std::pair<int, std::string>>{{0, "Level 1"}, {2, "Level 3"}, {7, "Level 4"}}) {
        while (Level() < saved) upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel);
        levelPresenter->Refresh();
        EXPECT_EQ(levelLabel->Text(), shown) << "saved " << saved;
    }
}

// A showing sells one level: a second click in the same frame, or a click
// after the level moved on elsewhere, buys nothing more.
TEST_F(AreaLevelScreenTest, AShowingSellsAtMostOneLevel) {
    GameObject& root = engine.CreateObject("Screen");
    ScreenParts parts;
    Screen& screen = BuildScreen(engine, root, parts);
    MakePresenter();
    // The three blocks below are three showings of this same screen, each presented with
    // subscriptions of its own. Money and level carry over from one block to the next.
    Button& buy = *screen.UpgradeButton()->GetGameObject().GetComponent<Button>();
    {
        CompositeDisposable subscriptions;
        presenter->Present(screen, subscriptions);
        // The first click pays 250 and leaves 750. Level 2 costs 600, so the second click would
        // succeed if the showing did not stop after one sale.
        buy.Click();
        buy.Click();
        EXPECT_EQ(Level(), 1) << "two clicks in one frame buy one level";
        EXPECT_EQ(money->Value(), 750);
        EXPECT_EQ(Count("DepartureAreaUpgrade"), 1);
    }
    {
        CompositeDisposable subscriptions;
        // This showing offers level 2 for 600, which the 750 at hand would cover. The level then
        // moves to 2 without payment, so the offer is out of date; unchanged money proves that the
        // stale price was not taken.
        presenter->Present(screen, subscriptions);
        upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel);  // bought elsewhere meanwhile
        buy.Click();
        EXPECT_EQ(Level(), 2) << "a click after the level changed buys nothing";
        EXPECT_EQ(money->Value(), 750);
    }
    {
        // The step from level 2 to 3 costs 1200. A refused click must not use up the showing's one
        // sale, and having exactly the price is enough: 1200 minus 1200 leaves 0.
        money->SetValue(100);
        CompositeDisposable subscriptions;
        presenter->Present(screen, subscriptions);
        buy.Click();
        EXPECT_EQ(Level(), 2) << "too little money buys nothing";
        EXPECT_EQ(money->Value(), 100);
        money->SetValue(1200);
        buy.Click();
        EXPECT_EQ(Level(), 3) << "the same showing sells once the money is there";
        EXPECT_EQ(money->Value(), 0);
    }
}

TEST_F(AreaLevelScreenTest, TheLoopOpensOnStandingClosesOnTheButtonAndReopensOnlyAfterThePlayerLeft) {
    // The returned task is not kept; the loop goes on by itself from frame to frame until Dispose
    // ends it.
    MakePresenter().RunAsync();
    engine.RunFrames(2, Dt);
    EXPECT_EQ(presenter->Screen(), nullptr);
    Enter();
    engine.RunFrames(2, Dt);
    ASSERT_NE(presenter->Screen(), nullptr);
    EXPECT_EQ(motion->BlocksCount(), 1) << "the player is held while the screen is open";
    EXPECT_EQ(Count("DepartureAreaUpgradesScreenShow"), 1);
    ScreenButton("Close").Click();
    engine.RunFrames(2, Dt);
    EXPECT_EQ(presenter->Screen(), nullptr);
    EXPECT_EQ(screensParent->ChildCount(), 0u) << "the closed screen is destroyed";
    EXPECT_EQ(motion->BlocksCount(), 0);
    // An assertion that stops the test, because the next check reads the last report and needs one
    // to be there. Hiding is the latest event at this point, so the last report is its own.
    ASSERT_EQ(Count("DepartureAreaUpgradesScreenHide"), 1);
    EXPECT_EQ(analytics->Reports.back().Name, "gate_a");
    engine.RunFrames(10, Dt);
    EXPECT_EQ(presenter->Screen(), nullptr) << "no reopening while the player still stands there";
    Leave();
    // These frames let the loop see the zone empty before the player comes back, which is its
    // condition for opening again.
    engine.RunFrames(2, Dt);
    Enter();
    engine.RunFrames(2, Dt);
    EXPECT_NE(presenter->Screen(), nullptr) << "back in the zone, the screen opens again";
    // Disposed on purpose while the screen is open and the player is held, the state in which a
    // forgotten block would leave the player stuck.
    presenter->Dispose();
    engine.RunFrames(2, Dt);
    EXPECT_EQ(motion->BlocksCount(), 0) << "disposing releases the block";
}

// Buying level 1 in the loop: the screen hides, the cut-scene goes straight
// to the board camera, and the next flight asks the new level's seats and
// cargo, with the counters' and the analytics' events.
TEST_F(AreaLevelScreenTest, ALevelBoughtRaisesTheNextFlightsSeatsAndCargoWithItsEvents) {
    std::vector<int> seatCounts;
    // Subscribing delivers the present value at once, which is why the list starts with the 4
    // seats of level 0. The subscription is declared after the vector it writes to and is
    // therefore released before it.
    Disposable seats = flightConditions->SeatCountProp().Subscribe([&](const int& n) { seatCounts.push_back(n); });
    MakePresenter().RunAsync();
    Enter();
    engine.RunFrames(2, Dt);
    ASSERT_NE(presenter->Screen(), nullptr);
    ASSERT_FALSE(storage->HasConditionStateProp(Cargo));
    Button& buy = *presenter->Screen()->UpgradeButton()->GetGameObject().GetComponent<Button>();
    buy.Click();
    buy.Click();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(money->Value(), 750);
    // Checked before another frame runs: seats and cargo counter follow the level within the click
    // itself and do not wait for the cut-scene.
    EXPECT_EQ(seatCounts, (std::vector<int>{4, 6})) << "the seat count rises once, for the next flight";
    EXPECT_TRUE(storage->HasConditionStateProp(Cargo)) << "the cargo counter is there for the next flight";
    EXPECT_EQ(storage->GetConditionStateProp(Cargo).Value().TargetValue(), 2);
    engine.RunFrames(2, Dt);
    EXPECT_EQ(presenter->Screen(), nullptr) << "the purchase hides the screen";
    EXPECT_TRUE(boardCamera->GetGameObject().ActiveSelf()) << "the cut-scene looks at the board";
    EXPECT_FALSE(aircraftCamera->GetGameObject().ActiveSelf()) << "no skin change at level 1";
    // Exactly one block: the screen has given up its own by now, and the cut-scene has taken
    // another.
    EXPECT_EQ(motion->BlocksCount(), 1) << "the cut-scene holds the player";
    // One second, enough for the board camera's part to end. The sign, the unlockers and the
    // player's release all belong to the end of the cut-scene.
    engine.RunFrames(30, Dt);
    EXPECT_FALSE(boardCamera->GetGameObject().ActiveSelf());
    EXPECT_EQ(levelLabel->Text(), "Level 2");
    EXPECT_EQ(levelService->Refreshes, 1) << "the unlockers waiting for this level are asked";
    EXPECT_EQ(motion->BlocksCount(), 0);
    std::vector<std::string> keys;
    for (const auto& r : analytics->Reports) keys.push_back(r.Key);
    // The order matters as well: the purchase is reported before the screen hides, so it falls
    // between the show and hide events.
    EXPECT_EQ(keys, (std::vector<std::string>{"DepartureAreaUpgradesScreenShow", "DepartureAreaUpgrade", "DepartureAreaUpgradesScreenHide"}));
    EXPECT_EQ(analytics->Reports[1].Name, "gate_a_AreaLevel");
    EXPECT_EQ(analytics->Reports[1].Amount, 250);
}

// Reaching level 3 changes the plane's skin under the plane camera before
// the board; levels 1, 2 and 4 go straight to the board.
TEST_F(AreaLevelScreenTest, TheSkinSwitchPlaysOnlyWhenTheLevelStartsANewSkin) {
    auto longer = Area({LevelOf(Flight(4, {{Luggage, 4}}), 100, 0), LevelOf(Flight(4, {{Luggage, 4}}), 100, 1),
                        LevelOf(Flight(4, {{Luggage, 4}}), 100, 1), LevelOf(Flight(4, {{Luggage, 4}}), 100, 1),
                        LevelOf(Flight(4, {{Luggage, 4}}), 100, 1)});
    // Keeps the save and replaces the table with one of five levels. The level presenter is built
    // anew over it, with an empty view, as this test does not look at the sign. Both must be
    // replaced before MakeAction is called below.
    upgrades = std::make_shared<DepartureAreaUpgrades>(levels, longer);
    levelPresenter = std::make_shared<DepartureAreaLevelPresenter>(Handle<DepartureAreaLevelView>(), upgrades);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel);
        // Puts the plane back as it stood before this purchase. For level 3 that is the skin of
        // level 2, index 0, while the new level has index 1, so the skin changes. For level 4 both
        // levels give index 1, and the plane camera is skipped.
        skins->SetSkinActive(upgrades->CalcAircraftSkinIndex(level - 1));
        auto run = MakeAction()->RunAsync({});
        engine.RunFrames(1, Dt);
        const bool switches = level == 3;
        EXPECT_EQ(aircraftCamera->GetGameObject().ActiveSelf(), switches);
        EXPECT_EQ(boardCamera->GetGameObject().ActiveSelf(), !switches);
        if (switches) {
            // Counting the frame already run, the checks fall after 7 and 13 frames, about 0.23 s
            // and 0.43 s, so the skin must change between the two.
            engine.RunFrames(6, Dt);  // 0.2 s: the old plane still stands
            EXPECT_TRUE(skin0->ActiveSelf());
            engine.RunFrames(6, Dt);  // 0.4 s: the new plane shows
            EXPECT_TRUE(skin1->ActiveSelf());
            EXPECT_FALSE(skin0->ActiveSelf());
            EXPECT_FALSE(boardCamera->GetGameObject().ActiveSelf()) << "the board waits for the plane's 1.7 s";
            // 54 frames are 1.8 s, past the plane camera's 1.7 s but not past the board's part
            // that follows, so the board camera has to be on here.
            engine.RunFrames(54, Dt);
            EXPECT_FALSE(aircraftCamera->GetGameObject().ActiveSelf());
            EXPECT_TRUE(boardCamera->GetGameObject().ActiveSelf());
        }
        // One more second lets the board's part run out, on the direct path as well as after a
        // skin change.
        engine.RunFrames(30, Dt);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_FALSE(boardCamera->GetGameObject().ActiveSelf());
        EXPECT_EQ(motion->BlocksCount(), 0);
    }
}

// Cancels during the plane camera's part, when the cut-scene holds both the player and a camera,
// and checks that both are given back although the normal end is not reached.
TEST_F(AreaLevelScreenTest, ACancelledCutSceneReleasesThePlayerAndSwitchesItsCameraOff) {
    // Level 3 is the one that starts a new skin, while the plane still shows skin 0 from SetUp.
    // With any smaller level the plane camera would not come on.
    for (int i = 0; i < 3; ++i) upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel);
    CancellationTokenSource cts;
    auto run = MakeAction()->RunAsync(cts.Token());
    engine.RunFrames(3, Dt);
    ASSERT_TRUE(aircraftCamera->GetGameObject().ActiveSelf());
    EXPECT_EQ(motion->BlocksCount(), 1);
    cts.Cancel();
    engine.RunFrames(2, Dt);
    // Cancelling ends the task without success. The unlockers are not refreshed then, since that
    // belongs to a level-up played to its end.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.IsCompletedSuccessfully());
    EXPECT_EQ(motion->BlocksCount(), 0) << "the block is released on cancel";
    EXPECT_FALSE(aircraftCamera->GetGameObject().ActiveSelf());
    EXPECT_EQ(levelService->Refreshes, 0);
}

// Four levels reach the second plane skin: the screen needs two sprites, the
// parked plane two skins and the flight two take-off sounds.
TEST_F(AreaLevelScreenTest, TheLevelScreenAndThePlaneMustCoverEveryPlaneSkinOfTheLevels) {
    GameObject& templateRoot = engine.CreateTemplate("LevelScreen");
    ScreenParts parts;
    Screen& screen = BuildScreen(engine, templateRoot, parts);
    const TemplateRef screenTemplate("LevelScreen", templateRoot);
    auto& flight = engine.CreateObject("Flight").AddComponent<DepartureFlightTimeline>();
    auto sound = std::make_shared<const Brackwell::Utils::Sounds::SoundIdAsset>("PlaneTakeOff", "SoundId", Guid::Parse("d3000000-0000-4000-8000-000000000001"));
    // The same sound stands in both places: the check is about the number of entries and not about
    // their being different.
    SetField(flight, "PlaneSkinToDepartureSound", std::vector<std::shared_ptr<const Brackwell::Utils::Sounds::SoundIdAsset>>{sound, sound});
    // First the complete set, which must pass. Each case below then makes one of the three lists
    // too short, so a refusal can be traced to that list alone.
    EXPECT_NO_THROW(DepartureAreaUpgradesInstaller::CheckSkinsCovered("area: ", screenTemplate, Handle<AircraftSkinsView>(skins), &flight, *config));
    struct Case {
        std::vector<std::string> sprites;
        int skinCount;
        int soundCount;
        std::string field;
    };
    for (const Case& c : std::vector<Case>{{{"Plane0"}, 2, 2, "field AircraftSprites"},
                                           {{"Plane0", "Plane1"}, 1, 2, "field Skins"},
                                           {{"Plane0", "Plane1"}, 2, 1, "field PlaneSkinToDepartureSound"}}) {
        // All three lists are set again for every case; otherwise the shortage of the case before
        // would remain and the wrong field would be named.
        SetField(screen, "AircraftSprites", c.sprites);
        SetField(flight, "PlaneSkinToDepartureSound",
                 std::vector<std::shared_ptr<const Brackwell::Utils::Sounds::SoundIdAsset>>(static_cast<std::size_t>(c.soundCount), sound));
        std::vector<Handle<GameObject>> skinObjects{Handle<GameObject>(skin0)};
        if (c.skinCount > 1) skinObjects.push_back(Handle<GameObject>(skin1));
        SetField(*skins, "Skins", skinObjects);
        try {
            DepartureAreaUpgradesInstaller::CheckSkinsCovered("area: ", screenTemplate, Handle<AircraftSkinsView>(skins), &flight, *config);
            // Records the failure without leaving the loop, so the remaining fields are still
            // tested.
            ADD_FAILURE() << c.field << " is not checked";
        } catch (const InvalidOperation& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

// The screen's own checks after its fields are read: a sprite at least, and
// formats that can show their value.
TEST_F(AreaLevelScreenTest, AScreenWithoutPlaneSpritesOrWithABadFormatIsRefusedWhenRead) {
    struct Case {
        std::vector<std::string> sprites;
        std::string titleFormat, valueFormat, field;
    };
    // Each case breaks one field and keeps the other two valid: no sprites at all, a title format
    // that asks for a second argument when it gets one, and a value format whose brace is not
    // closed.
    for (const Case& c : std::vector<Case>{{{}, "Level {0}", "{0}", "AircraftSprites"},
                                           {{"Plane0"}, "Level {1}", "{0}", "AircraftTitleLabelFormat"},
                                           {{"Plane0"}, "Level {0}", "{0", "NumberUpgradeItemValueFormat"}}) {
        Screen& screen = engine.CreateObject("Screen").AddComponent<Screen>();
        SetField(screen, "AircraftSprites", c.sprites);
        SetField(screen, "AircraftTitleLabelFormat", c.titleFormat);
        SetField(screen, "NumberUpgradeItemValueFormat", c.valueFormat);
        ReadContext context("templates/departures/DepartureAreaLevelScreen.json");
        // The JSON object can stay empty because the values under test are already set on the
        // screen. The reader is there to supply the file name and the field path for the error.
        const nlohmann::json fields = nlohmann::json::object();
        FieldReader reader(context, fields, "DepartureAreaLevelScreen", "DepartureAreaLevelUpgradeScreen.");
        try {
            screen.CheckFields(reader);
            ADD_FAILURE() << c.field << " must be refused";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // The message has to lead a content author to the spot, so it must name both the
            // template file and the full field path, for example
            // "DepartureAreaLevelUpgradeScreen.AircraftSprites".
            EXPECT_NE(what.find("DepartureAreaLevelScreen.json"), std::string::npos) << what;
            EXPECT_NE(what.find("DepartureAreaLevelUpgradeScreen." + c.field), std::string::npos) << what;
        }
    }
}

// A kind outside the known ones must throw, so that a caller does not go on with a wrong or empty
// camera.
TEST_F(AreaLevelScreenTest, AnUnknownCameraKindIsRefused) {
    EXPECT_THROW(cameras->GetCamera(static_cast<DepartureAreaVirtualCameraKind>(5)), ArgumentOutOfRange);
}

} // namespace
