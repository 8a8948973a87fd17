/*
 * Checks how the camera brain picks one live virtual camera, blends when that choice changes, and
 * passes the resulting pose and lens to the game camera. The fixture supplies the engine, the
 * brain on its own object, and a way to add cameras. A manual update makes the brain choose and
 * pose without moving blend time forward, while running frames advances a blend by scaled game
 * time. Most tests therefore settle a first camera with a manual update, change a priority or add
 * a camera, and then either update again or run a known number of frames. Frames last 1/32 s and
 * the default blend 0.25 s, so a full blend takes eight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/cameras/CameraFixture.hpp"
#include "platform/cameras/CameraImpulseSource.hpp"
#include "platform/render/GameCamera.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class CameraBrainTest : public CameraFixture {};

// Compares each axis on its own with a small tolerance, since blended and rotated positions carry
// float rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// One row of the selection table. The index fields, Expected included, refer to positions in
// Priorities.
struct LiveCase {
    const char* Name;
    std::vector<int> Priorities;          // cameras are created (activated) in this order
    std::vector<int> ReactivatedAfterwards; // indices deactivated and activated again, in order
    std::vector<int> Inactive;            // indices left inactive
    int Expected;
};

} // namespace

TEST_F(CameraBrainTest, LiveCameraIsHighestPriorityActiveOneWithTiesToTheMostRecentlyActivated) {
    const std::vector<LiveCase> cases = {
        {"highest priority wins", {5, 20, 10}, {}, {}, 1},
        {"tie goes to the later activation", {10, 10, 3}, {}, {}, 1},
        {"reactivation makes a camera the most recent", {10, 10}, {0}, {}, 0},
        {"inactive cameras are not candidates", {30, 10, 20}, {}, {0}, 2},
        {"negative priorities still compete", {-5, -1}, {}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<VirtualCamera*> cameras;
        // Creation order is activation order, which is what ties are decided by.
        for (std::size_t i = 0; i < c.Priorities.size(); ++i) {
            cameras.push_back(&AddCamera(std::string(c.Name) + std::to_string(i), c.Priorities[i]));
        }
        // Deactivations of the next list come after these, so a camera in both would end up
        // inactive.
        for (int i : c.ReactivatedAfterwards) {
            cameras[i]->GetGameObject().SetActive(false);
            cameras[i]->GetGameObject().SetActive(true);
        }
        for (int i : c.Inactive) cameras[i]->GetGameObject().SetActive(false);
        brain->ManualUpdate();
        EXPECT_EQ(brain->ActiveVirtualCamera(), cameras[c.Expected]);
        // Cameras of one case must be gone before the next, or a leftover with a higher priority
        // would win there.
        for (auto* camera : cameras) engine.Destroy(camera->GetGameObject());
        Frames(1);
    }
}

TEST_F(CameraBrainTest, CamerasActivatedBeforeTheBrainAreFoundWhenItIsEnabled) {
    // With the brain off, both cameras are activated unseen, so it has to find them when it is
    // enabled.
    brainObject->SetActive(false);
    auto& low = AddCamera("Low", 1);
    auto& high = AddCamera("High", 2);
    brainObject->SetActive(true);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    // Nothing is activated here: the brain must drop the camera that left and fall back to the one
    // remaining.
    high.GetGameObject().SetActive(false);
    brain->ManualUpdate();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
}

TEST_F(CameraBrainTest, FirstLiveCameraIsTakenAtOnceAndTheOutputIsItsPose) {
    auto& camera = AddCamera("Only", 10, {1.0f, 2.0f, 3.0f});
    camera.MutableLens().FieldOfView = 40.0f;
    brain->ManualUpdate();
    // There is no earlier camera to blend from, so the pose is taken whole, even though the
    // default blend has a duration.
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(brain->OutputPose().Position, {1.0f, 2.0f, 3.0f}, "output position");
    EXPECT_FLOAT_EQ(brain->OutputPose().FieldOfView(), 40.0f);
    ExpectNear(brainObject->GetTransform().Position(), {1.0f, 2.0f, 3.0f}, "the game camera object follows");
}

TEST_F(CameraBrainTest, TheGameCameraTakesTheLiveLensSoTapsSeeWhatIsDrawn) {
    auto& gameCamera = brainObject->AddComponent<GameCamera>();
    gameCamera.SetVerticalFovDegrees(75.0f);
    brain->ManualUpdate();
    EXPECT_FLOAT_EQ(gameCamera.VerticalFovDegrees(), 75.0f) << "no live camera: the game camera keeps its own lens";

    auto& camera = AddCamera("Only", 10);
    // Near and far are set as well as the field of view, to show that the whole view range reaches
    // the game camera.
    camera.SetLens({40.0f, 5.0f, 0.5f, 200.0f, false});
    brain->ManualUpdate();
    EXPECT_FLOAT_EQ(gameCamera.VerticalFovDegrees(), 40.0f);
    EXPECT_FLOAT_EQ(gameCamera.Near(), 0.5f);
    EXPECT_FLOAT_EQ(gameCamera.Far(), 200.0f);

    auto& wide = AddCamera("Wide", 20);
    wide.MutableLens().FieldOfView = 80.0f;
    // No manual update comes first, so the frame that picks Wide already advances the blend. After
    // 4/32 = 0.125 s the view is halfway from 40 to 80 degrees, which is 60.
    Frames(4); // half of the quarter-second blend
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(gameCamera.VerticalFovDegrees(), 60.0f, 1e-3f) << "the blended lens";
}

TEST_F(CameraBrainTest, ChangeOfLiveCameraBlendsOnScaledGameTime) {
    auto& a = AddCamera("A", 10, {0.0f, 0.0f, 0.0f});
    auto& b = AddCamera("B", 5, {8.0f, 0.0f, 0.0f});
    a.MutableLens().FieldOfView = 40.0f;
    b.MutableLens().FieldOfView = 60.0f;
    // Makes A live first. Without this step B would be the first live camera and would be taken
    // with no blend.
    brain->ManualUpdate();
    b.SetPriority(20);
    brain->ManualUpdate();
    ASSERT_TRUE(brain->IsBlending()) << "a change of live camera starts a blend";
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_EQ(brain->ActiveBlend()->From(), &a);
    EXPECT_EQ(brain->ActiveBlend()->To(), &b);
    ExpectNear(brain->OutputPose().Position, {0.0f, 0.0f, 0.0f}, "a manual update does not advance the blend");

    engine.GetTime().SetTimeScale(0.5f);
    // 8/32 s * 0.5 = 0.125 s of game time, so x is halfway from 0 to 8 and the field of view
    // halfway from 40 to 60.
    Frames(8); // 8 frames of 1/32 s at half speed: half of the 0.25 s blend
    ASSERT_TRUE(brain->IsBlending());
    ExpectNear(brain->OutputPose().Position, {4.0f, 0.0f, 0.0f}, "halfway position");
    EXPECT_NEAR(brain->OutputPose().FieldOfView(), 50.0f, 1e-3f) << "the lens blends too";

    engine.GetTime().SetTimeScale(0.0f);
    Frames(3);
    EXPECT_TRUE(brain->IsBlending()) << "a blend stands still at time scale 0";

    engine.GetTime().SetTimeScale(1.0f);
    // The remaining 0.125 s takes four frames at full speed. A blend that had moved during the
    // frames at time scale 0 would need fewer.
    EXPECT_EQ(FramesUntilBlendEnds(), 4);
    ExpectNear(brain->OutputPose().Position, {8.0f, 0.0f, 0.0f}, "the blend ends on the new camera");
    EXPECT_EQ(brain->ActiveBlend(), nullptr);
}

TEST_F(CameraBrainTest, ZeroDurationOrCutStyleSwitchesAtOnce) {
    // Either property is enough for a cut: a blending style with no time, or the Cut style even
    // with a full second set.
    for (CameraBlendDefinition cut : {CameraBlendDefinition{CameraBlendStyle::Linear, 0.0f, {}},
                                      CameraBlendDefinition{CameraBlendStyle::Cut, 1.0f, {}}}) {
        auto& a = AddCamera("A", 10, {0.0f, 0.0f, 0.0f});
        // A must be live before B is added, so that the switch to B is a real change and not a
        // first pick.
        brain->ManualUpdate();
        brain->SetDefaultBlend(cut);
        auto& b = AddCamera("B", 20, {5.0f, 0.0f, 0.0f});
        brain->ManualUpdate();
        EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
        EXPECT_FALSE(brain->IsBlending());
        ExpectNear(brain->OutputPose().Position, {5.0f, 0.0f, 0.0f}, "a cut shows the new camera at once");
        engine.Destroy(a.GetGameObject());
        engine.Destroy(b.GetGameObject());
        Frames(1);
    }
}

TEST_F(CameraBrainTest, ChangeDuringBlendNestsTheRunningBlendAndInvolvesEveryCamera) {
    auto& a = AddCamera("A", 10);
    auto& b = AddCamera("B", 5, {4.0f, 0.0f, 0.0f});
    auto& c = AddCamera("C", 1, {0.0f, 4.0f, 0.0f});
    auto& outsider = AddCamera("Outsider", 0);
    brain->ManualUpdate();
    b.SetPriority(20);
    // Two frames are 1/16 s, a quarter of the blend, so A to B is still running when C takes over.
    Frames(2);
    c.SetPriority(30);
    brain->ManualUpdate();
    // Use this pointer only while the blend runs; once it has ended the brain reports no active
    // blend.
    const CameraBlend* blend = brain->ActiveBlend();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->To(), &c);
    // From() names the camera the interrupted blend was heading for. A is not an end of the new
    // blend and is found only through the nested one.
    EXPECT_EQ(blend->From(), &b);
    EXPECT_TRUE(blend->Involves(a)) << "the nested blend's source is still involved";
    EXPECT_TRUE(blend->Involves(b));
    EXPECT_TRUE(blend->Involves(c));
    EXPECT_FALSE(blend->Involves(outsider));
    FramesUntilBlendEnds();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
}

TEST_F(CameraBrainTest, BlendHookChoosesTheBlendUntilItsHandleIsDisposed) {
    auto& a = AddCamera("A", 10);
    auto& b = AddCamera("B", 5);
    brain->ManualUpdate();
    // Declared before the hook, which captures it by reference, so it is destroyed after the
    // handle.
    std::vector<std::pair<const VirtualCamera*, const VirtualCamera*>> asked;
    Disposable hook = brain->InstallBlendHook(
        [&](const VirtualCamera* from, const VirtualCamera& to, const CameraBlendDefinition& fallback) {
            asked.emplace_back(from, &to);
            EXPECT_FLOAT_EQ(fallback.Time, 0.25f) << "the hook is given the default blend";
            return CameraBlendDefinition{CameraBlendStyle::Linear, 0.0f, {}};
        });
    b.SetPriority(20);
    brain->ManualUpdate();
    EXPECT_FALSE(brain->IsBlending()) << "the hook turned the blend into a cut";
    // Asked once for the one change, with the outgoing camera first.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, &a);
    EXPECT_EQ(asked[0].second, &b);

    // After this the hook is no longer called, so the next change leaves asked at one entry.
    hook.Dispose();
    a.SetPriority(30);
    brain->ManualUpdate();
    EXPECT_TRUE(brain->IsBlending()) << "without the hook the default blend applies";
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(CameraBrainTest, BodiesAndAimPlaceAndTurnTheCamera) {
    GameObject& target = engine.CreateObject("Target");
    target.GetTransform().SetPosition({10.0f, 0.0f, 5.0f});

    // The camera's own height of 50 is there to be overridden: the body places it relative to the
    // target.
    auto& transposer = AddCamera("Transposer", 10, {0.0f, 50.0f, 0.0f});
    transposer.SetBody(Transposer{{0.0f, 10.0f, -10.0f}});
    transposer.SetAim(Composer{{0.0f, 1.0f, 0.0f}});
    transposer.SetFollow(&target.GetTransform());
    transposer.SetLookAt(&target.GetTransform());
    EXPECT_TRUE(transposer.HasPart(CameraPartKind::Transposer));
    EXPECT_TRUE(transposer.HasPart(CameraPartKind::Composer));
    EXPECT_FALSE(transposer.HasPart(CameraPartKind::FramingTransposer));
    brain->ManualUpdate();
    // (10, 0, 5) + (0, 10, -10) = (10, 10, -5).
    ExpectNear(brain->OutputPose().Position, {10.0f, 10.0f, -5.0f}, "transposer: target plus follow offset");
    // The composer aims at the target plus its own offset, (10, 1, 5), from where the transposer
    // has put the camera. The body must be applied before the aim for this direction to come out.
    Vector3 toFocus = glm::normalize(Vector3{10.0f, 1.0f, 5.0f} - Vector3{10.0f, 10.0f, -5.0f});
    ExpectNear(brain->OutputPose().Forward(), toFocus, "composer: looks at the target's offset point");

    auto& framing = AddCamera("Framing", 20);
    framing.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f}); // straight down
    framing.SetBody(FramingTransposer{{0.0f, 0.0f, 1.0f}, 30.0f});
    framing.SetFollow(&target.GetTransform());
    // Set before the update that makes Framing live, so the output is its pose at once and not the
    // start of a blend.
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f, {}});
    brain->ManualUpdate();
    // The offset moves the framed point to (10, 0, 6). Forward is straight down, so going back 30
    // along it ends at y = 30.
    ExpectNear(brain->OutputPose().Position, {10.0f, 30.0f, 6.0f}, "framing transposer: distance back along forward");

    engine.Destroy(target);
    // The frame lets the destruction take effect and updates the brain once more with no target to
    // follow.
    Frames(1);
    EXPECT_EQ(framing.Follow(), nullptr) << "a destroyed target reads as none";
    ExpectNear(brain->OutputPose().Position, {10.0f, 30.0f, 6.0f}, "without a target the camera stays put");
}

TEST_F(CameraBrainTest, PoolCloneCopiesSettingsAndRemapsOnlyInnerTargets) {
    GameObject& outside = engine.CreateObject("Outside");
    GameObject& rig = engine.CreateObject("Rig");
    // A child of the rig, and so part of what is copied, unlike Outside.
    GameObject& inner = engine.CreateObject("Inner", &rig);
    auto& camera = rig.AddComponent<VirtualCamera>();
    camera.SetPriority(7);
    camera.SetBody(Transposer{{1.0f, 2.0f, 3.0f}});
    camera.SetFollow(&outside.GetTransform());
    camera.SetLookAt(&inner.GetTransform());
    GameObject& copy = engine.Instantiate(rig);
    auto* clone = copy.GetComponent<VirtualCamera>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Priority(), 7);
    ASSERT_NE(clone->GetTransposer(), nullptr);
    EXPECT_EQ(clone->GetTransposer()->FollowOffset, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(clone->Follow(), &outside.GetTransform());
    // The target inside the rig is swapped for its counterpart in the copy. Keeping the original
    // pointer would make the clone look at a part of another rig.
    EXPECT_EQ(clone->LookAt(), &copy.Child(0).GetTransform());
}

TEST_F(CameraBrainTest, ImpulseSourceRecordsEachImpulseWithItsGameTime) {
    GameObject& object = engine.CreateObject("Shaker");
    auto& source = object.AddComponent<CameraImpulseSource>();
    // Moves game time off zero, so a recorded time that was never filled in would not pass.
    Frames(2);
    source.GenerateImpulse();
    // Both calls fall in the same frame and are still kept as two entries in call order, with no
    // merging. The call without an argument uses the default velocity.
    source.GenerateImpulse({1.0f, 0.0f, 0.0f});
    ASSERT_EQ(source.Impulses().size(), 2u);
    EXPECT_EQ(source.Impulses()[0].Velocity, source.DefaultVelocity());
    EXPECT_EQ(source.Impulses()[1].Velocity, (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_DOUBLE_EQ(source.Impulses()[1].GameTime, 2 * Dt);
}
