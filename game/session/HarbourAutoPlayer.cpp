#include "game/session/HarbourAutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>

#include "game/session/PlayDriver.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaProductSender.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "world/assistants/CarryAssistantGenerator.hpp"
#include "world/boat/WeaponBoatFlow.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/fish/FishFlow.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/queues/LooseQueue.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Game {

using namespace Platform;

namespace {

// A departure area and its crew, as the level places them.
struct AreaPaths {
    const char* Area;
    const char* LoadingZone;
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
    {"Level/DepartureAreaA", "Level/DepartureAreaA/LoadingZone", "Level/DepartureAreaA/LaunchPad",
     "Level/DepartureAreaA/LaunchPad/Pad",
     "Level/DepartureAreaA/RewardPile", "Level/AreaAAssistants/CrewUnlock", "Level/AreaAAssistants/Crew/CarryAssistants",
     "Level/AreaAAssistants/UpgradesZone", 50, 300},
    {"Level/DepartureAreaB", "Level/DepartureAreaB/LoadingZone", "Level/DepartureAreaB/LaunchPad",
     "Level/DepartureAreaB/LaunchPad/Pad",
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
constexpr const char* CrewUpgradeErrand = "buy a crew upgrade";
constexpr const char* BoatUpgradeErrand = "upgrade the fishing boat";
// The crew's upgrades bought at its upgrades screen beyond the first carrier,
// each the row that sells it.
struct CrewUpgrade {
    Configs::DepartureAreaUpgradeKind Kind;
    const char* Row;
};
constexpr CrewUpgrade CrewUpgrades[] = {
    {Configs::DepartureAreaUpgradeKind::AssistantStackCapacity, "Capacity"},
    {Configs::DepartureAreaUpgradeKind::AssistantMoveSpeed, "Speed"},
    {Configs::DepartureAreaUpgradeKind::AssistantGateServiceDuration, "GateService"},
};
constexpr const char* PlayerUpgradeErrand = "buy a player upgrade";
constexpr const char* PlayerUpgradeStationPath = "Harbour/PlayerUpgradeStation";
constexpr const char* PlayerUpgradesScreenPath = "Hud/GameplayUpgradesScreen";
constexpr const char* PlayerUpgradesScreenClosePath = "Hud/GameplayUpgradesScreen/Panel/Close";
// An area's level screen, opened by standing still on its gold pad (which
// lies on the way to area B's launch pad); it holds the player in place
// until closed. The scripted player never buys area levels.
constexpr const char* AreaLevelScreenPath = "Hud/DepartureAreaLevelScreen";
constexpr const char* AreaLevelScreenClosePath = "Hud/DepartureAreaLevelScreen/Panel/Close";
// The player's own upgrades worth buying to keep up with a busy harbour,
// with data/GameplayUpgradesConfig.json's prices of the levels after the
// first; bought only with this much more in the wallet, so a carrier's hire
// never waits for them.
struct PlayerUpgrade {
    Configs::GameplayUpgradeKind Kind;
    const char* Row;
    long long Prices[3];
};
constexpr PlayerUpgrade PlayerUpgrades[] = {
    {Configs::GameplayUpgradeKind::PlayerStackCapacity, "StackCapacity", {150, 400, 900}},
    {Configs::GameplayUpgradeKind::PlayerMoveSpeed, "MoveSpeed", {120, 350, 800}},
};
constexpr long long PlayerUpgradeReserve = 500;
// An upgrades screen is given this long to settle before its button is tapped.
constexpr double ScreenSettleSeconds = 0.6;
// After an upgrade errand is given up (the screen did not open, or the
// purchase did not happen), no upgrade is tried for this long: the player
// goes about other errands, and so off the pad whose screen opens only on a
// fresh visit.
constexpr double UpgradeRetrySeconds = 30.0;
// The fishing boat's upgrade spot raises its hold from the first level's
// 3 fish to the top level's 6 for 80 (streaming/Configs.json's FishingBoat).
constexpr const char* BoatUpgradeSpotPath = "Harbour/UpgradeSpots/FishingBoatUpgradeSpot";
constexpr int BoatTopCapacity = 6;
constexpr long long BoatUpgradePrice = 80;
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
// Pads that act on whoever crosses them: the pickups hand over what their
// station holds, the fish pier's pad seats the player in the boat. A walk to
// anywhere else goes round them, keeping this clear of their trigger, on the
// side away from what lies behind them (the stack handed out, the boat)
// where the quay allows.
struct GiverPad {
    const char* Pad;
    const char* Behind;
};
constexpr GiverPad GiverPads[] = {
    {"Level/CratePacker/OutputPad", "Level/CratePacker/Shelf"},
    {"Level/SushiKitchen/CounterPad", "Level/SushiKitchen/Counter"},
    {"Level/CheckInCounter/LuggagePickup", "Level/CheckInCounter/LuggageIntake"},
    {"Level/CheckInCounter/AnimalPickup", "Level/CheckInCounter/AnimalIntake"},
    {"Level/CheckInCounter2/LuggagePickup", "Level/CheckInCounter2/LuggageIntake"},
    {"Level/CheckInCounter2/AnimalPickup", "Level/CheckInCounter2/AnimalIntake"},
    {"Harbour/FishPier/BoardingZone", "Harbour/FishPier/Boat"},
};
constexpr float GiverPadMargin = 0.8f;

// Goods made from fish, each carried from its station's pickup to the
// plane of the area that asks for it (Areas' index).
struct FishGoods {
    const char* Product;
    const char* Pickup;
    std::size_t Area;
};
constexpr FishGoods FishMade[] = {
    {"FishCrate", "Level/CratePacker/OutputPad", 1},
    {"Sushi", "Level/SushiKitchen/CounterPad", 0},
};
constexpr const char* BoatPath = "Harbour/FishPier/Boat";
constexpr const char* BoardingZonePath = "Harbour/FishPier/BoardingZone";
constexpr const char* MooringPath = "Harbour/FishPier/Mooring";
constexpr const char* ShoalPath = "Harbour/FishShoal";
constexpr const char* PackerInputPath = "Level/CratePacker/InputPad";
constexpr const char* PackerTablePath = "Level/CratePacker/Table";
constexpr const char* PackerShelfPath = "Level/CratePacker/Shelf";
constexpr const char* FishDropPadPath = "Level/SushiKitchen/FishDrop/Pad";
constexpr const char* FishDropCratePath = "Level/SushiKitchen/FishDrop/Crate";
constexpr const char* KitchenCounterPadPath = "Level/SushiKitchen/CounterPad";
// The crate packer's table holds this many fish (data/ConfigsData.json).
constexpr int PackerTableFish = 10;
// Fish are short while the stations hold less than the planes lack now and
// will ask for on this many flights more.
constexpr int FlightsStocked = 3;
// The boat steers through the fish for this long at most once it holds a
// catch; with an empty hold it gives up after twice that.
constexpr double FishingSeconds = 45.0;
// The boat is in the mooring's trigger when this near its centre.
constexpr float MooringReach = 1.0f;

// The desk is restocked when it holds fewer passes than this, and before a
// fishing trip a plane waits for only when it holds fewer than the second.
constexpr int DeskLowPasses = 4;
constexpr int DeskEmptyPasses = 2;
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
            _playerUpgrades = scope->TryResolve<Progression::GameplayUpgradesLevelStorage>();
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

int HarbourAutoPlayer::CarriedInAll() const {
    auto* character = _player ? _player->Character() : nullptr;
    return character ? character->ProductsStack().Count() : 0;
}

namespace {

std::shared_ptr<const Products::ProductPersistenceId> ProductNamed(const PlayDriver& driver, std::string_view product) {
    return std::dynamic_pointer_cast<const Products::ProductPersistenceId>(
        driver.Session().Context().Content().Ids().Find(product));
}

std::optional<Level::Departures::DepartureConditionState> ConditionOf(const PlayDriver& driver,
                                                                     const Level::Departures::DepartureArea& area,
                                                                     std::string_view product) {
    const auto id = ProductNamed(driver, product);
    const auto& storage = area.ProductConditionStatesStorage();
    if (!id || !storage || !storage->HasConditionStateProp(id)) return std::nullopt;
    return storage->GetConditionStateProp(id).Value();
}

int StackCount(const PlayDriver& driver, std::string_view path) {
    auto* stack = ComponentAt<ItemsStacking::ProductsStack>(driver, path);
    return stack ? stack->Count() : 0;
}

} // namespace

int HarbourAutoPlayer::Lacking(const Level::Departures::DepartureArea& area, std::string_view product) const {
    const auto condition = ConditionOf(_driver, area, product);
    return condition ? std::max(0, condition->LeftValue()) : 0;
}

int HarbourAutoPlayer::AskedFor(const Level::Departures::DepartureArea& area, std::string_view product) const {
    const auto condition = ConditionOf(_driver, area, product);
    return condition ? condition->TargetValue() : 0;
}

double HarbourAutoPlayer::StepSeconds() const { return _driver.Session().GameSeconds() - _stepBegan; }

Boat::WeaponBoatFlow* HarbourAutoPlayer::FishingBoat() const {
    auto* boat = ComponentAt<Boat::WeaponBoatFlow>(_driver, BoatPath);
    return boat && boat->View() && boat->View()->ActiveSkin() ? boat : nullptr;
}

Vector3 HarbourAutoPlayer::BoatAt() const {
    auto* boat = FishingBoat();
    return boat ? boat->GetTransform().Position() : Where();
}

std::optional<Vector3> HarbourAutoPlayer::NearestFish() const {
    GameObject* shoal = Find(ShoalPath);
    if (!shoal) return std::nullopt;
    const Vector3 from = BoatAt();
    std::optional<Vector3> nearest;
    for (GameObject* child : shoal->Children()) {
        auto* fish = child->GetComponent<Fishing::FishFlow>();
        if (!fish || fish->IsCaught() || !child->ActiveInHierarchy()) continue;
        const Vector3 at = child->GetTransform().Position();
        if (!nearest || FlatDistance(from, at) < FlatDistance(from, *nearest)) nearest = at;
    }
    return nearest;
}

// A station runs short when what it holds (crates and fish waiting to be
// packed; sushi and fish waiting to be cooked) falls below what the plane
// still lacks plus three flights more, so the next flights do not wait for a
// trip either.
int HarbourAutoPlayer::CratesShort() const {
    auto* area = ComponentAt<Level::Departures::DepartureArea>(_driver, Areas[1].Area);
    if (!area || !Find(PackerInputPath)) return 0;
    const int wanted = Lacking(*area, "FishCrate") + FlightsStocked * AskedFor(*area, "FishCrate");
    const int held = StackCount(_driver, PackerTablePath) + StackCount(_driver, PackerShelfPath);
    return std::max(0, std::min(wanted - held, PackerTableFish - StackCount(_driver, PackerTablePath)));
}

int HarbourAutoPlayer::SushiShort() const {
    auto* area = ComponentAt<Level::Departures::DepartureArea>(_driver, Areas[0].Area);
    auto* counter = ComponentAt<Level::ProductSender>(_driver, KitchenCounterPadPath);
    if (!area || !counter || !Find(FishDropPadPath)) return 0;
    const int wanted = Lacking(*area, "Sushi") + FlightsStocked * AskedFor(*area, "Sushi");
    const int held = counter->ProductsAmountProp().Value() + StackCount(_driver, FishDropCratePath);
    return std::max(0, wanted - held);
}

bool HarbourAutoPlayer::FishShortForWaitingPlane() const {
    auto* areaB = ComponentAt<Level::Departures::DepartureArea>(_driver, Areas[1].Area);
    if (areaB && Find(PackerInputPath) &&
        Lacking(*areaB, "FishCrate") > StackCount(_driver, PackerTablePath) + StackCount(_driver, PackerShelfPath))
        return true;
    auto* areaA = ComponentAt<Level::Departures::DepartureArea>(_driver, Areas[0].Area);
    auto* counter = ComponentAt<Level::ProductSender>(_driver, KitchenCounterPadPath);
    return areaA && counter && Find(FishDropPadPath) &&
           Lacking(*areaA, "Sushi") > counter->ProductsAmountProp().Value() + StackCount(_driver, FishDropCratePath);
}

bool HarbourAutoPlayer::TripWanted() const {
    auto* boat = FishingBoat();
    if (!boat || boat->IsAboard() || boat->IsGivingFish() || CarriedInAll() > 0) return false;
    // A trip for less than a hold's worth only when the hold cannot be
    // filled anyway: the table's room is what limits it.
    return CratesShort() > 0 || SushiShort() > 0;
}

std::vector<HarbourAutoPlayer::Step> HarbourAutoPlayer::SailHomeSteps(bool leavePierFirst) {
    std::vector<Step> steps;
    auto* boat = FishingBoat();
    if (!boat) return steps;
    Handle<Boat::WeaponBoatFlow> flow(boat);
    // Landing waits for the boat to have left the mooring since boarding.
    if (leavePierFirst) {
        Step out{Step::Kind::Sail, {}, 0.0f, [flow] { return !flow.Get() || flow.Get()->DeparturedOnce(); }, 30.0};
        out.Toward = [this]() -> std::optional<Vector3> {
            GameObject* shoal = Find(ShoalPath);
            return shoal ? std::optional<Vector3>(shoal->GetTransform().Position()) : std::nullopt;
        };
        steps.push_back(std::move(out));
    }
    Step home{Step::Kind::Sail, {}, 0.0f,
              [this] {
                  GameObject* mooring = Find(MooringPath);
                  return !mooring || FlatDistance(BoatAt(), mooring->GetTransform().Position()) <= MooringReach;
              },
              40.0};
    home.Toward = [this]() -> std::optional<Vector3> {
        GameObject* mooring = Find(MooringPath);
        return mooring ? std::optional<Vector3>(mooring->GetTransform().Position()) : std::nullopt;
    };
    steps.push_back(std::move(home));
    // At rest in the mooring the player is put ashore, then handed the catch.
    steps.push_back({Step::Kind::Wait, {}, 0.0f, [flow] { return !flow.Get() || !flow.Get()->IsAboard(); }, 6.0});
    steps.push_back({Step::Kind::Wait, {}, 0.0f, [flow] { return !flow.Get() || !flow.Get()->IsGivingFish(); }, 10.0});
    return steps;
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
    if (_errand == CrewUpgradeErrand || _errand == PlayerUpgradeErrand || _errand == BoatUpgradeErrand)
        _upgradesResumeAt = _driver.Session().GameSeconds() + UpgradeRetrySeconds;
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
    // Still in the boat (a trip given up, or the boarding pad crossed on the
    // way elsewhere): every other errand walks, so the boat goes home first.
    if (auto* boat = FishingBoat(); boat && boat->IsAboard()) {
        Begin("sail back to the fish pier", SailHomeSteps(!boat->DeparturedOnce()));
        return true;
    }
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
                   {Step::Kind::Wait, {}, 0.0f, [open] { return open->IsFlightPlaying(); }, 5.0}});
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
    const bool upgrading = _driver.Session().GameSeconds() >= _upgradesResumeAt;
    // The player's own capacity and speed, the cheapest next level first.
    if (upgrading && _playerUpgrades && Find(PlayerUpgradeStationPath)) {
        const PlayerUpgrade* cheapest = nullptr;
        long long price = 0;
        for (const PlayerUpgrade& upgrade : PlayerUpgrades) {
            const int level = _playerUpgrades->GetLevelProp(upgrade.Kind).Value();
            if (level < 0 || level >= int(std::size(upgrade.Prices))) continue;
            if (!cheapest || upgrade.Prices[level] < price) {
                cheapest = &upgrade;
                price = upgrade.Prices[level];
            }
        }
        if (cheapest && money >= price + PlayerUpgradeReserve) {
            const auto kind = cheapest->Kind;
            const int level = _playerUpgrades->GetLevelProp(kind).Value();
            auto levels = _playerUpgrades;
            Begin(PlayerUpgradeErrand,
                  // Standing still on the station's pad opens its screen, which
                  // holds the player where it stands.
                  {{Step::Kind::Walk, PlayerUpgradeStationPath, 0.4f,
                    [this] { return Find(PlayerUpgradesScreenPath) != nullptr; }, 40.0},
                   {Step::Kind::Wait, {}, 0.0f, [this] { return Find(PlayerUpgradesScreenPath) != nullptr; }, 5.0},
                   {Step::Kind::Wait, {}, 0.0f, [this] { return StepSeconds() >= ScreenSettleSeconds; }, 2.0},
                   {Step::Kind::Press, std::string(PlayerUpgradesScreenPath) + "/Panel/Rows/" + cheapest->Row + "/Buy", 0.0f, {},
                    1.0},
                   {Step::Kind::Wait, {}, 0.0f, [levels, kind, level] { return levels->GetLevelProp(kind).Value() > level; },
                    5.0},
                   // The screen opens afresh after the level's presentation.
                   {Step::Kind::Wait, {}, 0.0f, [this] { return Find(PlayerUpgradesScreenClosePath) != nullptr; }, 15.0},
                   {Step::Kind::Press, PlayerUpgradesScreenClosePath, 0.0f, {}, 1.0}});
            return true;
        }
    }
    if (auto* boat = FishingBoat(); upgrading && boat && boat->View()->Capacity() < BoatTopCapacity && Find(BoatUpgradeSpotPath) &&
                                     money >= BoatUpgradePrice + PlayerUpgradeReserve) {
        Handle<Boat::WeaponBoatFlow> flow(boat);
        const int hold = boat->View()->Capacity();
        Begin(BoatUpgradeErrand,
              {{Step::Kind::Walk, BoatUpgradeSpotPath, 0.4f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f,
                [flow, hold] { return !flow.Get() || !flow.Get()->View() || flow.Get()->View()->Capacity() > hold; }, 10.0}});
        return true;
    }
    // Each hired crew's carrying, speed and gate service, with the same
    // money to spare as the player's own upgrades.
    for (const AreaPaths& paths : Areas) {
        auto* open = ComponentAt<Level::Departures::DepartureArea>(_driver, paths.Area);
        auto* carriers = ComponentAt<Gameplay::Assistants::CarryAssistantGenerator>(_driver, paths.Carriers);
        if (!upgrading || !open || !open->Upgrades() || !carriers || carriers->Assistants().empty() ||
            !Find(paths.UpgradesZone))
            continue;
        for (const CrewUpgrade& upgrade : CrewUpgrades) {
            const int level = open->Upgrades()->GetLevelProp(upgrade.Kind).Value();
            const auto& levels = open->Upgrades()->Config().GetNumberUpgradeConfigs(upgrade.Kind);
            if (level < 0 || level + 1 >= int(levels.size()) ||
                money < levels[std::size_t(level) + 1].UpgradePrice() + PlayerUpgradeReserve)
                continue;
            auto upgrades = open->Upgrades();
            const auto kind = upgrade.Kind;
            Begin(CrewUpgradeErrand,
                  {{Step::Kind::Walk, paths.UpgradesZone, 0.4f, [this] { return Find(UpgradesScreenPath) != nullptr; }, 40.0},
                   {Step::Kind::Wait, {}, 0.0f, [this] { return Find(UpgradesScreenPath) != nullptr; }, 5.0},
                   {Step::Kind::Wait, {}, 0.0f, [this] { return StepSeconds() >= ScreenSettleSeconds; }, 2.0},
                   {Step::Kind::Press, std::string(UpgradesScreenPath) + "/Panel/Rows/" + upgrade.Row + "/Buy", 0.0f, {}, 1.0},
                   {Step::Kind::Wait, {}, 0.0f, [upgrades, kind, level] { return upgrades->GetLevelProp(kind).Value() > level; },
                    5.0},
                   {Step::Kind::Press, UpgradesScreenClosePath, 0.0f, {}, 1.0}});
            return true;
        }
    }
    if (money >= KioskPrice && Find(KioskZonePath)) {
        Begin("open the kiosk", {{Step::Kind::Walk, KioskZonePath, 0.4f, {}, 40.0},
                                 {Step::Kind::Wait, {}, 0.0f, [this] { return Find(KioskZonePath) == nullptr; }, 15.0}});
        return true;
    }
    // The catch goes where fish are short: the crate packer for area B's
    // crates first, then the sushi kitchen; where neither wants it, onto the
    // packer's table while it has room, else the kitchen's drop, else the bin.
    if (const int fish = Carried("Fish"); fish > 0) {
        const bool packer = Find(PackerInputPath) && StackCount(_driver, PackerTablePath) < PackerTableFish;
        const bool kitchen = Find(FishDropPadPath) != nullptr;
        const char* drop = packer && (CratesShort() > 0 || SushiShort() == 0) ? PackerInputPath
                           : kitchen                                          ? FishDropPadPath
                           : packer                                           ? PackerInputPath
                                                                              : BinPadPath;
        Begin(std::string("drop the catch at ") + drop,
              {{Step::Kind::Walk, drop, 0.4f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [this] { return Carried("Fish") == 0; }, 12.0}});
        return true;
    }
    // Crates and sushi on the player's stack go to the plane asking for them.
    for (const FishGoods& goods : FishMade) {
        const int carried = Carried(goods.Product);
        if (carried == 0) continue;
        auto* to = ComponentAt<Level::Departures::DepartureArea>(_driver, Areas[goods.Area].Area);
        const std::string product = goods.Product;
        if (to && !to->IsFlightPlaying() && Lacking(*to, goods.Product) > 0) {
            Begin(std::string("load ") + goods.Product + " at " + Areas[goods.Area].Area,
                  {{Step::Kind::Walk, Areas[goods.Area].LoadingZone, 0.5f, {}, 40.0},
                   {Step::Kind::Wait, {}, 0.0f, [this, product] { return Carried(product) == 0; }, 10.0}});
        } else {
            Begin(std::string("throw ") + goods.Product + " away",
                  {{Step::Kind::Walk, BinPadPath, 0.4f, {}, 40.0},
                   {Step::Kind::Wait, {}, 0.0f, [this, product] { return Carried(product) == 0; }, 8.0}});
        }
        return true;
    }
    // Passes go to the open desk that holds the fewest; before a fishing
    // trip every desk is filled up further.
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
    // A fishing trip comes next once the desks hold a few passes; while a
    // plane waits for more than its station holds (the whole flight waits
    // for the trip), once no desk is about to run out.
    const bool tripWanted = TripWanted();
    const bool tripUrgent = tripWanted && FishShortForWaitingPlane();
    const bool fetchPasses = lowest && printer && luggage == 0 && printer->ProductsAmountProp().Value() > 0;
    if (fetchPasses && lowestPasses < (tripUrgent ? DeskEmptyPasses : DeskLowPasses)) {
        const int want = std::min(Capacity(), printer->ProductsAmountProp().Value());
        Begin("fetch passes from the printer",
              {{Step::Kind::Walk, std::string(PrinterPath) + "/Pad", 0.4f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f, [this, want] { return Carried("BoardingPass") >= want; }, 6.0}});
        return true;
    }
    if (tripWanted) return BeginFishingTrip();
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
    // Crates and sushi waiting at their pickups, for a plane whose carriers
    // do not fetch them (none hired, or no standing places at the pickup).
    for (const FishGoods& goods : FishMade) {
        auto* to = ComponentAt<Level::Departures::DepartureArea>(_driver, Areas[goods.Area].Area);
        GameObject* at = Find(goods.Pickup);
        auto* sender = at ? at->GetComponent<Level::ProductSender>() : nullptr;
        if (!to || !sender || to->IsFlightPlaying() || CarriedInAll() > 0) continue;
        const int lacking = Lacking(*to, goods.Product);
        const int ready = sender->ProductsAmountProp().Value();
        if (lacking == 0 || ready == 0) continue;
        auto* carriers = ComponentAt<Gameplay::Assistants::CarryAssistantGenerator>(_driver, Areas[goods.Area].Carriers);
        const bool fetched = carriers && !carriers->Assistants().empty() &&
                             at->GetComponentInChildren<::Brackwell::Utils::Queue::LooseQueue>(false) != nullptr;
        if (fetched) continue;
        const int want = std::min({lacking, ready, Capacity()});
        const std::string product = goods.Product;
        Handle<Level::ProductSender> held(sender);
        Begin(std::string("pick ") + goods.Product + " up",
              {{Step::Kind::Walk, goods.Pickup, 0.3f, {}, 40.0},
               {Step::Kind::Wait, {}, 0.0f,
                [this, product, want, held] {
                    const int carried = Carried(product);
                    return carried >= want || (carried > 0 && (!held.Get() || held.Get()->ProductsAmountProp().Value() == 0));
                },
                6.0}});
        return true;
    }
    return false;
}

bool HarbourAutoPlayer::BeginFishingTrip() {
    auto* boat = FishingBoat();
    Handle<Boat::WeaponBoatFlow> flow(boat);
    std::vector<Step> steps;
    // Onto the boarding pad: the player is seated in the boat as it steps on.
    steps.push_back({Step::Kind::Walk, BoardingZonePath, 0.2f, [flow] { return !flow.Get() || flow.Get()->IsAboard(); },
                     60.0});
    steps.push_back({Step::Kind::Wait, {}, 0.0f, [flow] { return !flow.Get() || flow.Get()->IsAboard(); }, 3.0});
    // Through the nearest fish until the hold is full, or a catch is
    // aboard and the time is up.
    Step fishing{Step::Kind::Sail, {}, 0.0f,
                 [this, flow] {
                     auto* boatFlow = flow.Get();
                     auto* view = boatFlow ? boatFlow->View() : nullptr;
                     if (!view) return true;
                     const int caught = view->CountOfProducts(boatFlow->FishId());
                     return caught >= view->Capacity() ||
                            (caught > 0 && StepSeconds() >= FishingSeconds);
                 },
                 2.0 * FishingSeconds};
    fishing.Toward = [this] { return NearestFish(); };
    steps.push_back(std::move(fishing));
    // A hold filled on an earlier trip (what did not fit on the player's
    // stack stays aboard) may end the fishing at the mooring: the boat sails
    // out first then, as landing waits for it to have left.
    for (Step& step : SailHomeSteps(true)) steps.push_back(std::move(step));
    Begin("fish for the crate packer and the sushi kitchen", std::move(steps));
    return true;
}

bool HarbourAutoPlayer::StartStep() {
    Step& step = _steps[_step];
    _stepStarted = true;
    _stepBegan = _driver.Session().GameSeconds();
    _stepEnd = _stepBegan + step.Seconds;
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
    AvoidGiverPads(step.Path);
    if (step.Path != BinPadPath) AvoidBinPad();
    return true;
}

int HarbourAutoPlayer::FirstLegNear(Vector3 centre, Vector3 half, float margin) const {
    Vector3 from = Where();
    for (std::size_t i = 0; i < _route.size(); ++i) {
        if (SegmentNearBox(from, _route[i], centre, half, margin)) return int(i);
        from = _route[i];
    }
    return -1;
}

void HarbourAutoPlayer::RerouteFrom(std::size_t leg, std::vector<Vector3> via) {
    if (_route.empty() || via.empty()) return;
    const Vector3 to = _route.back();
    _route.resize(std::min(leg, _route.size() - 1));
    _route.insert(_route.end(), via.begin(), via.end());
    if (_driver.Engine().HasSystem(FrameSystemSlot::Navigation)) {
        const auto& navigation = _driver.Engine().System<NavigationWorld>();
        NavMeshPath path;
        if (navigation.HasMesh() && navigation.CalculatePath(via.back(), to, path))
            _route.insert(_route.end(), path.Corners.begin(), path.Corners.end());
    }
    _route.push_back(to);
}

bool HarbourAutoPlayer::OnWalkableQuay(Vector3 at) const {
    if (!_driver.Engine().HasSystem(FrameSystemSlot::Navigation)) return true;
    const auto& navigation = _driver.Engine().System<NavigationWorld>();
    if (!navigation.HasMesh()) return true;
    const auto onMesh = navigation.SamplePosition(at, 0.5f);
    return onMesh && FlatDistance(*onMesh, at) < 0.05f;
}

void HarbourAutoPlayer::AvoidGiverPads(std::string_view target) {
    for (const GiverPad& giver : GiverPads) {
        GameObject* pad = target == giver.Pad ? nullptr : Find(giver.Pad);
        auto* box = pad ? pad->GetComponent<BoxCollider>() : nullptr;
        GameObject* behind = Find(giver.Behind);
        if (!box || !behind || _route.empty()) continue;
        const Vector3 centre = pad->GetTransform().Position();
        const Vector3 half = box->Size() * 0.5f + Vector3(GiverPadMargin);
        const int leg = FirstLegNear(centre, half, 0.0f);
        if (leg < 0) continue;
        const Vector3 legStart = leg == 0 ? Where() : _route[std::size_t(leg) - 1];
        // Round the side away from what lies behind the pad, or else the
        // nearest other side whose corners lie on the walkable quay (a pad
        // at the quay's edge has water beyond it).
        Vector3 away = centre - behind->GetTransform().Position();
        away.y = 0.0f;
        Vector3 sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        std::stable_sort(std::begin(sides), std::end(sides),
                         [&](const Vector3& a, const Vector3& b) { return glm::dot(a, away) > glm::dot(b, away); });
        for (const Vector3& side : sides) {
            const Vector3 along(std::abs(side.z), 0.0f, std::abs(side.x));
            const Vector3 edge = centre + Vector3(side.x * half.x, 0.0f, side.z * half.z);
            Vector3 first = edge - Vector3(along.x * half.x, 0.0f, along.z * half.z);
            Vector3 second = edge + Vector3(along.x * half.x, 0.0f, along.z * half.z);
            if (!OnWalkableQuay(first) || !OnWalkableQuay(second)) continue;
            if (FlatDistance(legStart, second) < FlatDistance(legStart, first)) std::swap(first, second);
            RerouteFrom(std::size_t(leg), {first, second});
            break;
        }
    }
}

void HarbourAutoPlayer::AvoidBinPad() {
    GameObject* bin = Find(BinPath);
    GameObject* pad = Find(BinPadPath);
    if (!bin || !pad || _route.empty()) return;
    const Vector3 centre = pad->GetTransform().Position();
    const Vector3 half(BinPadHalfSize[0], 0.0f, BinPadHalfSize[1]);
    const int leg = FirstLegNear(centre, half, BinPadMargin);
    if (leg < 0) return;
    Vector3 away = bin->GetTransform().Position() - centre;
    away.y = 0.0f;
    if (glm::length(away) < 1e-3f) return;
    RerouteFrom(std::size_t(leg), {bin->GetTransform().Position() + glm::normalize(away) * BinDetourDistance});
}

void HarbourAutoPlayer::Update() {
    if (_driver.Session().IsFinished()) return;
    // The first-launch hand covers the screen until it is tapped, and an
    // upgrades or level screen opened by walking across its zone covers the
    // joystick.
    if (Find(MoveHandOverlayPath)) {
        _driver.LetGoOfJoystick();
        (void)_driver.PressButton(MoveHandOverlayPath);
        return;
    }
    if (_errand != HireErrand && _errand != CrewUpgradeErrand && Find(UpgradesScreenPath) && Find(UpgradesScreenClosePath)) {
        _driver.LetGoOfJoystick();
        (void)_driver.PressButton(UpgradesScreenClosePath);
        return;
    }
    if (_errand != PlayerUpgradeErrand && Find(PlayerUpgradesScreenPath) && Find(PlayerUpgradesScreenClosePath)) {
        _driver.LetGoOfJoystick();
        (void)_driver.PressButton(PlayerUpgradesScreenClosePath);
        return;
    }
    if (Find(AreaLevelScreenPath) && Find(AreaLevelScreenClosePath)) {
        _driver.LetGoOfJoystick();
        (void)_driver.PressButton(AreaLevelScreenClosePath);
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
        if (step.Done && step.Done()) {
            _driver.LetGoOfJoystick();
            finished = true;
            break;
        }
        // Seated in the boat on the way (across the fish pier's pad): the
        // joystick steers the boat now, so the boat goes home first.
        if (auto* boat = FishingBoat(); boat && boat->IsAboard()) {
            Abandon("step " + std::to_string(_step) + ": boarded the boat on the way to \"" + step.Path + "\"");
            return;
        }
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
    case Step::Kind::Sail: {
        // Put ashore already (the boat came to rest in the mooring): the
        // joystick would walk the player off instead.
        if (auto* boat = FishingBoat(); !boat || !boat->IsAboard()) {
            _driver.LetGoOfJoystick();
            finished = true;
            break;
        }
        const std::optional<Vector3> to = step.Done() ? std::nullopt : step.Toward();
        if (!to) {
            _driver.LetGoOfJoystick();
            finished = step.Done();
        } else if (auto aimed = _driver.AimJoystickToward(BoatAt(), *to); !aimed) {
            Abandon("the joystick: " + aimed.Message());
            return;
        }
        break;
    }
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
