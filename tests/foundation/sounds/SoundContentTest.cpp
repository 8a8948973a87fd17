// The sound list and the playlist as the data files give them: ids matched
// by GUID, each binding's source, loop, volume and clips taken from the clip
// library, and faults named at load or at binding.
#include <string>

#include <gtest/gtest.h>

#include "foundation/sounds/PlaylistDataAsset.hpp"
#include "foundation/sounds/SoundIdAsset.hpp"
#include "foundation/sounds/SoundsDataAsset.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Utils::Sounds;

constexpr const char* MusicGuid = "7ee2ef03-4399-477a-92af-7d6e30c05e2b";
constexpr const char* CashGuid = "938763f4-385a-4d32-8865-73aeb70e46da";

// SetUp prepares the ids and clips but no sound list, so each test loads its own. Ids is declared
// before Data because Data is given its address and must not outlive it.
class SoundContentTest : public ::testing::Test {
protected:
    IdAssetLibrary Ids;
    DataAssetLibrary Data;
    AudioClipLibrary Clips;

    void SetUp() override {
        // The ids have to be known before a data file is loaded, since entries name them as {"id":
        // "Music"} and an unknown name fails the load.
        Ids.LoadJson(nlohmann::json::parse(std::string(R"({"kind": "SoundId", "ids": [{"name": "Music", "guid": ")") +
                                           MusicGuid + R"("}, {"name": "Cash", "guid": ")" + CashGuid + R"("}]})"),
                     "ids/sounds.json");
        Data.SetIds(&Ids);
        Clips.Add(AudioClip::CreateSilent("MusicLoop", 2.0));
        Clips.Add(AudioClip::CreateSilent("CashA", 0.1));
        Clips.Add(AudioClip::CreateSilent("CashB", 0.1));
    }

    // Takes the inside of the Sounds array: one entry, or several separated by commas. The path
    // given here is the one a ContentError reports, so the fault test depends on it.
    void LoadSounds(const std::string& sounds) {
        Data.Load({{"SoundsData", "data/SoundsData.json",
                    nlohmann::json::parse(R"({"$type": "SoundsData", "Sounds": [)" + sounds + "]}")}});
    }
};

TEST_F(SoundContentTest, BindingsCarryTheirIdsSourcesAndClipsAndThePlaylistNamesTheSameIds) {
    // The Cash entry leaves out Loop and Volume on purpose, so that the checks below can see their
    // defaults, false and 1.
    LoadSounds(R"({"Id": {"id": "Music"}, "CommonSourceType": "Music", "Loop": true, "Volume": 0.6, "Clips": ["MusicLoop"]},
                  {"Id": {"id": "Cash"}, "CommonSourceType": "OneShot", "Clips": ["CashA", "CashB"]})");
    // A second Load adds to the first: SoundsData can still be fetched afterwards.
    Data.Load({{"PlaylistData", "data/PlaylistData.json",
                nlohmann::json::parse(R"({"$type": "PlaylistData", "Level": {"id": "Music"}, "CashIncome": {"id": "Cash"}})")}});

    // Clip names are turned into clips at this step, not by the load, which is why the library is
    // passed in here.
    const SoundsData sounds = Data.Get<SoundsDataAsset>("SoundsData")->ToSoundsData(Clips);
    const PlaylistData playlist = Data.Get<PlaylistDataAsset>("PlaylistData")->Data();
    ASSERT_NE(playlist.Level, nullptr);
    ASSERT_NE(playlist.CashIncome, nullptr);
    EXPECT_EQ(playlist.Unlock, nullptr) << "a sound left out of the playlist stays unset";
    EXPECT_EQ(playlist.Level->Name(), "Music");
    EXPECT_EQ(playlist.Level->Guid(), Guid::Parse(MusicGuid));

    // The lookup goes from the playlist's id to the binding, two values that came from separate
    // files and meet through the shared id.
    const SoundBinding* music = sounds.GetSound(*playlist.Level);
    ASSERT_NE(music, nullptr) << "the playlist's id finds its binding by GUID";
    EXPECT_EQ(music->CommonSourceType(), AudioSourceType::Music);
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
    ASSERT_EQ(music->Clips().size(), 1u);
    EXPECT_EQ(music->Clips()[0], Clips.Get("MusicLoop"));

    const SoundBinding* cash = sounds.GetSound(*playlist.CashIncome);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->CommonSourceType(), AudioSourceType::OneShot);
    EXPECT_FALSE(cash->Loop());
    EXPECT_FLOAT_EQ(cash->Volume(), 1.0f);
    EXPECT_EQ(cash->Clips().size(), 2u);
}

// Each entry has one fault: a missing id, an unknown source type, a negative volume, and an id
// that SetUp never listed.
TEST_F(SoundContentTest, BadEntriesFailTheLoadNamingTheField) {
    struct Case {
        const char* Entry;
        const char* Field;
    } cases[] = {
        {R"({"CommonSourceType": "OneShot"})", "Id"},
        {R"({"Id": {"id": "Cash"}, "CommonSourceType": "Loud"})", "CommonSourceType"},
        {R"({"Id": {"id": "Cash"}, "Volume": -0.5})", "Volume"},
        {R"({"Id": {"id": "Drums"}})", "Id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry);
        try {
            LoadSounds(c.Entry);
            // Reached only if the load accepted the entry. ADD_FAILURE records the failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/SoundsData.json");
            // Looks for the name inside the field text rather than for an exact match, so the
            // field may also carry a path to the entry.
            EXPECT_NE(e.Field().find(c.Field), std::string::npos) << e.what();
        }
    }
}

// The load accepts "Coins" because clip names are not checked there. The fault appears when
// ToSoundsData asks the library, and CashA, which exists, does not hide it.
TEST_F(SoundContentTest, AClipTheLibraryLacksIsNamedWhenTheListIsBound) {
    LoadSounds(R"({"Id": {"id": "Cash"}, "CommonSourceType": "OneShot", "Clips": ["CashA", "Coins"]})");
    try {
        (void)Data.Get<SoundsDataAsset>("SoundsData")->ToSoundsData(Clips);
        ADD_FAILURE() << "bound a missing clip";
    } catch (const KeyNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("Coins"), std::string::npos) << e.what();
    }
}

} // namespace
