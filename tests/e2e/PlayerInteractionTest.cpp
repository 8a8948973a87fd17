// The shipped player interacts: a pad with an interactable is laid on the
// quay a few metres from the player; walked onto it with the joystick and
// left standing, the player's interaction starts and repeats while it stands
// there; walking off cancels the running one and exits the pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/tasks/Waits.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/interaction/InteractableBase.hpp"
#include "world/interaction/PlayerInteraction.hpp"
#include "world/objects/WorldObjectBlackboardBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Brinewisp::Gameplay::Interactables;
using Brackwell::Brinewisp::Gameplay::Player::PlayerInteraction;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Testing::GameDriver;

// The test puts a TimedPad, an interactable built in code on a trigger box, in the way of the
// shipped player and watches it from both sides. The pad's overrides append each callback to Log,
// and its task raises Completed once its wait is over. On the player's side the PlayerInteraction
// component tells which interactable it currently holds. The steps build on each other: the
// tutorial hand is pressed before steering, and two interactions must complete before the player
// walks off.
struct PadBlackboard : Brackwell::Dockmere::Gameplay::World::WorldObjectBlackboardBase {};

// Each interaction takes half a second of game time.
class TimedPad : public ComponentBase<TimedPad, InteractableBase<PadBlackboard>> {
public:
    // Callback names in the order they came. The test reads the first and the last two entries, so
    // another kind of entry added here would upset it.
    std::vector<std::string> Log;
    int Completed = 0;

protected:
    void OnEnterInteract(IInteractAgent&) override { Log.push_back("Enter"); }
    Task<> OnInteractAsync(IInteractAgent&, CancellationToken ct) override {
        Log.push_back("Interact");
        // The coroutine gets a handle instead of this, because the pad could be destroyed while
        // the wait is pending.
        return Run(Handle<TimedPad>(this), std::move(ct));
    }
    void OnCancelInteract(IInteractAgent&) override { Log.push_back("Cancel"); }
    void OnExitInteract(IInteractAgent&) override { Log.push_back("Exit"); }

private:
    // Static, so no this is captured. Both parameters are taken by value: the coroutine frame
    // keeps its own copies across the suspension, where references could dangle.
    static Task<> Run(Handle<TimedPad> self, CancellationToken ct) {
        auto wait = Delay(0.5, ct);
        co_await wait;
        // The handle is resolved only after the wait, and a pad that is gone by then is not
        // touched.
        if (auto* pad = self.Get()) ++pad->Completed;
    }
};

TEST(PlayerInteractionTest, ThePlayerInteractsWithAPadItStandsOnAndWalkingOffCancelsAndExits) {
    GameDriver driver;
    driver.Boot();
    ASSERT_TRUE(driver.WaitForGameplay());
    Scene* gameplay = driver.Engine().FindScene("Gameplay");
    ASSERT_NE(gameplay, nullptr);
    auto player = driver.Session().Context().SceneContainer(*gameplay)->Resolve<IPlayerCharacterService>();
    ASSERT_NE(player->Character(), nullptr);
    // Reads the position anew on each call, which lets SteerAlong follow the player as it moves.
    auto where = [&] { return player->Character()->GetTransform().Position(); };
    PlayerInteraction* interaction = player->Character()->GetGameObject().GetComponentInChildren<PlayerInteraction>();
    ASSERT_NE(interaction, nullptr) << "the shipped player carries its interaction";

    const Vector3 start = where();
    GameObject& padObject = driver.Engine().CreateObject("Pad");
    // 4 along x and 4 against z is about 5.7 from the player on the ground, far enough for the
    // check that nothing happens yet.
    padObject.GetTransform().SetPosition(start + Vector3(4, 0.5f, -4));
    padObject.AddComponent<BoxCollider>(Vector3(2, 1, 2)).SetIsTrigger(true);
    auto& pad = padObject.AddComponent<TimedPad>();
    // Set before the first frame runs with the pad in place, so the player is admitted from the
    // start.
    SetField(pad, "AllowedAgents", std::vector<InteractAgentType>{InteractAgentType::Player});
    driver.Session().RunFor(0.5);
    EXPECT_TRUE(pad.Log.empty()) << "nothing happens far from the pad";

    ASSERT_TRUE(driver.PressButton("Canvas/MoveHand"));
    driver.Session().RunFrames(2);
    // The pad's spot at the player's own height, without the 0.5 the pad is raised by, so the
    // height does not add to the distance left to walk.
    const Vector3 onPad = start + Vector3(4, 0, -4);
    ASSERT_TRUE(driver.SteerAlong({onPad}, where, 0.3f, 10.0));
    // Two interactions of 0.5 s need a little over 1 s, well within the 3 s; a second completion
    // shows that the interaction repeats without a new step onto the pad.
    ASSERT_TRUE(driver.WaitUntil([&] { return pad.Completed >= 2; }, 3.0, "two interactions while standing"));
    EXPECT_EQ(pad.Log.front(), "Enter");
    // The wait above can end on the very frame that completes an interaction, before the next one
    // has begun.
    driver.Session().RunFrames(1);
    EXPECT_EQ(interaction->Interactable(), &pad) << "the next one starts on the following frame";

    // 6 beyond the pad's centre at the same x, so the player leaves in a straight line.
    const Vector3 away = start + Vector3(4, 0, -10);
    ASSERT_TRUE(driver.SteerAlong({away}, where, 0.75f, 10.0));
    ASSERT_TRUE(driver.WaitUntil([&] { return !pad.Log.empty() && pad.Log.back() == "Exit"; }, 2.0, "the pad exited"));
    // Guards the index below: with fewer than two entries the unsigned subtraction would wrap
    // around. Three is the least a full visit leaves: Enter, Cancel, Exit.
    ASSERT_GE(pad.Log.size(), 3u);
    EXPECT_EQ(pad.Log[pad.Log.size() - 2], "Cancel") << "walking in a pad that forbids it cancelled the running one";
    EXPECT_EQ(interaction->Interactable(), nullptr);
    EXPECT_FALSE(pad.IsBusy());
}

} // namespace
