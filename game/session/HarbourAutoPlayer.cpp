#include "game/session/HarbourAutoPlayer.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/session/PlayDriver.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaProductSender.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "world/assistants/CarryAssistantGenerator.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::Game {

using namespace Platform;

namespace {

constexpr const char* AreaPath = "Level/DepartureAreaA";
constexpr const char* LaunchPadPath = "Level/DepartureAreaA/LaunchPad";
constexpr const char* LaunchPadShownPath = "Level/DepartureAreaA/LaunchPad/Pad";
constexpr const char* RewardPilePath = "Level/DepartureAreaA/RewardPile";
constexpr const char* LoadingZonePath = "Level/DepartureAreaA/LoadingZone";
constexpr const char* CrewUnlockPath = "Level/AreaAAssistants/CrewUnlock";
constexpr const char* CarriersPath = "Level/AreaAAssistants/Crew/CarryAssistants";
constexpr const char* UpgradesZonePath = "Level/AreaAAssistants/UpgradesZone";
constexpr const char* UpgradesScreenPath = "Hud/AssistantUpgradesScreen";
constexpr const char* UpgradesScreenClosePath = "Hud/AssistantUpgradesScreen/Panel/Close";
constexpr const char* MoveHandOverlayPath = "Canvas/MoveHand/Overlay";
constexpr const char* HireErrand = "hire a carrier";
constexpr const char* KioskZonePath = "Level/HarbourKioskUnlock/Zone";
constexpr const char* CounterPath = "Level/CheckInCounter";
constexpr const char* PassDropPath = "Level/CheckInCounter/PassDrop";
constexpr const char* LuggagePickupPath = "Level/CheckInCounter/LuggagePickup";
constexpr const char* PrinterPath = "Level/BoardingPassPrinter";
constexpr const char* BinPadPath = "Level/ThrowAwayBin/Pad";

// The spend zones of the carriers' room and the kiosk each ask 50; the first
// carrier costs 300 (content/data/ConfigsData.json). Below that the player
// does not walk there.
constexpr long long RoomPrice = 50;
constexpr long long CarrierPrice = 300;
// The desk is restocked when it holds fewer passes than this.
constexpr int DeskLowPasses = 4;
// Between errands the player looks for the next one this often.
constexpr double IdleLookSeconds = 0.5;

template <class T>
T* ComponentAt(const PlayDriver& driver, std::string_view path, bool activeOnly = true) {
    GameObject* object = driver.Find(path, activeOnly);
    return object ? object->GetComponent<T>() : nullptr;
}

float FlatDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    d.y = 0.0f;
    return glm::length(d);
}

} // namespace

HarbourAutoPlayer::HarbourAutoPlayer(PlayDriver& driver) : _driver(driver) {
    if (Scene* gameplay = driver.Engine().FindScene("Gameplay")) {
        if (auto scope = driver.Session().Context().SceneContainer(*gameplay)) {
            _player = scope->TryResolve<Gameplay::Player::IPlayerCharacterService>();
        }
    }
}

HarbourAutoPlayer::~HarbourAutoPlayer() = default;

GameObject* HarbourAutoPlayer::Find(std::string_view path) const { return _driver.Find(path); }

Vector3 HarbourAutoPlayer::Where() const {
    const auto* character = _player ? _player->Character() : nullptr;
    return character ? character->GetTransform().Position() : Vector3(0.0f);
}

int HarbourAutoPlayer::Carried(std::string_view product) const {
    auto* character = _player ? _player->Character() : nullptr;
    auto id = std::dynamic_pointer_cast<const Products::ProductPersistenceId>(
        _driver.Session().Context().Content().Ids().Find(product));
    return character && id ? character->ProductsStack().CountOf(id) : 0;
}

int HarbourAutoPlayer::Capacity() const {
    auto* character = _player ? _player->Character() : nullptr;
    return character ? character->GetStackCapacity() : 0;
}

long long HarbourAutoPlayer::Money() const {
    for (const auto& entry : _driver.Session().Wallet())
        if (entry.Currency == "Money") return entry.Amount;
    return -1;
}

void HarbourAutoPlayer::Begin(std::string name, std::vector<Step> steps) {
    _errand = std::move(name);
    _steps = std::move(steps);
    _step = 0;
    _stepStarted = false;
    ++_started;
}

void HarbourAutoPlayer::Abandon(std::string why) {
    ++_abandoned;
    _lastAbandoned = _errand + ": " + why;
    _driver.LetGoOfJoystick();
    _steps.clear();
    _errand = "idle";
}

bool HarbourAutoPlayer::ChooseErrand() {
    auto* area = ComponentAt<Level::Departures::DepartureArea>(_driver, AreaPath);
    if (!_player || !_player->Character() || !area) return false;
    const long long money = Money();
    const int passes = Carried("BoardingPass");
    const int luggage = Carried("Luggage");
    auto* carriers = ComponentAt<Gameplay::Assistants::CarryAssistantGenerator>(_driver, CarriersPath);
    const bool hasCarrier = carriers && !carriers->Assistants().empty();

    if (Find(LaunchPadShownPath) && !area->IsFlightPlaying()) {
        Begin("launch the flight",
              {{Step::Kind::Walk, LaunchPadPath, 0.4f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [area] { return area->IsFlightPlaying(); }, 5.0},
               {Step::Kind::Wait, {}, 0.0f, [area] { return !area->IsFlightPlaying(); }, 60.0}});
        return true;
    }
    if (auto* pile = ComponentAt<Level::Departures::DepartureAreaProductSender>(_driver, RewardPilePath);
        pile && pile->ProductsAmountProp().Value() > 0 && Find(std::string(RewardPilePath) + "/Zone")) {
        Begin("collect the reward pile",
              {{Step::Kind::Walk, std::string(RewardPilePath) + "/Zone", 0.5f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [pile] { return pile->ProductsAmountProp().Value() == 0; }, 15.0}});
        return true;
    }
    auto* crew = ComponentAt<Level::Unlocker>(_driver, CrewUnlockPath, false);
    const std::string crewZone = std::string(CrewUnlockPath) + "/Zone";
    if (crew && !crew->IsUnlocked() && money >= RoomPrice && Find(crewZone)) {
        Begin("open the carriers' room", {{Step::Kind::Walk, crewZone, 0.4f, {}, 40.0},
                                          {Step::Kind::Wait, {}, 0.0f, [crew] { return crew->IsUnlocked(); }, 15.0}});
        return true;
    }
    if (crew && crew->IsUnlocked() && !hasCarrier && money >= CarrierPrice && Find(UpgradesZonePath)) {
        const std::string buy = std::string(UpgradesScreenPath) + "/Panel/Rows/Count/Buy";
        Begin(HireErrand,
              {{Step::Kind::Walk, UpgradesZonePath, 0.4f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [this] { return Find(UpgradesScreenPath) != nullptr; }, 5.0},
               {Step::Kind::Press, buy, 0.0f, {}, 1.0},
               {Step::Kind::Wait, {}, 0.0f,
                [this] {
                    auto* generator = ComponentAt<Gameplay::Assistants::CarryAssistantGenerator>(_driver, CarriersPath);
                    return generator && !generator->Assistants().empty();
                },
                5.0}});
        return true;
    }
    if (money >= RoomPrice && Find(KioskZonePath)) {
        Begin("open the kiosk", {{Step::Kind::Walk, KioskZonePath, 0.4f, {}, 40.0},
                                 {Step::Kind::Wait, {}, 0.0f, [this] { return Find(KioskZonePath) == nullptr; }, 15.0}});
        return true;
    }
    auto* counter = ComponentAt<Level::ProductExchanger>(_driver, CounterPath);
    auto* printer = ComponentAt<Level::ProductSender>(_driver, PrinterPath);
    if (passes > 0 && counter) {
        Begin("lay passes on the desk",
              {{Step::Kind::Walk, PassDropPath, 0.3f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [this] { return Carried("BoardingPass") == 0; }, 8.0}});
        return true;
    }
    if (counter && printer && luggage == 0 && counter->SendingStack().Count() < DeskLowPasses &&
        printer->ProductsAmountProp().Value() > 0) {
        const int want = std::min(Capacity(), printer->ProductsAmountProp().Value());
        Begin("fetch passes from the printer",
              {{Step::Kind::Walk, std::string(PrinterPath) + "/Pad", 0.4f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [this, want] { return Carried("BoardingPass") >= want; }, 6.0}});
        return true;
    }
    auto* pickup = ComponentAt<Level::ProductSender>(_driver, LuggagePickupPath);
    const bool flightLacksCargo = !area->ProductConditionStatesStorage()->GetAllConditionsMetProp().Value();
    if (luggage > 0) {
        if (!area->IsFlightPlaying() && flightLacksCargo) {
            Begin("load luggage", {{Step::Kind::Walk, LoadingZonePath, 0.5f, {}, 40.0},
                                   {Step::Kind::Wait, {}, 0.0f, [this] { return Carried("Luggage") == 0; }, 10.0}});
        } else {
            Begin("throw luggage away", {{Step::Kind::Walk, BinPadPath, 0.4f, {}, 40.0},
                                         {Step::Kind::Wait, {}, 0.0f, [this] { return Carried("Luggage") == 0; }, 8.0}});
        }
        return true;
    }
    if (!hasCarrier && pickup && pickup->ProductsAmountProp().Value() > 0 && flightLacksCargo && !area->IsFlightPlaying()) {
        Begin("pick luggage up", {{Step::Kind::Walk, LuggagePickupPath, 0.3f, {}, 40.0},
                                  {Step::Kind::Wait, {}, 0.0f, [this] { return Carried("Luggage") > 0; }, 4.0}});
        return true;
    }
    return false;
}

bool HarbourAutoPlayer::StartStep() {
    Step& step = _steps[_step];
    _stepStarted = true;
    _stepEnd = _driver.Session().GameSeconds() + step.Seconds;
    if (step.Action != Step::Kind::Walk) return true;
    GameObject* target = Find(step.Path);
    if (!target) return false;
    const Vector3 to = target->GetTransform().Position();
    _route = {to};
    _corner = 0;
    // Round the quay's edges and walls the way the navigation mesh leads.
    if (_driver.Engine().HasSystem(FrameSystemSlot::Navigation)) {
        const auto& navigation = _driver.Engine().System<NavigationWorld>();
        NavMeshPath path;
        if (navigation.HasMesh() && navigation.CalculatePath(Where(), to, path) && !path.Corners.empty()) {
            _route = path.Corners;
            _route.push_back(to);
        }
    }
    return true;
}

void HarbourAutoPlayer::Update() {
    if (_driver.Session().IsFinished()) return;
    // The first-launch hand covers the screen until it is tapped, and an
    // upgrades screen opened by walking across its zone covers the joystick.
    if (Find(MoveHandOverlayPath)) {
        _driver.LetGoOfJoystick();
        (void)_driver.PressButton(MoveHandOverlayPath);
        return;
    }
    if (_errand != HireErrand && Find(UpgradesScreenPath) && Find(UpgradesScreenClosePath)) {
        _driver.LetGoOfJoystick();
        (void)_driver.PressButton(UpgradesScreenClosePath);
        return;
    }
    if (_steps.empty() || _step >= _steps.size()) {
        _steps.clear();
        _errand = "idle";
        _driver.LetGoOfJoystick();
        if (_driver.Session().GameSeconds() < _nextChoice) return;
        _nextChoice = _driver.Session().GameSeconds() + IdleLookSeconds;
        if (!ChooseErrand()) return;
    }
    if (!_stepStarted && !StartStep()) {
        Abandon("step " + std::to_string(_step) + ": no \"" + _steps[_step].Path + "\"");
        return;
    }
    Step& step = _steps[_step];
    if (_driver.Session().GameSeconds() >= _stepEnd) {
        Abandon("step " + std::to_string(_step) + (step.Path.empty() ? std::string() : " \"" + step.Path + "\"") +
                " did not finish within " + std::to_string(int(step.Seconds)) + " s");
        return;
    }
    bool finished = false;
    switch (step.Action) {
    case Step::Kind::Walk: {
        const Vector3 at = Where();
        while (_corner < _route.size() && FlatDistance(at, _route[_corner]) <= step.Reach) ++_corner;
        if (_corner >= _route.size()) {
            _driver.LetGoOfJoystick();
            finished = true;
        } else if (auto aimed = _driver.AimJoystickToward(at, _route[_corner]); !aimed) {
            Abandon("the joystick: " + aimed.Message());
            return;
        }
        break;
    }
    case Step::Kind::Wait:
        _driver.LetGoOfJoystick();
        finished = step.Done();
        break;
    case Step::Kind::Press:
        _driver.LetGoOfJoystick();
        if (auto pressed = _driver.PressButton(step.Path); !pressed) {
            Abandon("the tap on \"" + step.Path + "\": " + pressed.Message());
            return;
        }
        finished = true;
        break;
    }
    if (finished) {
        ++_step;
        _stepStarted = false;
    }
}

} // namespace Brackwell::Dockmere::Game
