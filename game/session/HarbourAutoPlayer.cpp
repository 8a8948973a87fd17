#include "game/session/HarbourAutoPlayer.hpp"

#include <algorithm>
#include <cmath>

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

// A departure area and its crew, as the level places them.
struct AreaPaths {
    const char* Area;
    const char* LaunchPad;
    const char* LaunchPadShown;
    const char* RewardPile;
    const char* CrewUnlock;
    const char* Carriers;
    const char* UpgradesZone;
    long long RoomPrice;
    long long CarrierPrice;
};
// Area A first: its errands keep their order ahead of area B's. The rooms'
// and first carriers' prices are content/data/ConfigsData.json's; below them
// the player does not walk there.
constexpr AreaPaths Areas[] = {
    {"Level/DepartureAreaA", "Level/DepartureAreaA/LaunchPad", "Level/DepartureAreaA/LaunchPad/Pad",
     "Level/DepartureAreaA/RewardPile", "Level/AreaAAssistants/CrewUnlock", "Level/AreaAAssistants/Crew/CarryAssistants",
     "Level/AreaAAssistants/UpgradesZone", 50, 300},
    {"Level/DepartureAreaB", "Level/DepartureAreaB/LaunchPad", "Level/DepartureAreaB/LaunchPad/Pad",
     "Level/DepartureAreaB/RewardPile", "Level/AreaBAssistants/CrewUnlock", "Level/AreaBAssistants/Crew/CarryAssistants",
     "Level/AreaBAssistants/UpgradesZone", 100, 400},
};
// The check-in counters, each with its desk's drop pad.
struct CounterPaths {
    const char* Counter;
    const char* PassDrop;
};
constexpr CounterPaths Counters[] = {
    {"Level/CheckInCounter", "Level/CheckInCounter/PassDrop"},
    {"Level/CheckInCounter2", "Level/CheckInCounter2/PassDrop"},
};
constexpr const char* AreaAPath = "Level/DepartureAreaA";
constexpr const char* LoadingZonePath = "Level/DepartureAreaA/LoadingZone";
constexpr const char* AreaACarriersPath = "Level/AreaAAssistants/Crew/CarryAssistants";
constexpr const char* UpgradesScreenPath = "Hud/AssistantUpgradesScreen";
constexpr const char* UpgradesScreenClosePath = "Hud/AssistantUpgradesScreen/Panel/Close";
constexpr const char* MoveHandOverlayPath = "Canvas/MoveHand/Overlay";
constexpr const char* HireErrand = "hire a carrier";
constexpr const char* KioskZonePath = "Level/HarbourKioskUnlock/Zone";
constexpr long long KioskPrice = 50;
constexpr const char* LuggagePickupPath = "Level/CheckInCounter/LuggagePickup";
constexpr const char* PrinterPath = "Level/BoardingPassPrinter";
constexpr const char* BinPath = "Level/ThrowAwayBin";
constexpr const char* BinPadPath = "Level/ThrowAwayBin/Pad";
// The bin pad's trigger (content/templates/stations/ThrowAwayBin.json), half
// its x and z size; the clearance a walk keeps from it and how far beyond the
// bin, on the side away from its pad, a walk that would cross it goes round.
constexpr float BinPadHalfSize[2] = {0.9f, 0.7f};
constexpr float BinPadMargin = 0.6f;
constexpr float BinDetourDistance = 1.3f;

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

// Whether the flat segment a-b passes within `margin` of the box centred at
// `centre` with half extents `half` (x, z).
bool SegmentNearBox(Vector3 a, Vector3 b, Vector3 centre, Vector3 half, float margin) {
    constexpr int Samples = 24;
    for (int i = 0; i <= Samples; ++i) {
        const Vector3 p = a + (b - a) * (float(i) / Samples);
        if (std::abs(p.x - centre.x) <= half.x + margin && std::abs(p.z - centre.z) <= half.z + margin) return true;
    }
    return false;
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
    // Area A is the one every other errand needs (its luggage is the player's
    // to carry until a carrier is hired); area B joins once its spot opens.
    auto* area = ComponentAt<Level::Departures::DepartureArea>(_driver, AreaAPath);
    if (!_player || !_player->Character() || !area) return false;
    const long long money = Money();
    const int passes = Carried("BoardingPass");
    const int luggage = Carried("Luggage");
    auto* areaACarriers = ComponentAt<Gameplay::Assistants::CarryAssistantGenerator>(_driver, AreaACarriersPath);
    const bool hasCarrier = areaACarriers && !areaACarriers->Assistants().empty();

    for (const AreaPaths& paths : Areas) {
        auto* open = ComponentAt<Level::Departures::DepartureArea>(_driver, paths.Area);
        if (open && Find(paths.LaunchPadShown) && !open->IsFlightPlaying()) {
            Begin(std::string("launch the flight at ") + paths.Area,
                  {{Step::Kind::Walk, paths.LaunchPad, 0.4f, {}, 40.0},
                   {Step::Kind::Wait, {}, 0.0f, [open] { return open->IsFlightPlaying(); }, 5.0},
                   {Step::Kind::Wait, {}, 0.0f, [open] { return !open->IsFlightPlaying(); }, 60.0}});
            return true;
        }
    }
    for (const AreaPaths& paths : Areas) {
        const std::string zone = std::string(paths.RewardPile) + "/Zone";
        if (auto* pile = ComponentAt<Level::Departures::DepartureAreaProductSender>(_driver, paths.RewardPile);
            pile && pile->ProductsAmountProp().Value() > 0 && Find(zone)) {
            Begin(std::string("collect the reward pile at ") + paths.Area,
                  {{Step::Kind::Walk, zone, 0.5f, {}, 40.0},
                   {Step::Kind::Wait, {}, 0.0f, [pile] { return pile->ProductsAmountProp().Value() == 0; }, 15.0}});
            return true;
        }
    }
    for (const AreaPaths& paths : Areas) {
        auto* crew = ComponentAt<Level::Unlocker>(_driver, paths.CrewUnlock, false);
        const std::string crewZone = std::string(paths.CrewUnlock) + "/Zone";
        if (crew && !crew->IsUnlocked() && money >= paths.RoomPrice && Find(crewZone)) {
            Begin("open the carriers' room", {{Step::Kind::Walk, crewZone, 0.4f, {}, 40.0},
                                              {Step::Kind::Wait, {}, 0.0f, [crew] { return crew->IsUnlocked(); }, 15.0}});
            return true;
        }
        auto* carriers = ComponentAt<Gameplay::Assistants::CarryAssistantGenerator>(_driver, paths.Carriers);
        const bool hired = carriers && !carriers->Assistants().empty();
        if (crew && crew->IsUnlocked() && !hired && money >= paths.CarrierPrice && Find(paths.UpgradesZone)) {
            const std::string buy = std::string(UpgradesScreenPath) + "/Panel/Rows/Count/Buy";
            const std::string carriersPath = paths.Carriers;
            Begin(HireErrand,
                  {{Step::Kind::Walk, paths.UpgradesZone, 0.4f, {}, 40.0},
                   {Step::Kind::Wait, {}, 0.0f, [this] { return Find(UpgradesScreenPath) != nullptr; }, 5.0},
                   {Step::Kind::Press, buy, 0.0f, {}, 1.0},
                   {Step::Kind::Wait, {}, 0.0f,
                    [this, carriersPath] {
                        auto* generator = ComponentAt<Gameplay::Assistants::CarryAssistantGenerator>(_driver, carriersPath);
                        return generator && !generator->Assistants().empty();
                    },
                    5.0}});
            return true;
        }
    }
    if (money >= KioskPrice && Find(KioskZonePath)) {
        Begin("open the kiosk", {{Step::Kind::Walk, KioskZonePath, 0.4f, {}, 40.0},
                                 {Step::Kind::Wait, {}, 0.0f, [this] { return Find(KioskZonePath) == nullptr; }, 15.0}});
        return true;
    }
    // Passes go to the open desk that holds the fewest.
    const CounterPaths* lowest = nullptr;
    int lowestPasses = 0;
    for (const CounterPaths& paths : Counters) {
        auto* counter = ComponentAt<Level::ProductExchanger>(_driver, paths.Counter);
        if (!counter || !Find(paths.PassDrop)) continue;
        const int onDesk = counter->SendingStack().Count();
        if (!lowest || onDesk < lowestPasses) {
            lowest = &paths;
            lowestPasses = onDesk;
        }
    }
    auto* printer = ComponentAt<Level::ProductSender>(_driver, PrinterPath);
    if (passes > 0 && lowest) {
        Begin(std::string("lay passes on the desk of ") + lowest->Counter,
              {{Step::Kind::Walk, lowest->PassDrop, 0.3f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [this] { return Carried("BoardingPass") == 0; }, 8.0}});
        return true;
    }
    if (lowest && printer && luggage == 0 && lowestPasses < DeskLowPasses && printer->ProductsAmountProp().Value() > 0) {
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
    // The bin's pad takes whatever is carried across it (passes go back to
    // the printer), so a walk to anywhere else goes round the bin's far side.
    if (step.Path != BinPadPath) AvoidBinPad();
    return true;
}

void HarbourAutoPlayer::AvoidBinPad() {
    GameObject* bin = Find(BinPath);
    GameObject* pad = Find(BinPadPath);
    if (!bin || !pad || _route.empty()) return;
    const Vector3 centre = pad->GetTransform().Position();
    const Vector3 half(BinPadHalfSize[0], 0.0f, BinPadHalfSize[1]);
    Vector3 from = Where();
    bool crosses = false;
    for (const Vector3& corner : _route) {
        crosses = crosses || SegmentNearBox(from, corner, centre, half, BinPadMargin);
        from = corner;
    }
    if (!crosses) return;
    Vector3 away = bin->GetTransform().Position() - centre;
    away.y = 0.0f;
    if (glm::length(away) < 1e-3f) return;
    const Vector3 detour = bin->GetTransform().Position() + glm::normalize(away) * BinDetourDistance;
    const Vector3 to = _route.back();
    _route = {detour};
    if (_driver.Engine().HasSystem(FrameSystemSlot::Navigation)) {
        const auto& navigation = _driver.Engine().System<NavigationWorld>();
        NavMeshPath path;
        if (navigation.HasMesh() && navigation.CalculatePath(detour, to, path))
            _route.insert(_route.end(), path.Corners.begin(), path.Corners.end());
    }
    _route.push_back(to);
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
