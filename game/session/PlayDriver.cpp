/*
 * Turns wishes such as a tap, a walk or a wait into pointer moves and stepped frames of one owned
 * game session. An object path leads to a scene object, this to a screen point, and the point goes
 * to the session's pointer before the session is stepped. Boot has to come first, since the
 * driving methods reach the game through Session(), which throws without one. The joystick methods
 * share the pointer's held state between calls: the first presses, later ones only move, and a
 * release ends the drag. Walking builds on this, with WalkTo choosing the points and SteerAlong
 * dragging toward each in turn.
 */
#include "game/session/PlayDriver.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/cameras/CameraBrain.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/render/SceneRenderCamera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/input/TouchMotionInput.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::Game {

using namespace Brackwell::Platform;

namespace {

std::string Text(const Vector2& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

// Passes a point through if it lies on the screen, edges included: on a 1080 by 1920 screen (1080,
// 0) passes and (1081, 0) gives nullopt. An empty point stays empty, so a failed projection and an
// off-screen point look alike to the caller.
std::optional<Vector2> OnScreen(const std::optional<Vector2>& point, const Vector2& screen) {
    if (!point || point->x < 0 || point->y < 0 || point->x > screen.x || point->y > screen.y) return std::nullopt;
    return point;
}

// Where a tap on the object lands: the centre of its rect on a canvas
// covering the screen; the centre of a world-space rect, or of a collider,
// where the camera that sees it shows it. Null when that is off the screen.
std::optional<Vector2> TapPointOf(GameObject& object, Platform::Engine& engine) {
    // The rect is tried first and settles the matter: an object with both a rect and a collider
    // does not fall back to the collider when its rect has no point on the screen.
    if (auto* rect = object.GetComponent<RectTransform>()) {
        const Canvas* root = rect->RootCanvas();
        if (!root) return std::nullopt;
        if (std::optional<UiRect> screen = rect->ScreenRect()) return OnScreen(screen->Center(), root->ScreenSize());
        // A canvas's own camera wins over the main one. If it is not a GameCamera the cast gives
        // null and the result is nullopt, not a second try with the main camera.
        const auto* camera = root->WorldCamera() ? dynamic_cast<const GameCamera*>(root->WorldCamera())
                                                 : GameCamera::Main(engine);
        // The centre goes from the rect's space to the canvas plane, where z is 0, then through
        // the canvas's transform to the world and from there to the screen.
        const std::optional<Vector2> onCanvas = rect->LocalToCanvas(rect->LocalRect().Center());
        if (!camera || !onCanvas) return std::nullopt;
        const Vector3 world = root->GetTransform().TransformPoint({onCanvas->x, onCanvas->y, 0.0f});
        return OnScreen(camera->WorldToScreenPoint(world), camera->ScreenSize());
    }
    if (auto* collider = object.GetComponent<Collider>()) {
        const GameCamera* camera = GameCamera::Main(engine);
        if (!camera) return std::nullopt;
        return OnScreen(camera->WorldToScreenPoint(collider->ComputeWorldShape().Center), camera->ScreenSize());
    }
    return std::nullopt;
}

} // namespace

// The settings are kept because each Boot builds its session from them. WaitForEvent counts from
// this recorder, whichever sink the settings name.
PlayDriver::PlayDriver(GameSessionSettings settings)
    : _settings(std::move(settings)), _analytics(std::make_shared<RecordingAnalyticsSdk>()) {
    if (!_settings.Project.AnalyticsSdk) _settings.Project.AnalyticsSdk = _analytics;
}

PlayDriver::~PlayDriver() = default;

void PlayDriver::Boot() {
    // The old session is destroyed before the next is built, so the driver does not hold two
    // sessions on the same save folder at once.
    _session.reset();
    // Each launch has its own pointer, as each process has.
    _settings.Project.Pointer = nullptr;
    _session = std::make_unique<GameSession>(_settings);
    GameSession* session = _session.get();
    // The lambda holds a raw pointer to this session, so each Boot has to replace it. It is in
    // place before the session's own Boot runs, so the frame number can be read during the
    // start-up.
    _analytics->FrameOf = [session] { return session->Engine().GetTime().FrameCount(); };
    _session->Boot();
}

// Throws before the first Boot and after Reset. Close leaves the session object in place, so a
// closed game can still be asked for its state.
GameSession& PlayDriver::Session() const {
    if (!_session) throw std::logic_error("the driver has not booted the game");
    return *_session;
}

// Does nothing without a session, which lets Restart call it before any Boot.
void PlayDriver::Close() {
    if (_session) _session->Close();
}

void PlayDriver::Reset() { _session.reset(); }

// Close comes before Boot because Boot destroys the session, and the new launch should find the
// save the old one wrote. Only what Boot throws becomes a failure here; an exception from Close or
// from the wait goes on to the caller.
DriveResult PlayDriver::Restart(double gameSeconds) {
    Close();
    try {
        Boot();
    } catch (const std::exception& e) {
        return DriveResult::Failure() << "the game did not start again: " << e.what();
    }
    return WaitForGameplay(gameSeconds);
}

// Changes the stored value directly and runs no frame. The currency is matched by the exact name
// of its product id.
DriveResult PlayDriver::AddToWallet(std::string_view currency, long long amount) {
    auto& project = Session().Context().Project();
    auto storage = project.TryResolve<Products::ICommonProductStorage>();
    auto data = project.TryResolve<Products::CommonProductsData>();
    if (!storage || !data) return DriveResult::Failure() << "the wallet is not loaded";
    for (const auto& entry : data->GetAll()) {
        if (entry.Id()->Name() != currency) continue;
        std::shared_ptr<Persistence::ProductPersistentComponent> value;
        if (!storage->TryGet(*entry.Id(), value) || !value) return DriveResult::Failure() << "the wallet is not loaded";
        // The sum is made in long long and clamped before the cast, so it stays between 0 and the
        // largest int: with 50 held, adding -80 leaves 0, not -30, and a large gain stops at the
        // top instead of wrapping.
        const long long next = std::max(0LL, static_cast<long long>(value->Value()) + amount);
        value->SetValue(static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max())));
        return DriveResult::Success();
    }
    return DriveResult::Failure() << "the wallet has no currency \"" << currency << "\"";
}

// The limit counts game time, not real time. The text in what is followed by "did not happen
// within", so callers word it as a noun phrase.
DriveResult PlayDriver::WaitUntil(const std::function<bool()>& cond, double gameSeconds,
                                                 std::string_view what) {
    const double start = Session().GameSeconds();
    if (Session().RunUntil(cond, gameSeconds)) return DriveResult::Success();
    return DriveResult::Failure() << what << " did not happen within " << gameSeconds << " game seconds (waited from "
                                         << start << " s to " << Session().GameSeconds() << " s"
                                         << (Session().IsFinished() ? ", and the game quit" : "") << ")";
}

// Counts every report the recorder holds, not just those after the call, and Boot does not clear
// it, so reports from before a Restart count too. To wait for a new one when two have already
// come, ask for a count of 3.
DriveResult PlayDriver::WaitForEvent(std::string_view name, double gameSeconds, int count) {
    DriveResult result = WaitUntil([&] { return _analytics->Count(name) >= count; }, gameSeconds,
                            "the analytics report \"" + std::string(name) + "\"" +
                                (count > 1 ? " x" + std::to_string(count) : std::string()));
    // The total so far tells a report that did not come at all from one that came too few times.
    if (!result) result << "; it came " << _analytics->Count(name) << " times";
    return result;
}

DriveResult PlayDriver::WaitForGameplay(double gameSeconds) {
    // A start-up that stopped ends the wait at once, with its reason.
    DriveResult result = WaitUntil(
        [this] {
            // The gameplay scene alone is not enough: while the start-up scene is still loaded
            // beside it, the wait goes on.
            return !Session().StartupError().empty() ||
                   (Engine().FindScene("Startup") == nullptr && Engine().FindScene("Gameplay") != nullptr);
        },
        gameSeconds, "the gameplay scene replacing the start-up scene");
    // A stopped start-up also meets the condition, so the wait itself then reports success. The
    // error is looked at afterwards and replaces that result.
    if (const std::string error = Session().StartupError(); !error.empty()) {
        return DriveResult::Failure() << "the start-up stopped: " << error;
    }
    return result;
}

// Splits the path at its slashes: for "Canvas/Panel/Button" the root is Canvas, and Panel and
// Button are then looked up one child per turn. The kept objects are searched last, so a match in
// a loaded scene wins over a kept one.
GameObject* PlayDriver::Find(std::string_view path, bool activeOnly) const {
    const std::size_t slash = path.find('/');
    // Without a slash the position is npos and substr takes the whole path as the root's name,
    // which leaves no children to walk.
    const std::string_view rootName = path.substr(0, slash);
    std::vector<Scene*> scenes = Engine().LoadedScenes();
    scenes.push_back(&Engine().KeptBucket());
    for (Scene* scene : scenes) {
        GameObject* object = scene->FindRoot(rootName);
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        while (object && !rest.empty()) {
            const std::size_t next = rest.find('/');
            object = object->FindChild(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        // An inactive match does not end the search, since a later scene may have an active object
        // at the same path.
        if (object && (!activeOnly || object->ActiveInHierarchy())) return object;
    }
    return nullptr;
}

// All checks come before the pointer is touched, so a failed tap leaves no press behind and runs
// no frame.
DriveResult PlayDriver::PressButton(std::string_view path) {
    GameObject* button = Find(path);
    if (!button) return DriveResult::Failure() << "no active object at \"" << path << "\"";
    const std::optional<Vector2> tapPoint = TapPointOf(*button, Engine());
    if (!tapPoint) return DriveResult::Failure() << "\"" << path << "\" is not on the screen";
    const Vector2 centre = *tapPoint;
    auto* events = Engine().FindFirstObjectOfType<EventSystem>();
    if (!events) return DriveResult::Failure() << "no event system to take the tap";
    std::optional<PointerHit> hit = events->Raycast(centre);
    GameObject* target = hit ? hit->Target.Get() : nullptr;
    bool underIt = false;
    // Climbs from the object that was hit to its root. A label or icon inside the button may be
    // what the ray meets, so a hit on a descendant counts as the button, while a hit on its parent
    // or on something covering it does not.
    for (GameObject* o = target; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr) {
        if (o == button) underIt = true;
    }
    if (!underIt) {
        return DriveResult::Failure() << "a tap at " << Text(centre) << " would not reach \"" << path << "\"; it hits "
                                             << (target ? "\"" + target->Name() + "\"" : std::string("nothing"));
    }
    // This is the same pointer the joystick uses, and the tap ends by releasing it, so a held
    // joystick does not outlast a tap. The release gets a step of its own so that the game sees it
    // before the caller goes on.
    Session().Pointer()->Press(centre);
    for (int i = 0; i < TapFrames; ++i) Session().Step();
    Session().Pointer()->Release();
    Session().Step();
    return DriveResult::Success();
}

DriveResult PlayDriver::HoldJoystick(Vector2 direction, std::string_view joystick) {
    return MoveJoystick(direction, joystick, true);
}

DriveResult PlayDriver::AimJoystickToward(const Vector3& from, const Vector3& to) {
    return MoveJoystick(ScreenDirectionOf(to - from), "Canvas/Joystick", false);
}

// Tests for a session first because Session() would throw without one, so it can be called after
// Reset.
void PlayDriver::LetGoOfJoystick() {
    if (_session && Session().Pointer()->Held()) Session().Pointer()->Release();
}

// Measures the joystick anew on each call, so a layout that changes during a drag is followed.
// With runFrames the first call steps two frames, one for the press and one for the drag, and
// later calls step one.
DriveResult PlayDriver::MoveJoystick(Vector2 direction, std::string_view joystick, bool runFrames) {
    GameObject* area = Find(joystick);
    if (!area) return DriveResult::Failure() << "no active joystick at \"" << joystick << "\"";
    auto* input = area->GetComponent<Input::TouchMotionInput>();
    if (!input) return DriveResult::Failure() << "\"" << joystick << "\" has no touch motion input";
    auto* rect = area->GetComponent<RectTransform>();
    std::optional<UiRect> screen = rect ? rect->ScreenRect() : std::nullopt;
    if (!screen) return DriveResult::Failure() << "the joystick \"" << joystick << "\" has no rect on the screen";
    // Pixels of the input's full drag, measured in its own dragging plane.
    const RectTransform* plane = input->DraggingPlane() ? input->DraggingPlane() : rect;
    // Two screen points one pixel apart are mapped into the plane; the distance between them is
    // the number of local points in a pixel. A distance of zero is refused because the next step
    // divides by it.
    auto origin = RectTransform::ScreenToLocal(*plane, screen->Center(), nullptr);
    auto step = RectTransform::ScreenToLocal(*plane, screen->Center() + Vector2(1.0f, 0.0f), nullptr);
    if (!origin || !step || glm::length(*step - *origin) <= 0.0f) {
        return DriveResult::Failure() << "the joystick's plane does not map screen points";
    }
    // If a pixel covers 0.5 local points and full input takes 100 of them, the pointer has to move
    // 200 pixels.
    _joystickPixelsForFullInput = input->DragLocalPointsForFullInput() / glm::length(*step - *origin);
    _joystickCentre = screen->Center();
    auto pointer = Session().Pointer();
    if (!pointer->Held()) {
        pointer->Press(_joystickCentre);
        // The press must reach the joystick in a frame of its own before the
        // drag moves it; a caller that steps the game drags on its next call.
        if (!runFrames) return DriveResult::Success();
        Session().Step();
    }
    // The offset is taken from the centre, not from the pointer's last place, so repeating a
    // direction holds the same drag instead of adding to it. The direction's length is not clamped
    // here.
    pointer->Move(_joystickCentre + direction * _joystickPixelsForFullInput);
    if (runFrames) Session().Step();
    return DriveResult::Success();
}

Vector2 PlayDriver::ScreenDirectionOf(const Vector3& worldDirection) const {
    Quaternion rotation = SceneRenderCamera(Engine()).CurrentView().Rotation;
    // The brain's output pose is preferred over the scene camera's view, but only while the brain
    // is active and has a virtual camera or is blending.
    if (const auto* brain = Engine().FindFirstObjectOfType<CameraBrain>();
        brain && brain->IsActiveAndEnabled() && (brain->ActiveVirtualCamera() || brain->IsBlending())) {
        rotation = brain->OutputPose().Rotation;
    }
    // The camera's axes laid flat on the ground: its right is the screen's
    // x, its forward the screen's y.
    Vector3 right = rotation * Vector3(1.0f, 0.0f, 0.0f);
    Vector3 forward = rotation * Vector3(0.0f, 0.0f, 1.0f);
    // Flattening shortens a tilted axis, which is why both are normalized before use: a camera
    // pitched 60 degrees down has a forward of flat length 0.5, and without that step moves up the
    // screen would count half.
    right.y = 0.0f;
    forward.y = 0.0f;
    // A camera looking straight down has no flat forward to normalize. Its up axis then lies along
    // the ground toward the top of the screen and takes its place.
    if (glm::length(forward) < 1e-4f) forward = rotation * Vector3(0.0f, 1.0f, 0.0f), forward.y = 0.0f;
    const Vector3 flat(worldDirection.x, 0.0f, worldDirection.z);
    // With an unturned camera, a world direction of (3, 5, 4) loses its height, gives (3, 4) on
    // the screen and returns (0.6, 0.8). A direction near zero returns zero, as it cannot be
    // normalized, and the stick is then held at its centre.
    Vector2 screen(glm::dot(flat, glm::normalize(right)), glm::dot(flat, glm::normalize(forward)));
    return glm::length(screen) > 1e-6f ? glm::normalize(screen) : Vector2(0.0f, 0.0f);
}

// Steps the game through HoldJoystick, which is what makes time pass in SteerAlong's loop.
DriveResult PlayDriver::HoldJoystickToward(const Vector3& from, const Vector3& to) {
    return HoldJoystick(ScreenDirectionOf(to - from));
}

// The time limit covers the whole path, not each point. A point already within reach is passed
// without a frame.
DriveResult PlayDriver::SteerAlong(const std::vector<Vector3>& path, const std::function<Vector3()>& position,
                                                  float reach, double gameSeconds) {
    const double end = Session().GameSeconds() + gameSeconds;
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto flatDistance = [&] {
            Vector3 d = path[i] - position();
            // Height is left out, so a point above or below the walker still counts as reached
            // once it is close enough on the ground.
            d.y = 0.0f;
            return glm::length(d);
        };
        while (flatDistance() > reach) {
            // The small margin takes up rounding in the clock, so a time a hair short of the end
            // does not buy another frame.
            if (Session().IsFinished() || Session().GameSeconds() + 1e-9 >= end) {
                ReleaseJoystick();
                return DriveResult::Failure() << "point " << i << " of the path was not reached within " << gameSeconds
                                                     << " game seconds (still " << flatDistance() << " away)";
            }
            // The direction is worked out again every turn from the current position, so the
            // steering corrects itself as the walker is pushed aside or the camera turns. The
            // stick stays held from one point to the next.
            if (auto held = HoldJoystickToward(position(), path[i]); !held) {
                ReleaseJoystick();
                return held;
            }
        }
    }
    ReleaseJoystick();
    return DriveResult::Success();
}

// The step lets the game see the release; otherwise a press right after it could fall in the same
// frame. No frame is run when nothing is held.
void PlayDriver::ReleaseJoystick() {
    if (!_session || !Session().Pointer()->Held()) return;
    Session().Pointer()->Release();
    Session().Step();
}

nlohmann::json PlayDriver::ReadSave() const {
    std::ifstream in(DataDir() / "Save.json");
    if (!in) return nullptr;
    // The last argument turns parse exceptions off: a damaged file gives a discarded value, which
    // SavedCount's array check refuses just as it does the null of a missing file.
    return nlohmann::json::parse(in, nullptr, false);
}

// Save records carry a GUID, so the name is first looked up in the running session's content ids;
// this needs a booted game as well as a file.
std::optional<long long> PlayDriver::SavedCount(std::string_view persistenceId) const {
    auto id = Session().Context().Content().Ids().Find(persistenceId);
    if (!id) return std::nullopt;
    const std::string guid = id->GetGuid().ToString();
    const nlohmann::json save = ReadSave();
    if (!save.is_array()) return std::nullopt;
    for (const nlohmann::json& record : save) {
        if (!record.is_object() || record.value("Id", std::string()) != guid) continue;
        for (const nlohmann::json& component : record.value("Components", nlohmann::json::array())) {
            // A component's fields may sit inside a "Component" wrapper or directly in the
            // component, and both forms are read. The first whole-number Value in a matching
            // record wins; one such as 2.5 is passed over.
            const nlohmann::json& body = component.contains("Component") ? component["Component"] : component;
            if (body.is_object() && body.contains("Value") && body["Value"].is_number_integer()) {
                return body["Value"].get<long long>();
            }
        }
    }
    return std::nullopt;
}

std::optional<Vector3> PlayDriver::PlayerPosition() const {
    Scene* gameplay = Engine().FindScene("Gameplay");
    if (!gameplay) return std::nullopt;
    // The player service is resolved from the gameplay scene's container, not the project's. Each
    // link may be absent while the scene loads, and a missing one gives nullopt.
    auto container = Session().Context().SceneContainer(*gameplay);
    auto player = container ? container->TryResolve<Gameplay::Player::IPlayerCharacterService>() : nullptr;
    const auto* character = player ? player->Character() : nullptr;
    if (!character) return std::nullopt;
    return character->GetTransform().Position();
}

DriveResult PlayDriver::WalkTo(std::string_view path, float reach, double gameSeconds) {
    GameObject* target = Find(path);
    if (!target) return DriveResult::Failure() << "no active object at \"" << path << "\" to walk to";
    const std::optional<Vector3> from = PlayerPosition();
    if (!from) return DriveResult::Failure() << "there is no player to walk to \"" << path << "\"";
    // The target's position is read once, so if the object moves the walk still goes to where it
    // stood at the start.
    const Vector3 to = target->GetTransform().Position();
    std::vector<Vector3> points{to};
    // Round the quay's edges and walls the way the navigation mesh leads.
    if (Engine().HasSystem(FrameSystemSlot::Navigation)) {
        const auto& navigation = Engine().System<NavigationWorld>();
        NavMeshPath route;
        if (navigation.HasMesh() && navigation.CalculatePath(*from, to, route) && !route.Corners.empty()) {
            points = route.Corners;
            // The target is added after the corners so that reach is measured from the object
            // itself, not from the route's last corner.
            points.push_back(to);
        }
    }
    // The position is looked up anew on each read, so no pointer to the character is kept across
    // frames.
    DriveResult result = SteerAlong(points, [this] { return PlayerPosition().value_or(Vector3(0.0f)); }, reach, gameSeconds);
    if (!result) result << " walking to \"" << path << "\"";
    return result;
}

// If the joystick was held, the frame that releases it comes on top of gameSeconds.
DriveResult PlayDriver::StandStill(double gameSeconds) {
    ReleaseJoystick();
    Session().RunFor(gameSeconds);
    if (Session().IsFinished()) return DriveResult::Failure() << "the game quit while standing still";
    return DriveResult::Success();
}

} // namespace Brackwell::Dockmere::Game
