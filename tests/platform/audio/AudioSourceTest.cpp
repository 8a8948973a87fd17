/*
 * Drives audio sources through an engine whose audio service has been given a recording device, so
 * the checks read back the voices a source started instead of listening to anything. A source is
 * added to a game object, given its clip and volume settings and told to play, and its voices are
 * then looked up in the device by the id of its core. The device has to be handed over before a
 * source exists, because the service refuses a change once it is in use. The last test stands
 * apart from the fixture and lets the opening of a device fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioService.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/audio/SilentAudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Frame length in seconds. At 1/30 the half-second Cash clip lasts 15 frames.
    static constexpr double Dt = 1.0 / 30;

    void SetUp() override {
        Audio->UseDevice(Device);
        Game.RegisterScene("Test", [](Scene&) {});
        Game.LoadStartupScene();
    }

    AudioSource& MakeSource(const std::string& name, GameObject* parent = nullptr) {
        return Game.CreateObject(name, parent).AddComponent<AudioSource>();
    }
    // Needs a source that has woken: Core() is null before that, and it is dereferenced here
    // without a check.
    std::vector<AudioVoiceInfo> Voices(const AudioSource& source) const { return Device->Voices(source.Core()->Id()); }

    // Members are built in declaration order, and the initialiser of Audio asks Game for its
    // service, so Game has to stay above it.
    Engine Game;
    std::shared_ptr<RecordingAudioDevice> Device = std::make_shared<RecordingAudioDevice>();
    AudioService* Audio = &Game.System<AudioService>();
    AudioClip Music = AudioClip::CreateSilent("Music", 4.0);
    AudioClip Cash = AudioClip::CreateSilent("Cash", 0.5);
    LogCapture Logs;
};

} // namespace

TEST_F(AudioSourceTest, SettingsMadeBeforeAndAfterWakingReachTheDevice) {
    auto& root = Game.CreateObject("Root");
    root.SetActive(false);
    auto& source = MakeSource("Music", &root);
    EXPECT_EQ(source.Core(), nullptr) << "an inactive object's source has not woken";
    auto group = Audio->Mixer().AddGroup("Default", 0.5f);
    source.SetOutputAudioMixerGroup(group);
    source.SetClip(Music);
    source.SetLoop(true);
    source.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f) << "volume is clamped to 0..1";
    // NaN is neither below 0 nor above 1, so it cannot be clamped like 1.7 and is refused with an
    // exception.
    EXPECT_THROW(source.SetVolume(std::nanf("")), ArgumentOutOfRange);

    // Waking gives the source its core. The clip, loop flag and mixer group set before this point
    // must be carried over to it, which the voice checks below prove.
    root.SetActive(true);
    ASSERT_NE(source.Core(), nullptr);
    source.SetVolume(0.8f);
    source.Play();
    auto voices = Voices(source);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].Clip, "Music");
    EXPECT_TRUE(voices[0].Loop);
    EXPECT_FLOAT_EQ(voices[0].Audible, 0.4f) << "volume times the group's volume";

    source.SetMute(true);
    source.PlayOneShot(Cash, 0.5f);
    for (const auto& voice : Voices(source)) EXPECT_FLOAT_EQ(voice.Audible, 0.0f) << voice.Clip << " is muted";
    // Voice 1 is the one-shot, behind the clip started by Play. Level is 0.8 * 0.5 = 0.4: it
    // leaves out both the mute and the group's 0.5, which only affect Audible.
    EXPECT_FLOAT_EQ(Voices(source)[1].Level, 0.4f) << "a one-shot plays at volume times its scale";
}

TEST_F(AudioSourceTest, TurningTheSourceOffStopsWhatItPlays) {
    struct Case {
        const char* Name;
        void (*TurnOff)(AudioSource&);
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case.
    const Case cases[] = {
        {"object deactivated", [](AudioSource& s) { s.GetGameObject().SetActive(false); }},
        {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& source = MakeSource(c.Name);
        source.SetClip(Music);
        source.Play();
        source.PlayOneShot(Cash);
        ASSERT_TRUE(source.IsPlaying());

        c.TurnOff(source);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(Voices(source).empty()) << "one-shots stop too";

        // Cleared in each round so that the count of two covers just the next two calls, one
        // warning each.
        Logs.Clear();
        source.Play();
        source.PlayOneShot(Cash);
        EXPECT_TRUE(Voices(source).empty()) << "a source that is off plays nothing";
        EXPECT_EQ(Logs.Count(LogLevel::Warning), 2);
    }
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsDeviceSource) {
    auto& source = MakeSource("Effects");
    source.SetClip(Music);
    source.Play();
    const auto before = Device->SourceCount();
    Game.Destroy(source.GetGameObject());
    // The release is expected within one frame of Destroy, not inside the call itself.
    Game.Step(Dt);
    EXPECT_EQ(Device->SourceCount(), before - 1);
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButPlaysOnItsOwnSource) {
    auto& original = MakeSource("Original");
    original.SetClip(Music);
    original.SetVolume(0.3f);
    original.SetMute(true);
    auto& copyObject = Game.Instantiate(original.GetGameObject());
    auto* copy = copyObject.GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Core(), nullptr);
    EXPECT_NE(copy->Core()->Id(), original.Core()->Id());
    EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
    EXPECT_TRUE(copy->Mute());
    copy->Play();
    // A muted source still counts as playing; mute changes what is heard, not whether the voice
    // runs.
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(original.IsPlaying());
}

TEST_F(AudioSourceTest, TheServiceAdvancesTheDeviceOnRealTimeEachFrame) {
    Game.GetTime().SetTimeScale(0);
    auto& source = MakeSource("Music");
    source.SetClip(Cash); // 0.5 s
    source.Play();
    // 14 frames are 0.467 s and 16 are 0.533 s. Checking one frame either side of the 15-frame end
    // keeps rounding out of the result.
    Game.RunFrames(14, Dt);
    EXPECT_TRUE(source.IsPlaying());
    Game.RunFrames(2, Dt);
    EXPECT_FALSE(source.IsPlaying()) << "sound keeps going while the game is paused";
}

TEST_F(AudioSourceTest, TheDeviceCannotChangeOnceInUse) {
    // Making a source is enough to count as use; nothing has to be played.
    MakeSource("Music");
    EXPECT_THROW(Audio->UseDevice(std::make_shared<SilentAudioDevice>()), InvalidOperation);
    EXPECT_THROW(Audio->SetDeviceOptions({}), InvalidOperation);
    EXPECT_EQ(&Game.System<AudioService>(), Audio) << "one service per engine";
}

TEST(AudioServiceTest, AFailedOpenIsLoggedOnceAndTheGameGoesOnSilent) {
    LogCapture logs;
    Engine game;
    auto* audio = &game.System<AudioService>();
    EXPECT_FALSE(audio->IsDeviceOpen()) << "made with the engine, the service opens no device before a source needs one";
    // An unknown driver makes the open fail later. The options must be set before the first
    // source, since they are refused once a device is in use.
    audio->SetDeviceOptions({.Driver = "no-such-driver"});
    game.RegisterScene("Test", [](Scene&) {});
    game.LoadStartupScene();

    auto& first = game.CreateObject("Music").AddComponent<AudioSource>();
    auto& second = game.CreateObject("Effects").AddComponent<AudioSource>();
    first.SetClip(AudioClip::CreateSilent("Music", 1.0));
    first.Play();
    second.PlayOneShot(AudioClip::CreateSilent("Cash", 1.0));
    // Three frames are 0.1 s, well inside the one-second clips. With two sources needing the
    // device, a single warning shows that the failed open is not reported per source.
    game.RunFrames(3, 1.0 / 30);

    EXPECT_EQ(audio->Device()->Name(), "silent");
    EXPECT_TRUE(first.IsPlaying()) << "the silent device still keeps time";
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}
