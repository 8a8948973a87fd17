// A small fish pier for the boat's tests: a boarding zone at (0, 0, -1.3),
// a mooring zone around the boat at (0, 0, 3) with a pulsing post, the boat
// with two skins (each with a seat, a fish hold and a catch net), a player
// standing clear of the zone, a joystick the test holds, fish the test
// drops into the water, and a camera-focus queue that answers at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/camera/CameraTargetingOverrides.hpp"
#include "foundation/camera/ICameraTargetingHandle.hpp"
#include "foundation/camera/ICameraTargetingService.hpp"
#include "foundation/persistence/PersistentObject.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/text/Guid.hpp"
#include "shell/input/IMotionInput.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/PlayerCharacterConfig.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/boat/WeaponBoatBlackboard.hpp"
#include "world/boat/WeaponBoatFlow.hpp"
#include "world/boat/WeaponBoatSkinView.hpp"
#include "world/boat/WeaponBoatView.hpp"
#include "world/boat/WeaponBoatViewTrigger.hpp"
#include "world/boat/WeaponMotion.hpp"
#include "world/characters/Character.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"
#include "world/fish/FishFlow.hpp"
#include "world/fish/FishTrigger.hpp"
#include "world/fish/FishView.hpp"
#include "world/interaction/ScaleInteractionView.hpp"
#include "shell/settings/WorldObjectId.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace BoatTests {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Boat::WeaponBoatFlow;
using Boat::WeaponBoatSkinView;
using Boat::WeaponBoatView;

// Gives back whatever the test wrote into Value, and zero until then, so nothing is steered unless
// a test asks for it.
class Joystick : public ComponentBase<Joystick>, public Input::IMotionInput {
public:
    Vector2 InputValue() const override { return Value; }
    Vector2 Value{0.0f};
};

// Takes goods while fewer than Capacity items are on the stack.
class CapacityPermission : public ComponentBase<CapacityPermission, Gameplay::Characters::ProductReceivePermissionBase> {
public:
    bool CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>&) const override {
        // The product id plays no part. Without a Stack everything is refused, so the owner has to
        // assign it. With Capacity 10 the tenth item is still taken and an eleventh is not.
        return Stack && Stack->Count() < Capacity;
    }
    // Reads the same field as the check above, so a test that changes Capacity changes both
    // answers together.
    int GetStackCapacity() const override { return Capacity; }
    int Capacity = 10;
    ItemsStacking::ProductsStack* Stack = nullptr;
};

// Focus requests that arrive at once; what was asked and finished is kept.
class InstantFocus : public Brackwell::Cameras::ICameraTargetingService {
public:
    // Inside this service the name Handle means this class and hides the platform's handle
    // template. It keeps a plain reference to its service, which therefore has to outlive it.
    class Handle : public Brackwell::Cameras::ICameraTargetingHandle {
    public:
        explicit Handle(InstantFocus& owner) : _owner(owner) {}
        // Dropping a handle counts as finishing it, so a holder that just releases its pointer
        // still shows up in Finished.
        ~Handle() override { Finish(); }
        // No event is ever raised and the tokens are empty. Code under test has to look at
        // IsFocused, which is true from the start, since a subscriber would wait for good.
        EventToken AddProcessingStarted(Handler) override { return {}; }
        void RemoveProcessingStarted(EventToken) override {}
        EventToken AddFocused(Handler) override { return {}; }
        void RemoveFocused(EventToken) override {}
        bool IsProcessingStarted() const override { return true; }
        bool IsFocused() const override { return true; }
        void Finish() override {
            // Keeps the count at one per handle when Finish is called and the destructor runs
            // after it.
            if (_finished) return;
            _finished = true;
            ++_owner.Finished;
        }

    private:
        InstantFocus& _owner;
        bool _finished = false;
    };

    std::unique_ptr<Brackwell::Cameras::ICameraTargetingHandle> Enqueue(Transform& transform) override {
        // Requests are kept in order, repeats included, as borrowed pointers. Targets.size() minus
        // Finished is the number still open: two requests with one handle released leave 2 - 1 =
        // 1.
        Targets.push_back(&transform);
        return std::make_unique<Handle>(*this);
    }
    std::unique_ptr<Brackwell::Cameras::ICameraTargetingHandle> Enqueue(
        Transform& transform, const Brackwell::Cameras::CameraTargetingOverrides&) override {
        // The overrides are dropped, and forwarding here records both kinds of request in the same
        // list.
        return Enqueue(transform);
    }
    std::vector<Transform*> Targets;
    int Finished = 0;
};

// Levels with capacities 3 and 6.
inline Boat::WeaponConfig TwoLevels() {
    Boat::WeaponConfig config;
    // The second number of each entry is the capacity. Start uses level 0, the first entry, unless
    // told otherwise.
    config.Upgrade.Levels = {{0, 3, 0, 0}, {50, 6, 0, 0}};
    return config;
}

// The constructor leaves a wired but unstarted boat: a test calls Start, then moves the player and
// the boat with the helpers and reads the outcome through the fields. The pointers are borrowed
// from the engine, which owns every object here.
struct BoatRig {
    // Fifty steps make one second.
    static constexpr double Dt = 0.02;

    // Declared first so that it is destroyed last, after the members that refer to its objects.
    Engine engine;
    // The parsed guid is dereferenced unchecked, here and in the ids below, so the literal must be
    // well formed.
    std::shared_ptr<const Products::ProductPersistenceId> fishId =
        Products::ProductPersistenceId::Create("Fish", *Guid::TryParse("f15f15f1-1111-4222-8333-444455556666"));
    std::shared_ptr<const Gameplay::World::WorldObjectId> boatId =
        Gameplay::World::WorldObjectId::Create("Boat", *Guid::TryParse("b0a7b0a7-1111-4222-8333-444455556666"));
    Products::ProductTemplatePoolBehaviour* pool = nullptr;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;
    GameObject* camera = nullptr;
    Joystick* joystick = nullptr;
    std::shared_ptr<Input::MotionInputRegistry> registry;
    GameObject* root = nullptr;
    GameObject* zone = nullptr;
    GameObject* mooring = nullptr;
    GameObject* postModel = nullptr;
    GameObject* boat = nullptr;
    Rigidbody* body = nullptr;
    WeaponBoatView* view = nullptr;
    Boat::WeaponMotion* motion = nullptr;
    WeaponBoatFlow* flow = nullptr;
    // In creation order: index 0 is the Dinghy, index 1 the Trawler.
    std::vector<WeaponBoatSkinView*> skins;
    GameObject* player = nullptr;
    GameObject* playerStackObject = nullptr;
    ItemsStacking::ProductsStack* playerStack = nullptr;
    CapacityPermission* permission = nullptr;
    CharacterTests::RecordingAnimations* animations = nullptr;
    // One service for the whole life of the rig, so its counts carry on if a test calls Start
    // again.
    std::shared_ptr<InstantFocus> focus = std::make_shared<InstantFocus>();
    // Null until Start has run.
    std::shared_ptr<Boat::WeaponBoatBlackboard> blackboard;

    BoatRig() {
        engine.RegisterScene("Main", [](Scene&) {});
        (void)engine.LoadStartupScene();
        GameObject& item = engine.CreateTemplate("FishItem");
        pool = &engine.CreateObject("ProductPool").AddComponent<Products::ProductTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Products::ProductPersistenceIdRef>> bindings;
        // This fishId is also the flow's FishId and the one FishAboard counts, so caught fish,
        // stacked items and the count all speak of one product.
        bindings.push_back({fishId, TemplateRef("FishItem", item)});
        SetField(*pool, "Bindings", std::move(bindings));
        slots = &engine.CreateObject("Slots").AddComponent<ItemsStacking::ItemsStackSlotsPool>();

        camera = &engine.CreateObject("Camera");
        joystick = &engine.CreateObject("Joystick").AddComponent<Joystick>();
        // The joystick is the only input in the registry. The boat's motion and the blackboard's
        // player input service share this registry, so both see the same stick.
        registry = std::make_shared<Input::MotionInputRegistry>(
            std::vector<Handle<Input::IMotionInput>>{Handle<Input::IMotionInput>(joystick)});

        root = &engine.CreateObject("PlayerRoot");
        zone = &engine.CreateObject("BoardingZone");
        zone->GetTransform().SetPosition({0, 0, -1.3f});
        auto& zoneBox = zone->AddComponent<BoxCollider>(Vector3(2.4f, 2, 1.6f));
        zoneBox.SetIsTrigger(true);
        // Raising the centre by one puts the box of height 2 on the ground. With its depth of 1.6
        // it covers z from -2.1 to -0.5, so the player's start at z -6 is well outside and Board's
        // z -1.3 is in the middle.
        zoneBox.SetCenter({0, 1, 0});
        auto& boarding = zone->AddComponent<Gameplay::Triggers::CharacterTrigger>();

        mooring = &engine.CreateObject("Mooring");
        mooring->GetTransform().SetPosition({0, 0, 3});
        // Centred on the boat's berth, it reaches from z 0 to z 6, so the whole hull lies inside
        // until SailOut moves it to z 20.
        auto& mooringBox = mooring->AddComponent<BoxCollider>(Vector3(5, 3, 6));
        mooringBox.SetIsTrigger(true);
        auto& pier = mooring->AddComponent<Boat::WeaponBoatViewTrigger>();
        GameObject& post = engine.CreateObject("Post");
        postModel = &engine.CreateObject("Model", &post);
        auto& marker = post.AddComponent<Brackwell::Utils::ScaleInteractionView>();
        // The marker scales this child and not the post itself, which is why PostScale reads the
        // model's transform.
        SetField(marker, "ScaleRoot", Handle<GameObject>(postModel));
        SetField(marker, "Duration", 0.1f);

        boat = &engine.CreateObject("Boat");
        // Stays inactive while components are added and their fields assigned, and is switched on
        // once all is wired, so that no component goes live with empty fields.
        boat->SetActive(false);
        boat->GetTransform().SetPosition({0, 0, 3});
        body = &boat->AddComponent<Rigidbody>();
        // Gravity and drag matter only once a test makes the body non-kinematic to steer it.
        // Without gravity the boat then keeps its height, as there is no water to hold it up.
        body->SetUseGravity(false);
        body->SetDrag(4);
        // The tests move the boat themselves unless they steer it.
        body->SetIsKinematic(true);
        boat->AddComponent<BoxCollider>(Vector3(1.6f, 1, 3));
        view = &boat->AddComponent<WeaponBoatView>();
        motion = &boat->AddComponent<Boat::WeaponMotion>();
        SetField(*motion, "BoatRigidbody", Handle<Rigidbody>(body));
        motion->Construct(registry, std::make_shared<CharacterTests::ObjectCamera>(*camera));
        flow = &boat->AddComponent<WeaponBoatFlow>();
        std::vector<Handle<WeaponBoatSkinView>> skinHandles;
        // Both skins get the same layout, but each has its own seat, hold and net, so a mix-up
        // between them shows in the results.
        for (const char* name : {"Dinghy", "Trawler"}) {
            GameObject& skinObject = engine.CreateObject(name, boat);
            auto& skin = skinObject.AddComponent<WeaponBoatSkinView>();
            GameObject& seat = engine.CreateObject("Seat", &skinObject);
            // Relative to the skin, which sits at the boat's origin: with the boat unturned at z 3
            // the seat is at (0, 0.3, 2.2) in the world.
            seat.GetTransform().SetLocalPosition({0, 0.3f, -0.8f});
            GameObject& hold = engine.CreateObject("Hold", &skinObject);
            auto* stack = AddStack(hold);
            GameObject& net = engine.CreateObject("Net", &skinObject);
            // Half a unit wider than the hull on each side and longer at each end: (2.6 - 1.6) / 2
            // and (4 - 3) / 2. A fish of radius 0.3 at x 1.4 beside the boat reaches the net's
            // edge at 1.3 while staying clear of the hull's at 0.8.
            auto& netBox = net.AddComponent<BoxCollider>(Vector3(2.6f, 2, 4));
            netBox.SetIsTrigger(true);
            auto& trigger = net.AddComponent<Fishing::FishTrigger>();
            SetField(skin, "PlayerPosition", Handle<GameObject>(&seat));
            SetField(skin, "ProductStack", Handle<ItemsStacking::ProductsStack>(stack));
            SetField(skin, "FishTrigger", Handle<Fishing::FishTrigger>(&trigger));
            skins.push_back(&skin);
            // Filled in step with skins, so an index means the same skin to the view and to the
            // tests.
            skinHandles.emplace_back(&skin);
        }
        SetField(*view, "Skins", skinHandles);
        SetField(*view, "PierViewTrigger", Handle<Boat::WeaponBoatViewTrigger>(&pier));
        SetField(*view, "PierScaleInteractionView", Handle<Brackwell::Utils::ScaleInteractionView>(&marker));
        SetField(*view, "PierInteractionDelay", 1.0f);
        // The view and the flow point at each other, so both components have to exist before
        // either is wired.
        SetField(*view, "WeaponBoatFlow", Handle<WeaponBoatFlow>(flow));
        SetField(*flow, "ConfigId", std::string("Boat"));
        SetField(*flow, "Id", boatId);
        SetField(*flow, "Trigger", Handle<WeaponBoatFlow::BoardingZone>(&boarding));
        SetField(*flow, "WeaponMotion", Handle<Boat::WeaponMotion>(motion));
        SetField(*flow, "WeaponView", Handle<WeaponBoatView>(view));
        SetField(*flow, "FishId", fishId);
        boat->SetActive(true);

        player = &engine.CreateObject("Player", root);
        // Inactive during the wiring for the same reason as the boat.
        player->SetActive(false);
        player->GetTransform().SetPosition({0, 0, -6});
        // Kinematic, so the player stays where a test puts it and does not fall, as the rig has no
        // ground.
        player->AddComponent<Rigidbody>().SetIsKinematic(true);
        player->AddComponent<CapsuleCollider>(0.35f, 1.8f);
        auto playerTemplateId = Gameplay::Characters::CharacterId::Create("Player", *Guid::TryParse("9a9a9a9a-1111-4222-8333-444455556666"));
        auto& ids = player->AddComponent<Gameplay::Characters::CharacterIdsProvider>(playerTemplateId, nullptr);
        playerStackObject = &engine.CreateObject("Stack", player);
        playerStack = AddStack(*playerStackObject);
        permission = &player->AddComponent<CapacityPermission>();
        // The permission counts this pile, the same one the character gets below. Left unset, it
        // would refuse every product.
        permission->Stack = playerStack;
        auto& character = player->AddComponent<Gameplay::Characters::Character>();
        SetField(character, "IdsProvider", Handle<Gameplay::Characters::CharacterIdsProvider>(&ids));
        SetField(character, "ProductsStack", Handle<ItemsStacking::ProductsStack>(playerStack));
        SetField(character, "ProductReceivePermission", Handle<Gameplay::Characters::ProductReceivePermissionBase>(permission));
        auto config = std::make_shared<Configs::PlayerCharacterConfig>();
        // The same id as on the ids provider, which links this config to this character.
        SetField(*config, "Id", std::shared_ptr<const Brackwell::Utils::Persistence::ScriptableId>(playerTemplateId));
        // Half a second is 25 steps of Dt, so a test that expects several products to change hands
        // has to run at least that long for each further one.
        SetField(*config, "ReceiveProductInterval", 0.5f);
        character.Construct(Configs::ConfigsData({config}));
        GameObject& model = engine.CreateObject("Model", player);
        animations = &model.AddComponent<CharacterTests::RecordingAnimations>();
        auto& look = model.AddComponent<Gameplay::Characters::CharacterView>();
        SetField(look, "Animations", Handle<Gameplay::Characters::CharacterAnimationsBase>(animations));
        player->SetActive(true);
        // A step of zero length gives the freshly activated objects one pass without moving time.
        // The two steps after it mean that a test begins 0.04 seconds in.
        engine.Step(0.0);
        Steps(2);
    }

    // Serves both the holds and the player's pile. Call it while the carrier is inactive, as both
    // callers do, because the stack is added before its fields are set.
    ItemsStacking::ProductsStack* AddStack(GameObject& carrier) {
        GameObject& units = engine.CreateObject("Units", &carrier);
        auto& shape = carrier.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({2, 2}, {1, 1, 1}, {0, 0, 0});
        auto& stub = carrier.AddComponent<ItemsStacking::ItemStackPushStubAnimation>();
        auto& stack = carrier.AddComponent<ItemsStacking::ProductsStack>();
        SetField(stack, "Shape", Handle<ItemsStacking::ItemsStackShape>(shape));
        SetField(stack, "UnitsParent", Handle<GameObject>(units));
        SetField(stack, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(stub));
        // Each stack gets its own storage object, but they all wrap the rig's one product pool and
        // share its slots pool, so items for the boat and the player come from the same source.
        stack.Construct(std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
                            Handle<ItemsStacking::ProductsStack::ItemsPool>(pool)),
                        Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
        return &stack;
    }

    // The boat started as the weapon service starts it, at that saved level.
    void Start(int level = 0, Boat::WeaponConfig config = TwoLevels()) {
        // Each call makes a new blackboard, so nothing set on an earlier one carries over.
        blackboard = std::make_shared<Boat::WeaponBoatBlackboard>();
        blackboard->Persistence = std::make_shared<Brackwell::Utils::Persistence::PersistentObject>(boatId);
        // Persistence has to be assigned before this line, and the level has to be in place before
        // Init, so the boat comes up at that level and is not upgraded to it afterwards.
        blackboard->GetUpgradeLevelProp()->SetValue(level);
        blackboard->Config = std::move(config);
        blackboard->CameraTargetingService = focus;
        blackboard->PlayerInputService = registry;
        // The blackboard is complete by now. Init hands it over and has to come before Run.
        flow->Init(blackboard);
        flow->Run();
    }

    // A fish in the water at that point: its root carries the flow, its body the view.
    Fishing::FishFlow* AddFish(const Vector3& at) {
        // The engine owns the fish and the returned flow is borrowed. The nets are centred at the
        // boat's height and reach one unit up and down, so a fish meant to be caught belongs near
        // y 0.
        GameObject& fish = engine.CreateObject("Fish");
        fish.GetTransform().SetPosition(at);
        auto& fishFlow = fish.AddComponent<Fishing::FishFlow>();
        GameObject& fishBody = engine.CreateObject("Body", &fish);
        auto& rigidbody = fishBody.AddComponent<Rigidbody>();
        // Keeps the fish at its point, where gravity would otherwise pull it down.
        rigidbody.SetIsKinematic(true);
        fishBody.AddComponent<SphereCollider>(0.3f);
        auto& fishView = fishBody.AddComponent<Fishing::FishView>();
        // The collider sits on the body and the flow on the root, so this link is the way from a
        // touched body to its flow.
        SetField(fishView, "FishFlow", Handle<Fishing::FishFlow>(&fishFlow));
        SetField(fishView, "Rigidbody", Handle<Rigidbody>(&rigidbody));
        return &fishFlow;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Dt);
    }
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 seconds gives 25, and a quotient
    // just under 15 through floating point still gives 15. Less than half a step gives none.
    void RunFor(double seconds) { Steps(static_cast<int>(seconds / Dt + 0.5)); }
    void Board() {
        // Jumps straight to the middle of the boarding zone without walking there. The two steps
        // then give the zone time to notice the player.
        player->GetTransform().SetPosition({0, 0, -1.3f});
        Steps(2);
    }
    // Moves the boat (kinematic) out of its mooring and back.
    void SailOut() {
        // Far past the mooring zone's end at z 6. The skins with their holds and nets are children
        // of the boat and move along.
        boat->GetTransform().SetPosition({0, 0, 20});
        Steps(2);
    }
    void SailBack() {
        // The same point as in the constructor, the centre of the mooring zone.
        boat->GetTransform().SetPosition({0, 0, 3});
        Steps(2);
    }
    // Asks the view and not one skin's pile, and counts only fish.
    int FishAboard() const { return view->CountOfProducts(fishId); }
    // Reads x alone, which stands for the whole scale as long as the marker scales evenly.
    float PostScale() const { return postModel->GetTransform().LocalScale().x; }
};

} // namespace BoatTests
