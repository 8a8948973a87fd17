// The balance label: shown with the variant's name in a debug build, left
// hidden and untouched in a release build.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "shell/cheats/BalanceDebugUiLabel.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Cheats::BalanceDebugUiLabel;

// Reveal takes the build kind as an argument, so both outcomes are checked in one binary. Each
// pass builds its own engine, which keeps the text and canvas state of the debug pass out of the
// release pass.
TEST(BalanceDebugUiLabelTest, ADebugBuildShowsTheCanvasWithTheNameAndAReleaseBuildLeavesItHidden) {
    for (bool debugBuild : {true, false}) {
        Engine engine;
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& canvasObject = engine.CreateObject("DebugCanvas");
        auto& canvas = canvasObject.AddComponent<Canvas>();
        auto& text = engine.CreateObject("Label", &canvasObject).AddComponent<Text>();
        text.SetText("balance");
        canvasObject.SetActive(false);

        GameObject& holder = engine.CreateObject("BalanceLabel");
        // The holder is inactive before the component is added, because activation triggers a
        // reveal of its own. Here it stays inactive, so the direct Reveal call is the one that
        // decides the result.
        holder.SetActive(false);
        auto& label = holder.AddComponent<BalanceDebugUiLabel>();
        SetField(label, "Canvas", Handle<Canvas>(canvas));
        SetField(label, "Label", Handle<Text>(text));
        SetField(label, "BalanceName", std::string("Balance_2"));
        label.Reveal(debugBuild);
        EXPECT_EQ(canvasObject.ActiveSelf(), debugBuild) << debugBuild;
        // The old text "balance" must survive the release pass: the canvas staying hidden is not
        // enough, the label must not be written either.
        EXPECT_EQ(text.GetText(), debugBuild ? "Balance_2" : "balance") << debugBuild;
    }
}

// The expectation comes from IsDebugBuild, so the test holds in either build configuration.
TEST(BalanceDebugUiLabelTest, FirstActivationRevealsForTheBuildThisBinaryWasMadeIn) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    GameObject& canvasObject = engine.CreateObject("DebugCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    auto& text = engine.CreateObject("Label", &canvasObject).AddComponent<Text>();
    canvasObject.SetActive(false);

    GameObject& holder = engine.CreateObject("BalanceLabel");
    holder.SetActive(false);
    auto& label = holder.AddComponent<BalanceDebugUiLabel>();
    SetField(label, "Canvas", Handle<Canvas>(canvas));
    SetField(label, "Label", Handle<Text>(text));
    SetField(label, "BalanceName", std::string("Balance_2"));
    EXPECT_FALSE(canvasObject.ActiveSelf()) << "nothing happens before the label's object is active";
    // The three fields have to be set by now, since activation reads them at once, with no frame
    // stepped in between.
    holder.SetActive(true);
    EXPECT_EQ(canvasObject.ActiveSelf(), BalanceDebugUiLabel::IsDebugBuild());
    EXPECT_EQ(text.GetText(), BalanceDebugUiLabel::IsDebugBuild() ? "Balance_2" : "");
}

} // namespace
