/*
 * Checks that clips get their format, channels and length from file headers, and that a library
 * finds, names and rejects clips properly. Small WAV and Ogg files are assembled in memory by the
 * byte helpers, then given to AudioClip::FromBytes or written to a temporary folder for
 * AudioClipLibrary::LoadFolder. Faulty input is made from the same builders by leaving out,
 * cutting or overstating a part. Two further tests read the real sounds folder, so they depend on
 * the content directory being found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/core/Exceptions.hpp"

using namespace Brackwell::Platform;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Without the environment variable the path is relative to the working directory, so the tests
// must then be started where "content" lies.
fs::path SoundsFolder() {
    const char* content = std::getenv("DOCKMERE_CONTENT_DIR");
    return fs::path(content ? content : "content") / "sounds";
}

void Put(Bytes& b, std::string_view text) { b.insert(b.end(), text.begin(), text.end()); }
// Writes the low byte first, as both file formats need: 22050, or 0x5622, becomes 0x22, 0x56. The
// wider builders below are made of this one and so keep the same byte order.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Put64(Bytes& b, std::uint64_t v) {
    Put32(b, std::uint32_t(v));
    Put32(b, std::uint32_t(v >> 32));
}

// The defaults describe one second of mono 16-bit PCM. Tests set fields with designated
// initializers, which must follow the order of declaration, so moving a field can break their
// compilation.
struct WavSpec {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t frames = 22050;
    // A chunk of odd size before the data, which must be skipped with its pad byte.
    bool oddChunkBeforeData = false;
    bool withFormat = true;
    bool withData = true;
    // Extra bytes the data chunk claims beyond what the file holds.
    std::uint32_t missingBytes = 0;
};

Bytes MakeWav(const WavSpec& s) {
    Bytes b;
    Put(b, "RIFF");
    Put32(b, 0); // readers take the chunks as they come
    Put(b, "WAVE");
    // Bytes per frame over all channels: 2 channels of 16 bits give 4.
    std::uint16_t blockAlign = std::uint16_t(s.channels * s.bits / 8);
    if (s.withFormat) {
        Put(b, "fmt ");
        // The six fields that follow add up to 16 bytes: 2 + 2 + 4 + 4 + 2 + 2.
        Put32(b, 16);
        Put16(b, s.tag);
        Put16(b, s.channels);
        Put32(b, s.rate);
        Put32(b, s.rate * blockAlign);
        Put16(b, blockAlign);
        Put16(b, s.bits);
    }
    if (s.oddChunkBeforeData) {
        Put(b, "LIST");
        // The stated size is 3 and leaves out the pad byte. A reader that moved on by 3 instead of
        // 4 would start one byte early and miss the data chunk.
        Put32(b, 3);
        Put(b, "abc");
        b.push_back(0);
    }
    if (s.withData) {
        std::uint32_t size = s.frames * blockAlign;
        Put(b, "data");
        // With missingBytes set, the header promises more than is written, which imitates a
        // truncated file.
        Put32(b, size + s.missingBytes);
        b.resize(b.size() + size, 0);
    }
    return b;
}

// Writes a page with a single segment, whose size has to fit in one byte. A value of 255 would
// mean that the packet continues, so packets must stay below that; the ones built here have 30 and
// 20 bytes.
void OggPage(Bytes& b, std::uint64_t granule, const Bytes& packet) {
    Put(b, "OggS");
    b.push_back(0); // version
    b.push_back(0); // header type
    Put64(b, granule);
    Put32(b, 7);    // serial
    Put32(b, 0);    // sequence
    Put32(b, 0);    // checksum, not checked when reading the length
    b.push_back(1);
    b.push_back(std::uint8_t(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

// Builds an identification page followed by one page per granule. The codec name has to be six
// letters long, or the fields after it move to other offsets.
Bytes MakeOgg(std::string_view codec, std::uint32_t rate, std::vector<std::uint64_t> laterGranules) {
    Bytes id;
    id.push_back(1);
    Put(id, codec);
    Put32(id, 0);
    id.push_back(2); // channels
    Put32(id, rate);
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    Bytes b;
    OggPage(b, 0, id);
    // The packet content is mere filler, so these files serve for reading the length and cannot be
    // decoded.
    for (auto g : laterGranules) OggPage(b, g, Bytes(20, 0x55));
    return b;
}

TEST(AudioClip, LengthComesFromTheWavHeader) {
    struct Case {
        const char* name;
        WavSpec spec;
        double length;
    };
    // The expected length is frames over rate, whatever the sample size: 88200 frames at 44100 Hz
    // are 2 s, although each stereo frame takes 4 bytes.
    const Case cases[] = {
        {"mono 16-bit", {.frames = 11025}, 0.5},
        {"stereo 16-bit 44.1 kHz", {.channels = 2, .rate = 44100, .frames = 88200}, 2.0},
        {"8-bit", {.bits = 8, .frames = 22050}, 1.0},
        {"32-bit float", {.tag = 3, .bits = 32, .frames = 5512}, 5512.0 / 22050},
        {"odd chunk before data", {.frames = 22050, .oddChunkBeforeData = true}, 1.0},
        {"empty data", {.frames = 0}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip clip = AudioClip::FromBytes("Tone", MakeWav(c.spec), "test");
        EXPECT_EQ(clip.Name(), "Tone");
        EXPECT_EQ(clip.Format(), AudioClipFormat::Wav);
        EXPECT_EQ(clip.Channels(), c.spec.channels);
        EXPECT_NEAR(clip.Length(), c.length, 1e-9);
    }
}

TEST(AudioClip, LengthOfAnOggVorbisFileIsItsLastGranuleOverTheRate) {
    // The last granule counts, not the sum or the first one: 99225 / 44100 = 2.25.
    AudioClip clip = AudioClip::FromBytes("Song", MakeOgg("vorbis", 44100, {1000, 50000, 99225}), "song.ogg");
    EXPECT_EQ(clip.Format(), AudioClipFormat::OggVorbis);
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_NEAR(clip.Length(), 2.25, 1e-9);
}

TEST(AudioClip, MalformedFilesFailNamingWhereTheyCameFrom) {
    Bytes compressed = MakeWav({.tag = 2});
    Bytes wavWithoutData = MakeWav({.withData = false});
    Bytes dataFirst = MakeWav({.withFormat = false});
    // Holds 200 bytes of samples while its header claims 202.
    Bytes truncated = MakeWav({.frames = 100, .missingBytes = 2});
    Bytes opus = MakeOgg("OpusHd", 48000, {48000});
    Bytes cutOgg = MakeOgg("vorbis", 44100, {});
    // The first page takes 28 header bytes and a 30-byte packet, so cutting at 40 leaves the
    // header whole and the packet with 12 bytes.
    cutOgg.resize(40);
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"RIFF that is not WAVE", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"compressed WAV", compressed},
        {"WAV without data", wavWithoutData},
        {"data before format", dataFirst},
        {"truncated data", truncated},
        {"Ogg that is not Vorbis", opus},
        {"cut-off Ogg page", cutOgg},
    };
    // The third argument of FromBytes is where the bytes came from, and the error has to repeat it
    // so that a bad file can be found.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        try {
            AudioClip::FromBytes("Bad", bytes, "sounds/Bad.wav");
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("sounds/Bad.wav"), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, SilentClipsAndNoClip) {
    AudioClip none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Length(), 0.0);

    AudioClip a = AudioClip::CreateSilent("Pause", 1.25);
    AudioClip copy = a;
    EXPECT_TRUE(a);
    // 1.25 s is 27562.5 samples at 22050 Hz, which no whole number of samples can match exactly.
    EXPECT_NEAR(a.Length(), 1.25, 1.0 / 22050) << "within one sample";
    EXPECT_EQ(copy, a) << "copies are the same clip";
    EXPECT_FALSE(AudioClip::CreateSilent("Pause", 1.25) == a) << "two clips are never the same by name alone";
    EXPECT_THROW(AudioClip::CreateSilent("Bad", -1), ArgumentOutOfRange);
}

class AudioClipLibraryTest : public ::testing::Test {
protected:
    // The test's name is part of the path, so tests of this fixture that run at the same time do
    // not share a folder.
    fs::path folder = fs::temp_directory_path() /
                      ("dockmere-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what an interrupted earlier run may have left, since stray files would show up in
        // the library.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& name, const Bytes& bytes) {
        // Binary mode keeps the bytes unchanged on platforms that translate line endings in text
        // mode.
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

TEST(AudioClipLibraryShipped, LoadsEveryShippedSound) {
    auto library = AudioClipLibrary::LoadFolder(SoundsFolder());
    // This list is exact, so adding or removing a shipped sound means changing it too.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Cash", "Click", "LaunchButtonAppear", "MusicLoop",
                                                         "PlaneTakeOff", "StackPop", "StackPush", "Unlock"}));
    std::uintmax_t total = 0;
    for (const auto& name : library.Names()) {
        SCOPED_TRACE(name);
        const AudioClip& clip = library.Get(name);
        EXPECT_EQ(clip.SampleRate(), 22050);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_GT(clip.Length(), 0.0);
        total += clip.EncodedBytes().size();
    }
    EXPECT_NEAR(library.Get("MusicLoop").Length(), 4.0, 0.01);
    EXPECT_LT(total, 1024u * 1024u) << "the shipped sounds should stay small";
}

TEST(AudioClipLibraryShipped, AnUnknownNameIsReportedWithTheKnownOnes) {
    auto library = AudioClipLibrary::LoadFolder(SoundsFolder());
    // Find reports a missing clip by returning something false, while Get throws.
    EXPECT_FALSE(library.Find("Horn"));
    try {
        library.Get("Horn");
        FAIL() << "an unknown clip was found";
    } catch (const KeyNotFound& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("'Horn'"), std::string::npos) << what;
        EXPECT_NE(what.find("sounds"), std::string::npos) << "the folder is named: " << what;
        EXPECT_NE(what.find("Cash"), std::string::npos) << "the known names are listed: " << what;
    }
}

TEST_F(AudioClipLibraryTest, TakesWavAndOggFilesAndLeavesOthersAlone) {
    Write("Horn.wav", MakeWav({.frames = 22050}));
    Write("Sea.OGG", MakeOgg("vorbis", 22050, {44100}));
    Write("README.txt", Bytes{'h', 'i'});
    // A folder whose name ends like a sound file must not be opened as one. Together with the
    // upper-case "OGG", this shows that the extension is compared without regard to case and is
    // not the sole test.
    fs::create_directories(folder / "nested.wav");
    auto library = AudioClipLibrary::LoadFolder(folder);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Horn", "Sea"}));
    EXPECT_NEAR(library.Get("Sea").Length(), 2.0, 1e-9);
}

TEST_F(AudioClipLibraryTest, FolderProblemsFailNamingTheCulprit) {
    EXPECT_THROW(AudioClipLibrary::LoadFolder(folder / "missing"), InvalidOperation);

    Write("Horn.wav", MakeWav({}));
    // The clip name is the file name without its extension, so these two files claim the same
    // name.
    Write("Horn.ogg", MakeOgg("vorbis", 22050, {22050}));
    try {
        AudioClipLibrary::LoadFolder(folder);
        ADD_FAILURE() << "two clips named Horn were accepted";
    } catch (const InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("'Horn'"), std::string::npos) << e.what();
    }

    // The duplicate has to go first, otherwise the library could fail on it and the broken file
    // would not be what is tested.
    fs::remove(folder / "Horn.ogg");
    Write("Broken.wav", Bytes{'R', 'I', 'F', 'F'});
    try {
        AudioClipLibrary::LoadFolder(folder);
        ADD_FAILURE() << "a broken file was accepted";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.wav"), std::string::npos) << e.what();
    }
}

TEST(AudioClipLibrary, AddRejectsNoClipAndTakenNames) {
    AudioClipLibrary library;
    library.Add(AudioClip::CreateSilent("Horn", 1));
    EXPECT_THROW(library.Add(AudioClip::CreateSilent("Horn", 2)), InvalidOperation);
    EXPECT_THROW(library.Add(AudioClip()), ArgumentNull);
    // Still 1 s long, so the refused second Horn did not replace the first.
    EXPECT_NEAR(library.Get("Horn").Length(), 1.0, 1e-9);
}

} // namespace
