/*
 * Drives the sound service against a recording audio device, so that tests can read which clips
 * sound, at what level and on which source. Bindings tie ids to a source kind, volume and clips;
 * Init creates the sources on a root object and maps ids to them, after which play and stop
 * requests go through that map. The on/off switch is kept in the preferences and mutes the
 * sources, while tempo requests move music to another mixer group. A service needs Init before any
 * request, and the tests call Run after Init where the switch matters. The last test reaches the
 * same service through the container and a component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/prefs/EnginePrefsService.hpp"
#include "foundation/sounds/SoundInstaller.hpp"
#include "foundation/sounds/SoundOnEnable.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/di/Container.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Utils::Sounds;
using Brackwell::Utils::Prefs::EnginePrefsService;
using Brackwell::Utils::Prefs::IPrefsService;

namespace {

// The fixed part leaves room for one last digit, so n must stay within 0 to 9: 3 gives a GUID
// ending in 000000000003, while 10 would make it one character too long. Ids with the same n have
// the same GUID whatever their names.
std::shared_ptr<SoundId> Id(std::string name, int n) {
    return SoundId::Create(std::move(name), "00000000-0000-0000-0000-00000000000" + std::to_string(n));
}

class SoundServiceTest : public ::testing::Test {
protected:
    // The device is replaced before any source exists, so that all the sound of a test is
    // recorded. Root is created after the startup scene is loaded, and Params needs it.
    void SetUp() override {
        Game.System<AudioService>().UseDevice(Device);
        Game.RegisterScene("Gameplay", [](Scene&) {});
        Game.LoadStartupScene();
        Root = &Game.CreateObject("Sounds");
    }

    // Covers the three source kinds: Music, OneShot, and None, which gets a source of its own.
    // Quiet and QuietPop have no clips, and Unbound is left out so that requests for it fail.
    std::vector<SoundBinding> Bindings() const {
        return {
            SoundBinding(LevelMusic, AudioSourceType::Music, true, 0.6f, {MusicA}),
            SoundBinding(MenuMusic, AudioSourceType::Music, false, 0.9f, {MusicB}),
            SoundBinding(Cash, AudioSourceType::OneShot, false, 0.5f, {CashClip}),
            SoundBinding(Unlock, AudioSourceType::OneShot, false, 0.8f, {UnlockClip}),
            SoundBinding(Ambience, AudioSourceType::None, true, 0.7f, {WavesClip}),
            SoundBinding(Quiet, AudioSourceType::Music, true, 0.1f, {}),
            SoundBinding(QuietPop, AudioSourceType::OneShot, false, 0.1f, {}),
        };
    }
    PlaylistData Playlist() const {
        PlaylistData playlist;
        playlist.Level = LevelMusic;
        return playlist;
    }
    SoundServiceParams Params() const { return {Handle<GameObject>(Root), DefaultGroup, TempoGroup}; }

    // Returns a service that has not been initialised, so a test can check Init itself or a
    // request made too early.
    std::unique_ptr<SoundService> Make(std::vector<SoundBinding> bindings) {
        return std::make_unique<SoundService>(Playlist(), SoundsData(std::move(bindings)), Params(), Prefs,
                                              Rng);
    }
    // Brings the service up in the order it is used: Init, then Run. Preferences a test wants to
    // be found at start must be written before this call.
    SoundService& Started() {
        Service = Make(Bindings());
        Service->Init();
        Service->Run();
        return *Service;
    }
    // Asks the device rather than the source, so the checks see what was really sent out to play.
    std::vector<AudioVoiceInfo> Voices(const AudioSource* source) const { return Device->Voices(source->Core()->Id()); }

    // Game owns the object Root points to. It is declared first and Service last, so the service
    // is destroyed while the engine, device and preferences still exist.
    Engine Game;
    std::shared_ptr<RecordingAudioDevice> Device = std::make_shared<RecordingAudioDevice>();
    GameObject* Root = nullptr;
    std::shared_ptr<MemoryPrefsStore> Store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<IPrefsService> Prefs = std::make_shared<EnginePrefsService>(Store);
    std::shared_ptr<AudioMixerGroup> DefaultGroup = std::make_shared<AudioMixerGroup>("Default");
    std::shared_ptr<AudioMixerGroup> TempoGroup = std::make_shared<AudioMixerGroup>("TempoSpeedUp");
    // A fixed seed makes the choice of clips the same on each run.
    Random Rng{7};
    LogCapture Logs;

    std::shared_ptr<SoundId> LevelMusic = Id("LevelMusic", 1);
    std::shared_ptr<SoundId> MenuMusic = Id("MenuMusic", 2);
    std::shared_ptr<SoundId> Cash = Id("Cash", 3);
    std::shared_ptr<SoundId> Unlock = Id("Unlock", 4);
    std::shared_ptr<SoundId> Ambience = Id("Ambience", 5);
    std::shared_ptr<SoundId> Quiet = Id("Quiet", 6);
    std::shared_ptr<SoundId> QuietPop = Id("QuietPop", 7);
    std::shared_ptr<SoundId> Unbound = Id("Unbound", 8);
    AudioClip MusicA = AudioClip::CreateSilent("MusicA", 30);
    AudioClip MusicB = AudioClip::CreateSilent("MusicB", 30);
    AudioClip CashClip = AudioClip::CreateSilent("Cash", 1);
    AudioClip UnlockClip = AudioClip::CreateSilent("Unlock", 1);
    AudioClip WavesClip = AudioClip::CreateSilent("Waves", 10);
    std::unique_ptr<SoundService> Service;
};

} // namespace

TEST_F(SoundServiceTest, InitPutsTheSharedSourcesAndEachOwnSourceOnTheRoot) {
    auto& service = Started();
    auto sources = Root->GetComponents<AudioSource>();
    // Seven bindings need only three sources: Music and OneShot sounds share one source per kind,
    // and Ambience, of kind None, adds the third.
    ASSERT_EQ(sources.size(), 3u) << "music, effects, and one for the sound with its own source";
    EXPECT_EQ(service.MusicSource(), sources[0]);
    EXPECT_EQ(service.EffectsSource(), sources[1]);
    for (auto* source : sources) EXPECT_EQ(source->OutputAudioMixerGroup(), DefaultGroup);

    // Two music ids lead to the same source, so starting one has to replace the other.
    EXPECT_EQ(service.SourceOf(*LevelMusic), sources[0]);
    EXPECT_EQ(service.SourceOf(*MenuMusic), sources[0]);
    EXPECT_EQ(service.SourceOf(*Cash), sources[1]);
    EXPECT_EQ(service.SourceOf(*Ambience), sources[2]);
    EXPECT_EQ(service.Playlist().Level, LevelMusic);
}

TEST_F(SoundServiceTest, InitRefusesBrokenSoundLists) {
    // The names differ but both ids are built with 3, so the clash is in the GUID alone.
    auto duplicate = Make({SoundBinding(Cash, AudioSourceType::OneShot, false, 1, {CashClip}),
                           SoundBinding(Id("CashAgain", 3), AudioSourceType::Music, false, 1, {CashClip})});
    EXPECT_THROW(duplicate->Init(), InvalidOperation) << "two bindings of one GUID";
    // The cast forces a value no enumerator is expected to have, which Init must reject before it
    // maps the sound.
    auto unknown = Make({SoundBinding(Cash, static_cast<AudioSourceType>(7), false, 1, {CashClip})});
    EXPECT_THROW(unknown->Init(), ArgumentOutOfRange) << "a source type outside the kinds";

    auto& service = Started();
    EXPECT_THROW(service.Init(), InvalidOperation) << "a second Init would map every id twice";
}

TEST_F(SoundServiceTest, AFirstRunHasSoundOnAndWritesThePreferenceAtOnce) {
    auto& service = Started();
    EXPECT_TRUE(service.IsEnabledProp().Value());
    // The key is present although nothing in the test wrote it, so the service stored its own
    // default. GetBool is then asked with false, so that only a stored true can pass.
    EXPECT_TRUE(Prefs->HasKey("Sound"));
    EXPECT_TRUE(Prefs->GetBool("Sound", false));
    EXPECT_GE(Store->SaveCount(), 1) << "the preference is persisted at once";
}

TEST_F(SoundServiceTest, TheSwitchMutesEverySourceTheServiceMadeAndIsRemembered) {
    // Written before Started so that the service finds an existing choice.
    Prefs->SetBool("Sound", false);
    auto& service = Started();
    EXPECT_FALSE(service.IsEnabledProp().Value()) << "the stored switch wins over the default";

    service.RequestSoundPlay(*LevelMusic);
    service.RequestSoundPlay(*Ambience);
    service.RequestSoundPlay(*Cash);
    const auto sources = Root->GetComponents<AudioSource>();
    for (auto* source : sources) {
        EXPECT_TRUE(source->Mute()) << source->GetGameObject().Name();
        // Requests are still carried out while muted: voices may exist, but their Audible level is
        // 0. That is why sound can come back at once when the switch is turned on.
        for (const auto& voice : Voices(source)) EXPECT_FLOAT_EQ(voice.Audible, 0.0f) << voice.Clip << " is heard";
    }

    service.IsEnabledProp().SetValue(true);
    for (auto* source : sources) EXPECT_FALSE(source->Mute());
    EXPECT_TRUE(Prefs->GetBool("Sound", false));
    // Ambience was requested while muted and is not requested again, so its voice kept running
    // silently.
    EXPECT_GT(Voices(service.SourceOf(*Ambience))[0].Audible, 0.0f) << "a sound with its own source is back too";

    // The way back is tested too: the sources go mute and the stored value turns false, with a
    // default of true that would expose a missing key.
    service.IsEnabledProp().SetValue(false);
    for (auto* source : sources) EXPECT_TRUE(source->Mute());
    EXPECT_FALSE(Prefs->GetBool("Sound", true));
}

TEST_F(SoundServiceTest, MusicRequestsSwitchTheSharedSourceToTheNewClip) {
    auto& service = Started();
    auto* music = service.MusicSource();
    service.RequestSoundPlay(*LevelMusic);
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_EQ(Voices(music)[0].Clip, "MusicA");
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);

    // Everything on the shared source must follow the new binding: the clip, the loop flag from
    // true to false, and the volume from 0.6 to 0.9.
    service.RequestSoundPlay(*MenuMusic);
    auto voices = Voices(music);
    ASSERT_EQ(voices.size(), 1u) << "the new music replaces the old";
    EXPECT_EQ(voices[0].Clip, "MusicB");
    EXPECT_FALSE(voices[0].Loop);
    EXPECT_FLOAT_EQ(voices[0].Level, 0.9f);

    service.RequestSoundStop(*MenuMusic);
    EXPECT_FALSE(music->IsPlaying());
    // A sound with its own source can be stopped as well, unlike a one-shot.
    service.RequestSoundPlay(*Ambience);
    service.RequestSoundStop(*Ambience);
    EXPECT_FALSE(service.SourceOf(*Ambience)->IsPlaying());
}

TEST_F(SoundServiceTest, OverlappingOneShotsEachKeepTheirBindingsVolume) {
    auto& service = Started();
    auto* effects = service.EffectsSource();
    service.RequestSoundPlay(*Cash);
    service.RequestSoundPlay(*Unlock);
    // Cash is asked for twice with Unlock in between, so three voices overlap with levels 0.5, 0.8
    // and 0.5. Had the volume been set on the shared source, a later request would have changed
    // the voices already playing.
    service.RequestSoundPlay(*Cash);

    EXPECT_FLOAT_EQ(effects->Volume(), 1.0f) << "the shared effects source stays at full volume";
    auto voices = Voices(effects);
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[0].Level, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].Level, 0.8f);
    EXPECT_FLOAT_EQ(voices[2].Level, 0.5f);
}

TEST_F(SoundServiceTest, ABindingWithoutClipsWarnsAndLeavesWhatPlaysAlone) {
    auto& service = Started();
    service.RequestSoundPlay(*LevelMusic);
    service.RequestSoundPlay(*Cash);
    // Forgets the calls made by the two real sounds, so that the empty check below covers only the
    // requests without clips.
    Device->ClearCalls();

    service.RequestSoundPlay(*Quiet);
    service.RequestSoundPlay(*QuietPop);
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning, "No audio clip found for Quiet"));
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning, "No audio clip found for QuietPop"));
    EXPECT_TRUE(Device->Calls().empty()) << "nothing is played, stopped or changed";
    auto music = Voices(service.MusicSource());
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].Clip, "MusicA") << "the level music goes on";
    // Quiet is bound at 0.1, so a level still at 0.6 shows that the volume was not applied before
    // the missing clip was noticed.
    EXPECT_FLOAT_EQ(music[0].Level, 0.6f);
    EXPECT_EQ(Voices(service.EffectsSource()).size(), 1u);
}

TEST_F(SoundServiceTest, RequestsFailClearly) {
    {
        // Only Make is called here, without Init, so even an id that has a binding finds no
        // source.
        auto early = Make(Bindings());
        EXPECT_THROW(early->RequestSoundPlay(*Cash), KeyNotFound) << "no source is mapped before Init";
        EXPECT_THROW(early->RequestSoundStop(*LevelMusic), KeyNotFound);
    }
    auto& service = Started();
    // Play and stop take the same argument, so pointers to both members run through one check and
    // must give the same message, built from the id's name.
    for (auto request : {&SoundService::RequestSoundPlay, &SoundService::RequestSoundStop}) {
        try {
            (service.*request)(*Unbound);
            ADD_FAILURE() << "an id without a binding must fail";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "No sound: Unbound");
        }
    }
    // One-shots share the effects source, so stopping one by id has no voice of its own to act on.
    EXPECT_THROW(service.RequestSoundStop(*Cash), ArgumentOutOfRange) << "a one-shot cannot be stopped";
}

TEST_F(SoundServiceTest, ClipVariantsArePickedAtRandom) {
    std::vector<SoundBinding> bindings = {
        SoundBinding(Cash, AudioSourceType::OneShot, false, 1, {CashClip, UnlockClip, WavesClip})};
    Service = Make(bindings);
    // Run is left out: the requests below need only the map that Init makes.
    Service->Init();
    std::set<std::string> heard;
    // With three clips and even odds, the chance that 60 picks miss a given one is (2/3)^60, far
    // below one in a billion. The set drops repeats, so the check asks only that each clip was
    // heard.
    for (int i = 0; i < 60; ++i) Service->RequestSoundPlay(*Cash);
    for (const auto& call : Device->Calls(AudioCallKind::PlayOneShot)) heard.insert(call.Clip);
    EXPECT_EQ(heard, (std::set<std::string>{"Cash", "Unlock", "Waves"}));
}

// Open requests are counted: two are made, the first is disposed twice but lowers the count only
// to one, and the second brings it to zero, which restores the default group.
TEST_F(SoundServiceTest, MusicReturnsToTheDefaultGroupWhenTheLastTempoRequestEnds) {
    auto& service = Started();
    auto* music = service.MusicSource();
    auto first = service.SpeedUpMusicTempo();
    auto second = service.SpeedUpMusicTempo();
    EXPECT_EQ(music->OutputAudioMixerGroup(), TempoGroup);

    first.Dispose();
    first.Dispose();
    EXPECT_EQ(music->OutputAudioMixerGroup(), TempoGroup) << "disposing one request twice counts once";
    second.Dispose();
    EXPECT_EQ(music->OutputAudioMixerGroup(), DefaultGroup);
    EXPECT_EQ(service.EffectsSource()->OutputAudioMixerGroup(), DefaultGroup) << "only music changes group";
}

// After Dispose the property can still be set, but nothing listens: the music source is not muted
// and the stored preference stays true from the first run.
TEST_F(SoundServiceTest, DisposeEndsTheSwitchSubscription) {
    auto& service = Started();
    service.Dispose();
    service.IsEnabledProp().SetValue(false);
    EXPECT_FALSE(service.MusicSource()->Mute());
    EXPECT_TRUE(Prefs->GetBool("Sound", false));
}

TEST_F(SoundServiceTest, TheInstalledServicePlaysSoundOnEnableEachTimeItsObjectIsEnabled) {
    auto root = Container::CreateRoot();
    // The installer binds the sound service but the preferences come from here, so this binding
    // has to be in place before the container is built.
    root->Bind<IPrefsService>().ToSelf().FromInstance(Prefs).AsSingle();
    SoundInstaller installer(SoundsData(Bindings()), Playlist(), Params());
    root->Install(installer);
    root->Build();
    auto service = root->Resolve<SoundService>();
    // Two resolves must give one service; otherwise the component could receive another one on
    // which Init was never called.
    EXPECT_EQ(service, root->Resolve<SoundService>());
    service->Init();
    service->Run();

    auto& button = Game.CreateObject("Button");
    // Switched off before the component is added, so that it cannot be enabled until Inject has
    // given it what it needs.
    button.SetActive(false);
    auto& onEnable = button.AddComponent<SoundOnEnable>(Cash);
    root->Inject(onEnable);
    button.SetActive(true);
    button.SetActive(false);
    button.SetActive(true);
    // The object is switched on twice after injection, with one switch-off between, and each
    // switch-on plays Cash once.
    EXPECT_EQ(Device->Calls(AudioCallKind::PlayOneShot).size(), 2u);

    root->Dispose();
    // The local variable still reaches the service after the container is disposed, so the ended
    // subscription can be seen from outside: the switch no longer mutes.
    service->IsEnabledProp().SetValue(false);
    EXPECT_FALSE(service->MusicSource()->Mute()) << "the scope's end disposed the service";
}
