/*
 * Checks how AudioSourceCore turns clip, volume, loop, mute and mixer group into device calls and
 * running sounds. The device is a RecordingAudioDevice, which keeps a list of the calls it got and
 * a simulated set of voices whose clock moves only through Update, so no real time passes. Tests
 * drive a source, advance that clock, then look at either the voices or the calls. A voice has a
 * Level, from volume and scale, and an Audible value that also takes in mute and group volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSourceCore.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/core/Exceptions.hpp"

using namespace Brackwell::Platform;

namespace {

class AudioSourceCoreTest : public ::testing::Test {
protected:
    // Shared with the sources a test creates. The clips differ in length so that a test can let
    // one end while another goes on.
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
    AudioClip music = AudioClip::CreateSilent("Music", 4.0);
    AudioClip jingle = AudioClip::CreateSilent("Jingle", 1.0);
    AudioClip cash = AudioClip::CreateSilent("Cash", 0.5);

    // Looks the source up in the current device member, so a test that swaps the device must also
    // create a new source on it.
    std::vector<AudioVoiceInfo> Voices(const AudioSourceCore& source) const { return device->Voices(source.Id()); }
};

TEST_F(AudioSourceCoreTest, PlayStartsFromTheBeginningAndReplacesWhatPlays) {
    AudioSourceCore source(device, "Music");
    source.SetClip(music);
    source.SetVolume(0.7f);
    source.Play();
    device->Update(1.5);
    ASSERT_EQ(Voices(source).size(), 1u);
    EXPECT_DOUBLE_EQ(Voices(source)[0].Elapsed, 1.5);

    source.Play();
    ASSERT_EQ(Voices(source).size(), 1u) << "replaying must not stack a second copy";
    // One voice at 0 s, not two and not one at 1.5 s, shows that the old sound was replaced and
    // not merely continued.
    EXPECT_DOUBLE_EQ(Voices(source)[0].Elapsed, 0.0) << "replaying restarts from the beginning";

    source.SetClip(jingle);
    source.Play();
    auto voices = Voices(source);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].Clip, "Jingle");
    EXPECT_FLOAT_EQ(voices[0].Level, 0.7f);

    auto plays = device->Calls(AudioCallKind::Play);
    // Three calls, one for each Play above, including the replay of the same clip.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2].Source, "Music");
    EXPECT_EQ(plays[2].Clip, "Jingle");
}

TEST_F(AudioSourceCoreTest, PlayWithNoClipSilencesTheSource) {
    AudioSourceCore source(device);
    source.SetClip(music);
    source.Play();
    source.SetClip(AudioClip());
    // Playing without a clip still reaches the device, as a call with an empty clip name, and that
    // is what ends the music.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Voices(source).empty());
    EXPECT_EQ(device->Calls(AudioCallKind::Play).back().Clip, "");
}

TEST_F(AudioSourceCoreTest, IsPlayingFollowsTheClipLengthOnTheDeviceClock) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<double> steps;
        bool playing;
        double elapsed; // of the main sound, when playing
    };
    // The clip is 1 s long. Reaching 1.0 exactly counts as ended, and a looping sound keeps the
    // remainder: three steps of 0.75 make 2.25, so it stands at 0.25, and 10.5 in one step leaves
    // 0.5.
    const Case cases[] = {
        {"before the end", false, {0.5, 0.4}, true, 0.9},
        {"past the end", false, {0.5, 0.6}, false, 0},
        {"exactly at the end", false, {0.5, 0.5}, false, 0},
        {"no time passed", false, {}, true, 0},
        {"looping wraps around", true, {0.75, 0.75, 0.75}, true, 0.25},
        {"looping many times in one step", true, {10.5}, true, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device per case starts the clock at zero. The source is created after it and is
        // destroyed at the end of the pass, so it does not outlast its case.
        device = std::make_shared<RecordingAudioDevice>();
        AudioSourceCore source(device);
        source.SetClip(jingle);
        source.SetLoop(c.loop);
        source.Play();
        for (double dt : c.steps) device->Update(dt);
        EXPECT_EQ(source.IsPlaying(), c.playing);
        // A finished sound has no voice, so reading the first entry would go past the end of the
        // list.
        if (c.playing) {
            EXPECT_NEAR(Voices(source)[0].Elapsed, c.elapsed, 1e-9);
        }
    }
}

TEST_F(AudioSourceCoreTest, LoopIsTakenAtPlay) {
    AudioSourceCore source(device);
    source.SetClip(jingle);
    source.SetLoop(true);
    source.Play();
    source.SetLoop(false);
    // 2.5 s is beyond the 1 s clip, so the sound can still be playing only if it kept the loop
    // setting from when it started.
    device->Update(2.5);
    EXPECT_TRUE(source.IsPlaying()) << "the sound already playing keeps looping";
    source.Play();
    device->Update(1.5);
    EXPECT_FALSE(source.IsPlaying());
    auto plays = device->Calls(AudioCallKind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].Loop);
    EXPECT_FALSE(plays[1].Loop);
}

TEST_F(AudioSourceCoreTest, OneShotsOverlapEachAtVolumeTimesItsScale) {
    AudioSourceCore source(device, "Effects");
    source.SetVolume(0.8f);
    source.PlayOneShot(cash, 0.5f);
    device->Update(0.2);
    source.PlayOneShot(jingle, 1.0f);
    // The scale left out counts as 1, giving a level of 0.8. The first shot has 0.8 * 0.5 = 0.4.
    source.PlayOneShot(cash);

    auto voices = Voices(source);
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[0].Level, 0.4f);
    EXPECT_DOUBLE_EQ(voices[0].Elapsed, 0.2) << "a later one-shot must not restart an earlier one";
    EXPECT_FLOAT_EQ(voices[1].Level, 0.8f);
    EXPECT_FLOAT_EQ(voices[2].Level, 0.8f);
    EXPECT_FALSE(source.IsPlaying()) << "one-shots are not the main sound";
    EXPECT_EQ(source.PlayingOneShots(), 3);

    auto shots = device->Calls(AudioCallKind::PlayOneShot);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].Clip, "Cash");
    EXPECT_FLOAT_EQ(shots[0].Level, 0.4f);

    // The first cash sound is now at 0.6 s and over. The second is at 0.4 of its 0.5 s and the
    // jingle at 0.4 of 1 s, so two remain.
    device->Update(0.4);
    EXPECT_EQ(source.PlayingOneShots(), 2) << "the first cash sound ends after its 0.5 s";
}

TEST_F(AudioSourceCoreTest, OverlappingOneShotsKeepTheirOwnLevel) {
    AudioSourceCore source(device, "Effects");
    source.PlayOneShot(cash, 0.5f);
    source.PlayOneShot(cash, 1.0f);
    // A later volume change reaches the main sound only.
    source.SetClip(music);
    source.Play();
    source.SetVolume(0.25f);
    source.PlayOneShot(cash, 1.0f);

    auto voices = Voices(source);
    ASSERT_EQ(voices.size(), 4u);
    // The main sound comes first in the list even though two one-shots were started before it.
    EXPECT_FALSE(voices[0].OneShot);
    EXPECT_FLOAT_EQ(voices[0].Level, 0.25f);
    EXPECT_FLOAT_EQ(voices[1].Level, 0.5f);
    EXPECT_FLOAT_EQ(voices[2].Level, 1.0f);
    // The volume was already 0.25 when this shot began, so it takes 0.25 * 1, while the two
    // earlier shots keep 0.5 and 1.
    EXPECT_FLOAT_EQ(voices[3].Level, 0.25f);
}

TEST_F(AudioSourceCoreTest, MuteSilencesTheSourceAndEveryOneShot) {
    AudioSourceCore source(device);
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(jingle, 1.0f);

    source.SetMute(true);
    // Started under mute on purpose: it must be silent now and still be heard once the mute is
    // lifted, which the last check below confirms.
    source.PlayOneShot(cash, 1.0f);
    auto voices = Voices(source);
    ASSERT_EQ(voices.size(), 3u);
    for (const auto& v : voices) EXPECT_EQ(v.Audible, 0.0f) << v.Clip << " is heard while muted";
    EXPECT_TRUE(source.IsPlaying()) << "muted sounds keep running";

    device->Update(0.25);
    source.SetMute(false);
    voices = Voices(source);
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[0].Audible, 1.0f);
    // Time went on during the mute, so the sound resumes at 0.25 s and not at its beginning.
    EXPECT_DOUBLE_EQ(voices[0].Elapsed, 0.25);
    EXPECT_FLOAT_EQ(voices[2].Audible, 1.0f);
}

TEST_F(AudioSourceCoreTest, OnlyMuteChangesReachTheDevice) {
    AudioSourceCore source(device);
    // A source starts unmuted, so the first false changes nothing. Of the six values only the
    // second, fourth and sixth differ from the state before them, which makes three calls.
    for (bool m : {false, true, true, false, false, true}) source.SetMute(m);
    auto mutes = device->Calls(AudioCallKind::SetMuted);
    ASSERT_EQ(mutes.size(), 3u);
    EXPECT_TRUE(mutes[0].Muted);
    EXPECT_FALSE(mutes[1].Muted);
    EXPECT_TRUE(mutes[2].Muted);
}

TEST_F(AudioSourceCoreTest, StopEndsTheMainSoundAndTheOneShots) {
    AudioSourceCore source(device);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(cash);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);
    // A single Stop call ends the main sound and the one-shots together.
    EXPECT_EQ(device->Calls(AudioCallKind::Stop).size(), 1u);
}

TEST_F(AudioSourceCoreTest, MixerGroupVolumeScalesWhatIsHeard) {
    AudioMixer mixer;
    auto main = mixer.AddGroup("Default");
    auto tempo = mixer.AddGroup("TempoSpeedUp", 0.5f);
    AudioSourceCore source(device, "Music");
    source.SetOutputGroup(mixer.FindGroup("TempoSpeedUp"));
    EXPECT_EQ(source.OutputGroup(), tempo);
    source.SetVolume(0.8f);
    source.SetClip(music);
    source.Play();
    // Source volume times group volume: 0.8 * 0.5 = 0.4. After the group drops to 0.25 the product
    // is 0.2.
    EXPECT_FLOAT_EQ(Voices(source)[0].Audible, 0.4f);

    tempo->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Voices(source)[0].Audible, 0.2f) << "group volume applies to sounds already playing";

    source.SetOutputGroup(main);
    // The group added without a volume counts as 1, so the source's own 0.8 is heard.
    EXPECT_FLOAT_EQ(Voices(source)[0].Audible, 0.8f);
    auto groups = device->Calls(AudioCallKind::SetGroup);
    // Two calls for the two assignments. The volume change on the group in between took effect
    // without a SetGroup call.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Group, "TempoSpeedUp");
    EXPECT_EQ(groups[1].Group, "Default");
}

TEST(AudioMixer, UnknownOrDuplicateGroupNamesFailClearly) {
    AudioMixer mixer;
    mixer.AddGroup("Default");
    mixer.AddGroup("TempoSpeedUp");
    try {
        // "Tempo" is the beginning of an existing name, so this also shows that the lookup wants
        // the full name.
        mixer.FindGroup("Tempo");
        FAIL() << "an unknown group was found";
    } catch (const KeyNotFound& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("'Tempo'"), std::string::npos) << what;
        EXPECT_NE(what.find("Default, TempoSpeedUp"), std::string::npos) << what;
    }
    EXPECT_THROW(mixer.AddGroup("Default"), InvalidOperation);
    EXPECT_THROW(mixer.AddGroup("Loud", -0.1f), ArgumentOutOfRange);
    // NaN compares false with every bound, so a plain range comparison can let it through unless
    // it is checked for.
    EXPECT_THROW(mixer.FindGroup("Default")->SetVolume(std::numeric_limits<float>::quiet_NaN()), ArgumentOutOfRange);
}

TEST_F(AudioSourceCoreTest, VolumeIsClampedAndBadScalesAreRejected) {
    AudioSourceCore source(device);
    // Volumes outside 0 to 1 are pulled to the nearer end, so -1 becomes 0 and 2 becomes 1.
    // One-shot scales are treated differently: a negative or non-finite scale throws.
    const std::pair<float, float> volumes[] = {{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}};
    for (auto [given, kept] : volumes) {
        source.SetVolume(given);
        EXPECT_FLOAT_EQ(source.Volume(), kept) << "volume " << given;
    }
    EXPECT_THROW(source.SetVolume(std::nanf("")), ArgumentOutOfRange);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float scale : {-0.5f, nan, inf}) {
        EXPECT_THROW(source.PlayOneShot(cash, scale), ArgumentOutOfRange) << "scale " << scale;
    }
    EXPECT_TRUE(device->Calls(AudioCallKind::PlayOneShot).empty()) << "a rejected one-shot reached the device";
    EXPECT_THROW(device->Update(-0.1), ArgumentOutOfRange);
}

TEST_F(AudioSourceCoreTest, DestroyingTheSourceStopsItAndUnregistersIt) {
    // Kept outside the block so that the id can be tried again after its source is gone.
    AudioSourceId id = 0;
    {
        AudioSourceCore source(device, "Own");
        id = source.Id();
        source.SetClip(music);
        source.SetLoop(true);
        source.Play();
        EXPECT_EQ(device->SourceCount(), 1u);
    }
    // The destructor alone unregisters the source, even with a looping sound that would not end by
    // itself.
    EXPECT_EQ(device->SourceCount(), 0u);
    ASSERT_FALSE(device->Calls().empty());
    EXPECT_EQ(device->Calls().back().Kind, AudioCallKind::DestroySource);
    EXPECT_EQ(device->Calls().back().Source, "Own");
    EXPECT_THROW(device->Play(id, music, 1, false), KeyNotFound) << "the old id must not play again";
    // The last entry is still the destruction, so the device checks the id before it records a
    // call.
    EXPECT_EQ(device->Calls().back().Kind, AudioCallKind::DestroySource) << "a failed call was recorded";
}

} // namespace
