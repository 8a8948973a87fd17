// Character parts on small scenes: the stack badge and the carrying flag,
// footstep effects and their pool, the shared flex completion, equipment.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/prefs/EnginePrefsService.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/services/HapticsDevice.hpp"
#include "shell/input/VibrationService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Scene.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "tests/world/CharacterDoubles.hpp"
#include "world/characters/CharacterAnimations.hpp"
#include "world/characters/CharacterAnimationsProxy.hpp"
#include "world/characters/CharacterStackPresenter.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/characters/ItemStackPresenter.hpp"
#include "world/characters/StepsVfxPresenterFactory.hpp"
#include "world/characters/UnlimitedProductReceivePermission.hpp"

namespace CharacterTests {
namespace {

using namespace Gameplay::Characters;

// Builds small scenes on a bare engine and judges character parts by what they leave behind:
// active flags, child counts, recorded calls and task states. The fixture loads an empty scene,
// and the tests wire components by setting their fields by name. Time moves when a test steps the
// engine, so a check made without a step in between sees what happened synchronously. A derived
// fixture adds an effect pool and a parent whose child count stands for the effects in play. The
// step of 1/32 s is exact in binary, so 32 of them add up to exactly 1 s.
constexpr double Dt = 1.0 / 32;

// A permission whose capacity the test sets.
class FixedCapacity : public ComponentBase<FixedCapacity, ProductReceivePermissionBase> {
public:
    bool CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>&) const override { return true; }
    int GetStackCapacity() const override { return Capacity; }
    // Read at every call, so a test may change it while a presenter is using it; with 3 the stack
    // is full after three pushes.
    int Capacity = 3;
};

class CharacterPartsTest : public ::testing::Test {
protected:
    // Loads an empty scene, so a test starts with no objects but its own. A fatal failure in here
    // makes gtest skip the test body, which would otherwise run without a scene.
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }
    Engine engine;
};

TEST_F(CharacterPartsTest, TheFullBadgeShowsOverTheTopWhileTheStackHoldsItsCapacity) {
    GameObject& carrier = engine.CreateObject("Carrier");
    ProductStackRig rig(engine, carrier);
    auto& capacity = carrier.AddComponent<FixedCapacity>();
    GameObject& badge = engine.CreateObject("Badge");
    auto& presenter = carrier.AddComponent<ItemsStacking::ItemStackPresenter>();
    SetField(presenter, "ProductReceivePermission", Handle<ProductReceivePermissionBase>(capacity));
    SetField(presenter, "Stack", Handle<ItemsStacking::ItemsStackBase>(rig.stack));
    SetField(presenter, "MaxItemsPopup", Handle<GameObject>(badge));
    // A step comes before each look at the badge, which gives the presenter a frame to react; the
    // test does not ask it to change within the push itself.
    engine.Step(Dt);
    EXPECT_FALSE(badge.ActiveSelf()) << "empty";

    rig.Push(2);
    engine.Step(Dt);
    EXPECT_FALSE(badge.ActiveSelf()) << "2 of 3";
    rig.Push();
    engine.Step(Dt);
    EXPECT_TRUE(badge.ActiveSelf()) << "3 of 3";
    // The top is read after the third push, so a badge still placed over the second unit would not
    // match.
    EXPECT_EQ(badge.GetTransform().Position(), rig.stack->GetTopPosition());
    // Four units on a capacity of 3: full has to mean at or above the capacity, as a test for
    // equality would hide the badge here.
    rig.Push();
    engine.Step(Dt);
    EXPECT_TRUE(badge.ActiveSelf()) << "more than the capacity";
    // Two pops take the stack from 4 to 2, one below the capacity, so the badge has to go away
    // again.
    rig.Pop();
    rig.Pop();
    engine.Step(Dt);
    EXPECT_FALSE(badge.ActiveSelf()) << "back to 2";

    // The permission is swapped on a presenter that has already run, so the capacity has to be
    // looked up anew. The stack then grows from 2 to 22, far over the old capacity of 3, and the
    // badge would show if the old permission still counted.
    auto& unlimited = carrier.AddComponent<UnlimitedProductReceivePermission>();
    SetField(presenter, "ProductReceivePermission", Handle<ProductReceivePermissionBase>(unlimited));
    rig.Push(20);
    engine.Step(Dt);
    EXPECT_FALSE(badge.ActiveSelf()) << "an unlimited stack is never full";
    EXPECT_EQ(unlimited.GetStackCapacity(), std::numeric_limits<int>::max());
    EXPECT_TRUE(unlimited.CanReceiveProduct(rig.crate));
}

// With the haptic cooldown at 0 every request ticks, so the counts show what
// the presenter asked for.
TEST_F(CharacterPartsTest, EveryPushAndEveryPopPlaysItsStackSoundAndOneHaptic) {
    using namespace Brackwell::Utils::Sounds;
    // The device records calls, and the test keeps its own pointer so that it can read them after
    // handing the device to the audio service.
    auto device = std::make_shared<RecordingAudioDevice>();
    engine.System<AudioService>().UseDevice(device);
    auto prefs = std::make_shared<Brackwell::Utils::Prefs::EnginePrefsService>(std::make_shared<MemoryPrefsStore>());
    // The push and pop ids differ and lead to different clips, so the recorded clip name tells
    // which of the two sounds was asked for.
    auto pushId = SoundId::Create("StackPush", "00000000-0000-0000-0000-000000000011");
    auto popId = SoundId::Create("StackPop", "00000000-0000-0000-0000-000000000012");
    PlaylistData playlist;
    playlist.StackPush = pushId;
    playlist.StackPop = popId;
    GameObject& audio = engine.CreateObject("Audio");
    auto sounds = std::make_shared<SoundService>(
        playlist,
        SoundsData({SoundBinding(pushId, AudioSourceType::OneShot, false, 1, {AudioClip::CreateSilent("Push", 1)}),
                    SoundBinding(popId, AudioSourceType::OneShot, false, 1, {AudioClip::CreateSilent("Pop", 1)})}),
        SoundServiceParams{Handle<GameObject>(audio), std::make_shared<AudioMixerGroup>("Default"),
                           std::make_shared<AudioMixerGroup>("Tempo")},
        prefs);
    sounds->Init();
    sounds->Run();
    auto haptics = std::make_shared<HapticsDevice>();
    // The last argument returns the same 5.0 at every call, so no time passes between requests.
    // The three haptics counted below therefore get through because of the zero cooldown, not
    // because enough time went by.
    auto vibration = std::make_shared<Input::VibrationService>(Input::VibrationServiceParams{0.0f}, prefs, haptics,
                                                               [] { return 5.0; });

    GameObject& carrier = engine.CreateObject("Carrier");
    ProductStackRig rig(engine, carrier);
    auto& capacity = carrier.AddComponent<FixedCapacity>();
    auto& presenter = carrier.AddComponent<ItemsStacking::ItemStackPresenter>();
    SetField(presenter, "ProductReceivePermission", Handle<ProductReceivePermissionBase>(capacity));
    SetField(presenter, "Stack", Handle<ItemsStacking::ItemsStackBase>(rig.stack));
    // Called by hand before the first step, so the presenter has its services when its first frame
    // runs. The badge test leaves this call out, so the presenter has to work without them as
    // well.
    presenter.Construct(vibration, sounds);
    engine.Step(Dt);
    // Gives the clip names in the order of the calls. The list is built again at each use, so a
    // later check also sees the sounds made since the last one.
    auto heard = [&] {
        std::vector<std::string> clips;
        for (const auto& call : device->Calls(AudioCallKind::PlayOneShot)) clips.push_back(call.Clip);
        return clips;
    };
    EXPECT_TRUE(heard().empty());

    // There is no step between these changes and the checks: sound and haptic have to come with
    // the change of the stack itself. Two pushes and one pop give Push, Push, Pop and 3 haptics.
    rig.Push(2);
    rig.Pop();
    EXPECT_EQ(heard(), (std::vector<std::string>{"Push", "Push", "Pop"}));
    EXPECT_EQ(haptics->LightImpactCount(), 3) << "one light haptic per push and per pop";

    // The step gives the engine a frame to finish the destruction. The push after it reaches a
    // stack that is still alive, so a subscription left behind would raise both counts to 4.
    engine.DestroyComponent(presenter);
    engine.Step(Dt);
    rig.Push();
    EXPECT_EQ(heard().size(), 3u) << "a presenter that is gone is silent";
    EXPECT_EQ(haptics->LightImpactCount(), 3);
}

TEST_F(CharacterPartsTest, TheCharacterStackPresenterTellsWhetherAnythingIsCarried) {
    GameObject& carrier = engine.CreateObject("Carrier");
    ProductStackRig rig(engine, carrier);
    auto& animations = carrier.AddComponent<RecordingAnimations>();
    {
        // The block bounds the presenter's life: at its end the destructor runs and has to let go
        // of the stack. The stack and the animations are declared outside, so they outlive the
        // presenter that was given them.
        CharacterStackPresenter presenter(*rig.stack, animations);
        presenter.Run();
        EXPECT_EQ(animations.HasStack, std::vector<bool>{false}) << "at once, before any push";
        rig.Push(2);
        rig.Pop();
        rig.Pop();
        // The stack holds 0, 1, 2, 1 and 0 units in turn, which gives false, true, true, true,
        // false. Each change reports once, even when the answer stays the same.
        EXPECT_EQ(animations.HasStack, (std::vector<bool>{false, true, true, true, false}));
    }
    rig.Push();
    EXPECT_EQ(animations.HasStack.size(), 5u) << "a disposed presenter tells nothing more";
}

// Adds what step effects need: a pool with a Puff template, a parent for the effects in play, and
// a subject through which a test raises steps at positions of its choice.
class StepsVfxTest : public CharacterPartsTest {
protected:
    void SetUp() override {
        CharacterPartsTest::SetUp();
        GameObject& puff = engine.CreateTemplate("Puff");
        pool = &engine.CreateObject("PuffPool").AddComponent<Brackwell::Utils::Pools::ObjectPoolBehaviour>();
        // The pool learns its template through this field, so it is set before a presenter can ask
        // for a copy.
        SetField(*pool, "Template", TemplateRef("Puff", puff));
        parent = &engine.CreateObject("Effects");
        factory = std::make_shared<StepsVfxPresenterFactory>(Handle<Brackwell::Utils::Pools::ObjectPoolBehaviour>(pool),
                                                             Handle<GameObject>(parent));
    }
    // Effects hang under the parent while they play and leave it when they go back to the pool.
    // Counting children checks the scene itself, apart from the presenter's own PlayingCount.
    std::size_t Playing() const { return parent->Children().size(); }

    Brackwell::Utils::Pools::ObjectPoolBehaviour* pool = nullptr;
    GameObject* parent = nullptr;
    std::shared_ptr<StepsVfxPresenterFactory> factory;
    Subject<Vector3> steps;
};

TEST_F(StepsVfxTest, EachStepPlaysAnEffectThatGoesBackToItsPoolTwoSecondsLater) {
    auto presenter = factory->Create(steps.AsObservable());
    presenter->Run();
    steps.OnNext({1, 0, 2});
    ASSERT_EQ(Playing(), 1u);
    // Kept so that the test can tell later that this very object went inactive, not just that the
    // count fell.
    GameObject* first = parent->Children().front();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 0, 2));
    // The first effect starts at 0 s and the other two at 1 s. At about 2.05 s the first is past
    // its 2 s while the others are about 1.05 s old, so two remain; a second later those are gone
    // too.
    engine.RunFor(1.0, Dt);
    steps.OnNext({2, 0, 2});
    steps.OnNext({3, 0, 2});
    EXPECT_EQ(Playing(), 3u) << "steps faster than the effect's life each get their own";
    engine.RunFor(1.05, Dt);
    EXPECT_EQ(Playing(), 2u) << "the first is back in its pool after 2 s";
    EXPECT_FALSE(first->ActiveSelf());
    engine.RunFor(1.0, Dt);
    EXPECT_EQ(Playing(), 0u);
    EXPECT_EQ(presenter->PlayingCount(), 0u);
}

TEST_F(StepsVfxTest, DisposingThePresenterReturnsTheEffectsStillPlaying) {
    auto presenter = factory->Create(steps.AsObservable());
    presenter->Run();
    steps.OnNext({1, 0, 0});
    steps.OnNext({2, 0, 0});
    ASSERT_EQ(Playing(), 2u);
    // No time has passed since the two steps, so the effects cannot have run out: Dispose itself
    // has to bring them back.
    presenter->Dispose();
    EXPECT_EQ(Playing(), 0u) << "none is left out of the pool";
    steps.OnNext({3, 0, 0});
    // Three seconds outlast the 2 s life of an effect, so a return still scheduled from before the
    // Dispose would fall due in this span.
    engine.RunFor(3.0, Dt);
    EXPECT_EQ(Playing(), 0u) << "a disposed presenter plays nothing";
    // Lets go of a presenter that is already disposed, so its destruction after Dispose is run
    // through as well.
    presenter.reset();
}

TEST_F(CharacterPartsTest, FlexCallsShareOneCompletionAndACancelledCallEndsAlone) {
    GameObject& body = engine.CreateObject("Body");
    auto& animator = body.AddComponent<Animator>();
    auto& animations = body.AddComponent<CharacterAnimations>();
    SetField(animations, "Animator", Handle<Animator>(animator));
    CancellationTokenSource cts;
    // Three calls wait before an end event comes. Just b gets a token from the source, so the test
    // can end it while a and c go on waiting.
    Task<> a = animations.PlayFlexAsync({});
    Task<> b = animations.PlayFlexAsync(cts.Token());
    Task<> c = animations.PlayFlexAsync({});
    // The cancellation has to end b within this call, as no frame runs before the check, and it
    // must leave the completion that a and c share untouched.
    cts.Cancel();
    EXPECT_TRUE(b.IsCompleted()) << "the cancelled call ends";
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_FALSE(c.IsCompleted());
    animations.OnFlexCompleted();
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(c.IsCompleted()) << "one end event completes every waiting call";
    // The completion used by a and c is finished by now. A new call needs a fresh one, or it would
    // be complete the moment it starts.
    Task<> next = animations.PlayFlexAsync({});
    EXPECT_FALSE(next.IsCompleted()) << "a new flex waits for its own end";
    animations.OnEquipCompleted();
    EXPECT_FALSE(next.IsCompleted()) << "the equip end is not the flex end";
    animations.OnFlexCompleted();
    EXPECT_TRUE(next.IsCompleted());
}

TEST_F(CharacterPartsTest, DestroyingTheBodyCancelsTheCallsStillWaitingForAnEndEvent) {
    GameObject& body = engine.CreateObject("Body");
    auto& animator = body.AddComponent<Animator>();
    auto& animations = body.AddComponent<CharacterAnimations>();
    SetField(animations, "Animator", Handle<Animator>(animator));
    CancellationTokenSource kept; // disposed with its owner, never cancelled
    // The source behind this token is never cancelled and the flex call gets no token from the
    // test, so the cancelled state checked below has to come from the destruction of the body.
    Task<> equip = animations.PlayEquipAsync(kept.Token());
    Task<> flex = animations.PlayFlexAsync({});
    Destroy(body);
    // One frame lets the destruction take effect before the tasks are read.
    engine.RunFrames(1, Dt);
    ASSERT_TRUE(equip.IsCompleted()) << "a wait left open holds its coroutine for good";
    EXPECT_TRUE(equip.IsCanceled());
    ASSERT_TRUE(flex.IsCompleted());
    EXPECT_TRUE(flex.IsCanceled());
}

TEST_F(CharacterPartsTest, AProxyForwardsToTheBodyItPointsAt) {
    GameObject& character = engine.CreateObject("Character");
    auto& body = engine.CreateObject("Body", &character).AddComponent<RecordingAnimations>();
    auto& proxy = character.AddComponent<CharacterAnimationsProxy>();
    // While the field is unset a call throws, so a proxy without a body shows up at once instead
    // of dropping the call.
    EXPECT_THROW(proxy.SetRunning(true), InvalidOperation) << "nothing to forward to";
    SetField(proxy, "Animations", Handle<CharacterAnimationsBase>(body));
    proxy.SetRunning(true);
    proxy.SetHasStack(true);
    std::vector<Vector3> steps;
    // Subscribes through the proxy while the step is raised on the body, so this checks the way
    // back: calls go from proxy to body, steps from body to proxy.
    auto s = proxy.OnStepAsObservable().Subscribe([&](const Vector3& p) { steps.push_back(p); });
    body.Steps->OnNext({1, 2, 3});
    EXPECT_EQ(body.Running, std::vector<bool>{true});
    EXPECT_EQ(body.HasStack, std::vector<bool>{true});
    EXPECT_EQ(steps, std::vector<Vector3>{Vector3(1, 2, 3)});
    EXPECT_TRUE(proxy.PlayFlexAsync({}).IsCompleted());
}

TEST_F(CharacterPartsTest, EquipmentSitsInTheSlotAndIsRemovedOnce) {
    GameObject& character = engine.CreateObject("Character");
    GameObject& slot = engine.CreateObject("Slot", &character);
    // The slot's offset, the bag's position (5, 5, 5) and its scale of 2 make a mere change of
    // parent visible: keeping the bag's pose would not give the local zero position and unit scale
    // expected below.
    slot.GetTransform().SetLocalPosition({0, 1, 0.2f});
    auto& animations = character.AddComponent<RecordingAnimations>();
    auto& view = character.AddComponent<CharacterView>();
    SetField(view, "Animations", Handle<CharacterAnimationsBase>(animations));
    SetField(view, "EquipmentSlot", Handle<GameObject>(slot));
    GameObject& bag = engine.CreateObject("Bag");
    bag.GetTransform().SetPosition({5, 5, 5});
    bag.GetTransform().SetLocalScale({2, 2, 2});
    view.AddEquipment(bag);
    EXPECT_EQ(bag.Parent(), &slot);
    EXPECT_EQ(bag.GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(bag.GetTransform().LocalScale(), Vector3(1.0f));
    // The first removal hands back the bag and leaves it without a parent. The second finds
    // nothing worn and gives null, so a caller cannot get the same bag twice.
    EXPECT_EQ(view.RemoveEquipment(), &bag);
    EXPECT_EQ(bag.Parent(), nullptr);
    EXPECT_EQ(view.RemoveEquipment(), nullptr);
}

} // namespace
} // namespace CharacterTests
