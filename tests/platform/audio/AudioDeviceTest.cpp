/*
 * Runs the audio devices themselves: the SDL_mixer one under SDL's dummy driver, which needs no
 * sound hardware, and the silent one used when opening fails. Sounds are mostly started through
 * AudioSourceCore, as a game would do it, and a LogCapture counts what was reported. One SDL_mixer
 * device can be open at a time, so a test must let go of its device before the next test opens
 * one; the shared pointers do this at the end of each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSourceCore.hpp"
#include "platform/audio/SdlMixerAudioDevice.hpp"
#include "platform/audio/SilentAudioDevice.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;

namespace {

std::filesystem::path SoundsFolder() {
    const char* content = std::getenv("DOCKMERE_CONTENT_DIR");
    return std::filesystem::path(content ? content : "content") / "sounds";
}

TEST(SdlMixerAudioDevice, OpensUnderTheDummyDriverAndPlaysShippedClips) {
    LogCapture log;
    auto library = AudioClipLibrary::LoadFolder(SoundsFolder());
    std::shared_ptr<SdlMixerAudioDevice> device = SdlMixerAudioDevice::Open({.Driver = "dummy"});
    EXPECT_EQ(device->DriverName(), "dummy");
    // The first device is still held here, so the second open has to be refused.
    EXPECT_THROW(SdlMixerAudioDevice::Open({.Driver = "dummy"}), InvalidOperation)
        << "a second device would take over the first one's channels";

    AudioSourceCore music(device, "Music");
    music.SetClip(library.Get("MusicLoop"));
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());

    AudioSourceCore effects(device, "Effects");
    effects.PlayOneShot(library.Get("Cash"), 0.5f);
    effects.PlayOneShot(library.Get("Unlock"), 1.0f);
    // The count is taken before an update, so neither short sound has had a chance to run out.
    EXPECT_EQ(effects.PlayingOneShots(), 2);

    music.SetMute(true);
    effects.SetMute(true);
    device->Update(1.0 / 30);
    EXPECT_TRUE(music.IsPlaying()) << "muting must not stop the music";

    // Changing clip and loop while the music runs, then playing and stopping, takes the device
    // through replacing a sound and ending it.
    music.SetClip(library.Get("Click"));
    music.SetLoop(false);
    music.Play();
    music.Stop();
    effects.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(effects.PlayingOneShots(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST(SdlMixerAudioDevice, AClipThatCannotDecodeIsLoggedOnceAndPlaysNothing) {
    std::shared_ptr<SdlMixerAudioDevice> device = SdlMixerAudioDevice::Open({.Driver = "dummy"});
    // A well-formed Ogg page that carries no real Vorbis stream.
    std::vector<std::uint8_t> page = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 1, 30, 1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1, 0x44,
                                      0xAC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xB8, 1};
    // The granule begins at index 6 with its lowest byte, so this sets it to 16.
    page[6] = 0x10; // granule: a few samples, so the clip has a length
    AudioClip bogus = AudioClip::FromBytes("Bogus", page, "test");
    ASSERT_GT(bogus.Length(), 0.0);

    // Capturing starts after the clip was read, so the count covers playback alone.
    LogCapture log;
    AudioSourceCore source(device, "Own");
    source.SetClip(bogus);
    source.Play();
    source.Play();
    // The third attempt, now as a one-shot. One error for three attempts shows that the failure is
    // remembered per clip and not per way of playing.
    source.PlayOneShot(bogus);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Bogus'"));
}

TEST(AudioDevice, AFailedOpenFallsBackToSilentWithOneLogLine) {
    LogCapture log;
    auto device = AudioDevice::OpenDefault({.Driver = "no-such-driver"});
    EXPECT_EQ(device->Name(), "silent");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "silent"));

    // The game goes on: sources work on the silent device and log nothing more.
    AudioSourceCore source(device, "Music");
    source.SetClip(AudioClip::CreateSilent("Tune", 1));
    source.Play();
    source.PlayOneShot(AudioClip::CreateSilent("Cash", 0.5));
    device->Update(0.5);
    EXPECT_TRUE(source.IsPlaying());
    // Brings the clock to 1.1 s, past the end of the 1 s tune. The silent device thus keeps time
    // although nothing is heard.
    device->Update(0.6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Entries().size(), 1u);

    // The failure leaves nothing behind that stops a later open.
    auto again = AudioDevice::OpenDefault({.Driver = "dummy"});
    EXPECT_EQ(again->Name(), "sdl-mixer");
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(AudioDevice, OpenDefaultPicksSdlMixerWhenADeviceOpens) {
    LogCapture log;
    auto device = AudioDevice::OpenDefault({.Driver = "dummy"});
    EXPECT_EQ(device->Name(), "sdl-mixer");
    // An empty log shows that the normal path is quiet, so a warning here really means a fallback.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SilentAudioDevice, UnknownSourceIdsFail) {
    SilentAudioDevice device;
    auto id = device.CreateSource("Music");
    device.DestroySource(id);
    EXPECT_THROW(device.Play(id, AudioClip::CreateSilent("Tune", 1), 1, false), KeyNotFound);
    // This id was not handed out, whereas the other two calls use one that has been destroyed.
    // Both kinds must fail alike.
    EXPECT_THROW(device.IsPlaying(id + 7), KeyNotFound);
    EXPECT_THROW(device.DestroySource(id), KeyNotFound);
}

} // namespace
