/*
 * These tests run a preferences store against real files in a temporary folder, mostly by
 * preparing prefs.json, opening a store on it and checking values, log and folder. Loading happens
 * while the store is constructed, so a file must be written or damaged, and a LogCapture opened,
 * before that point. Setters change memory only; Save writes the file, returns false on failure,
 * and a second store on the same FileSystem shows what reached the disk. Loading has graded
 * outcomes: one bad entry costs a warning, an unusable file falls back to the last good copy with
 * a warning, and with no such copy it ends in an error and an empty store.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"
#include "platform/prefs/FilePrefsStore.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"

using namespace Brackwell::Platform;
namespace fs = std::filesystem;

namespace {

// Members initialise in declaration order, so _folder must stay above _files, whose settings are
// built from its path.
class FilePrefsStoreTest : public ::testing::Test {
protected:
    TempFolder _folder;
    std::shared_ptr<FileSystem> _files =
        std::make_shared<FileSystem>(FileSystemSettings{_folder.Path() / "data", {}});
    fs::path PrefsFile() const { return _files->PersistentDataPath() / "prefs.json"; }
    // Finds set-aside files by prefix, since the rest of the name may vary. The prefix matches
    // neither prefs.json itself nor prefs.json.last-good, so an empty result means nothing was set
    // aside.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (auto& name : FileNames(_files->PersistentDataPath())) {
            // rfind with position 0 can match only at the start of the name, which makes it a
            // prefix test.
            if (name.rfind("prefs.json.corrupt", 0) == 0) names.push_back(name);
        }
        return names;
    }
};

// Compares floats by representation, because -0.0f == 0.0f is true although their sign bits
// differ. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

TEST_F(FilePrefsStoreTest, ValuesSurviveReopeningTheStore) {
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    // Values that a careless text conversion would lose: 0.1f has no exact binary form, -0.0f has
    // only its sign to show, and 1e-45f rounds to the smallest subnormal, which a flush to zero
    // would erase.
    const float floats[] = {0.1f, -0.0f, 1e-38f, 1e-45f, std::numeric_limits<float>::max(), -3.5f};
    const std::string strings[] = {"", "plain", "quote \" back \\ slash", "new\nline\ttab", "\xc3\xa5ngstr\xc3\xb6m"};
    {
        FilePrefsStore store(_files);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
        // Set and deleted before the save, so the key must be absent from the file as well as from
        // memory.
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    FilePrefsStore reopened(_files);
    // The default 7 is not among the stored ints, so a lost key can't pass as a stored value; the
    // float and string loops pick their defaults the same way.
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.GetInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(Bits(reopened.GetFloat("f" + std::to_string(i), 7)), Bits(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(reopened.GetString("s" + std::to_string(i), "?"), strings[i]);
    }
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(FilePrefsStoreTest, FileIsTypedJsonWithTwoSpaceIndentAndNewlines) {
    FilePrefsStore store(_files);
    EXPECT_FALSE(fs::exists(PrefsFile())) << "nothing is written before a save";
    // Keys are set in the order b, a, c but expected in the file as a, b, c, so the output order
    // follows the keys and not the calls.
    store.SetString("b", "x");
    store.SetInt("a", 3);
    store.SetFloat("c", 0.5f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileBytes(PrefsFile()),
              "{\n"
              "  \"a\": {\n    \"type\": \"int\",\n    \"value\": 3\n  },\n"
              "  \"b\": {\n    \"type\": \"string\",\n    \"value\": \"x\"\n  },\n"
              "  \"c\": {\n    \"type\": \"float\",\n    \"value\": 0.5\n  }\n"
              "}\n");
}

TEST(PrefsStoreTypes, WrongTypeReadReturnsDefaultAndKeepsStoredValue) {
    MemoryPrefsStore store;
    store.SetInt("int", 4);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "text");
    for (const char* key : {"int", "float", "string"}) {
        const std::string k = key;
        // Each key is read through the two getters that don't match its type, and each must hand
        // back the caller's default.
        if (k != "int") {
            EXPECT_EQ(store.GetInt(key, -9), -9) << key;
        }
        if (k != "float") {
            EXPECT_EQ(store.GetFloat(key, -9.5f), -9.5f) << key;
        }
        if (k != "string") {
            EXPECT_EQ(store.GetString(key, "dflt"), "dflt") << key;
        }
        EXPECT_TRUE(store.HasKey(key));
    }
    // Read after all the mismatched calls, to show that those neither converted nor removed what
    // was stored.
    EXPECT_EQ(store.GetInt("int", 0), 4);
    EXPECT_EQ(store.GetFloat("float", 0), 2.5f);
    EXPECT_EQ(store.GetString("string", ""), "text");

    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1) << "a write of another type replaces the value and its type";
    EXPECT_EQ(store.GetString("int", ""), "now text");
}

TEST(PrefsStoreTypes, ValuesTheFileCannotHoldAreRefusedAndLeaveTheStoreSaveable) {
    TempFolder folder;
    auto files = std::make_shared<FileSystem>(FileSystemSettings{folder.Path(), {}});
    FilePrefsStore store(files);
    store.SetFloat("volume", 0.5f);
    // JSON has no number for NaN or the infinities, so they are refused when set, before they can
    // spoil a later save.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(store.SetFloat("volume", bad), ArgumentOutOfRange) << bad;
    }
    // The byte 0xff never occurs in UTF-8, and in the next check 0xc3 opens a two-byte sequence
    // that has no second byte. Keys are therefore held to the same rule as values.
    EXPECT_THROW(store.SetString("name", "bad \xff bytes"), ArgumentOutOfRange);
    EXPECT_THROW(store.SetInt("key \xc3", 1), ArgumentOutOfRange);
    // A refused write leaves the earlier value in place, and a refused new key isn't created.
    EXPECT_EQ(store.GetFloat("volume", 0), 0.5f);
    EXPECT_FALSE(store.HasKey("name"));
    LogCapture log;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// No store saves here, so there is no last good copy to fall back on and each case has to end in
// an error rather than a warning.
TEST_F(FilePrefsStoreTest, UnreadableFileIsMovedAsideWithOneErrorAndTheStoreStartsEmpty) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not json", "this is not json"},
        {"cut short", "{\"a\": {\"type\": \"int\", \"val"},
        {"top level array", "[1, 2]"},
        {"nested too deeply", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& [name, content] : cases) {
        // Clears what the previous case set aside, so that the count of one below belongs to this
        // case alone.
        for (auto& aside : AsideFiles()) fs::remove(_files->PersistentDataPath() / aside);
        WriteFileBytes(PrefsFile(), content);
        LogCapture log;
        FilePrefsStore store(_files);
        EXPECT_FALSE(store.HasKey("a") || store.HasKey("g")) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json")) << name;
        // Deep nesting must end in a logged limit and not exhaust the stack, so this case also
        // checks the stated reason.
        if (std::string(name) == "nested too deeply") {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than")) << name;
        }
        EXPECT_FALSE(fs::exists(PrefsFile())) << name;
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << name;
        EXPECT_EQ(ReadFileBytes(_files->PersistentDataPath() / aside[0]), content) << name << ": the bad file is kept as it was";
    }
}

TEST_F(FilePrefsStoreTest, AFileAboveTheSizeLimitIsRefusedNotRead) {
    WriteFileBytes(PrefsFile(), "{}");
    // Grows the valid two-byte file to one byte past the limit, the smallest size that must be
    // refused.
    fs::resize_file(PrefsFile(), FileSystem::MaxReadBytes + 1);
    LogCapture log;
    FilePrefsStore store(_files);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than")) << "the error says why";
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(FilePrefsStoreTest, ABadEntryIsDroppedWithAWarningNamingItAndTheExpectedTypeAndTheRestLoads) {
    struct Case {
        const char* Name;
        const char* Entry;
        const char* Expected; // part of the warning
    };
    const Case cases[] = {
        {"bare value", "1", "should be an object"},
        {"no value", R"({"type": "int"})", "has no \"value\""},
        {"no type", R"({"value": 1})", "has no \"type\""},
        {"type not a text", R"({"type": 3, "value": 1})", "\"type\" should be \"int\", \"float\" or \"string\""},
        {"unknown type", R"({"type": "bool", "value": 1})", "unknown type \"bool\""},
        {"int as text", R"({"type": "int", "value": "3"})", "of type \"int\", so its value should be an integer, not the text \"3\""},
        {"int as fraction", R"({"type": "int", "value": 1.5})", "should be an integer, not the fraction 1.5"},
        {"int past 32 bits", R"({"type": "int", "value": 3000000000})", "an integer from -2147483648 to 2147483647"},
        {"float as text", R"({"type": "float", "value": "x"})", "should be a number, not the text \"x\""},
        {"float past range", R"({"type": "float", "value": 1e300})", "a number within the float range"},
        {"string as number", R"({"type": "string", "value": 4})", "of type \"string\", so its value should be a text, not the number 4"},
    };
    // The bad entry sits between two good ones, so loading has to carry on past it and not just
    // keep what came before.
    for (const auto& c : cases) {
        WriteFileBytes(PrefsFile(), std::string(R"({"AppInstallTimestamp": {"type": "string", "value": "1700000000"},)") +
                                        R"("Sound": )" + c.Entry + R"(, "Vibro": {"type": "int", "value": 0}})");
        LogCapture log;
        FilePrefsStore store(_files);
        EXPECT_FALSE(store.HasKey("Sound")) << c.Name;
        EXPECT_EQ(store.GetString("AppInstallTimestamp", ""), "1700000000") << c.Name << ": the rest is kept";
        // The stored 0 differs from the default 1, so this fails if the entry after the bad one
        // was lost.
        EXPECT_EQ(store.GetInt("Vibro", 1), 0) << c.Name << ": the rest is kept";
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference 'Sound'")) << c.Name << ": the warning names the entry";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Expected)) << c.Name;
        EXPECT_TRUE(AsideFiles().empty()) << c.Name << ": the file is not set aside";
        ASSERT_TRUE(store.Save());
        FilePrefsStore reopened(_files);
        EXPECT_FALSE(reopened.HasKey("Sound")) << c.Name << ": the bad entry is not written back";
        EXPECT_EQ(reopened.GetInt("Vibro", 1), 0) << c.Name;
    }
}

TEST_F(FilePrefsStoreTest, ADamagedFileLoadsTheLastGoodCopyWithAWarning) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Damage;
    };
    // Damage ranges from unreadable content to no file at all. The short cut keeps 20 characters,
    // which ends just before the brace that opens the SessionCount entry. The garbage string
    // passes its length because its first byte is zero and would otherwise end it at once.
    const Case cases[] = {
        {"emptied", [](const fs::path& f) { WriteFileBytes(f, ""); }},
        {"cut short", [](const fs::path& f) { WriteFileBytes(f, ReadFileBytes(f).substr(0, 20)); }},
        {"garbage", [](const fs::path& f) { WriteFileBytes(f, std::string("\x00\xff\x13", 3)); }},
        {"top level array", [](const fs::path& f) { WriteFileBytes(f, "[]"); }},
        {"nested too deeply", [](const fs::path& f) { WriteFileBytes(f, std::string(5000, '[') + std::string(5000, ']')); }},
        {"too large", [](const fs::path& f) { fs::resize_file(f, FileSystem::MaxReadBytes + 1); }},
        {"missing after an earlier set-aside", [](const fs::path& f) { fs::remove(f); }},
    };
    for (const auto& c : cases) {
        // Wiping the folder keeps one case's last good copy and set-aside files from serving the
        // next.
        fs::remove_all(_files->PersistentDataPath());
        fs::create_directories(_files->PersistentDataPath());
        {
            FilePrefsStore store(_files);
            store.SetInt("SessionCount", 7);
            ASSERT_TRUE(store.Save());
            store.SetInt("SessionCount", 8);
            ASSERT_TRUE(store.Save()); // the file with 7 becomes the last good copy
        }
        c.Damage(PrefsFile());
        LogCapture log;
        FilePrefsStore store(_files);
        // The damage hits the file holding 8, so the value that comes back is 7, from the save
        // before it.
        EXPECT_EQ(store.GetInt("SessionCount", 0), 7) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "last good copy")) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json.last-good")) << c.Name;
        // Saved without setting anything, so the recovered 7 itself must be written to prefs.json.
        ASSERT_TRUE(store.Save());
        FilePrefsStore reopened(_files);
        EXPECT_EQ(reopened.GetInt("SessionCount", 0), 7) << c.Name << ": the next run reads the mended file";
    }
}

TEST_F(FilePrefsStoreTest, RepeatedCorruptionKeepsEveryEarlierCopyAndSavingWorksAfterwards) {
    for (const char* content : {"first bad", "second bad"}) {
        WriteFileBytes(PrefsFile(), content);
        LogCapture log;
        FilePrefsStore store(_files);
        store.SetInt("SessionCount", 2);
        EXPECT_TRUE(store.Save());
    }
    std::vector<std::string> kept;
    for (auto& aside : AsideFiles()) kept.push_back(ReadFileBytes(_files->PersistentDataPath() / aside));
    // The kept files are compared by content; sorting makes the check independent of their names
    // and listing order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad"}));
    FilePrefsStore reopened(_files);
    EXPECT_EQ(reopened.GetInt("SessionCount", 0), 2);
}

TEST_F(FilePrefsStoreTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    {
        FilePrefsStore store(_files);
        store.SetString("AppInstallTimestamp", "1700000000");
        ASSERT_TRUE(store.Save());
    }
    const std::string saved = ReadFileBytes(PrefsFile());
    const fs::path folder = _files->PersistentDataPath();

    struct Case {
        const char* Name;
        std::function<void()> Break;
        std::function<void()> Mend;
    };
    // Declared outside the cases because Break starts the limit and Mend ends it, both through a
    // reference to this variable.
    std::optional<FileSizeLimit> limit;
    std::vector<Case> cases = {
        {"disk full", [&] { limit.emplace(saved.size() + 10); }, [&] { limit.reset(); }},
    };
    // Added only where permission bits take effect; a user who bypasses them, such as root, could
    // still write to the folder.
    if (PermissionsBind()) {
        cases.push_back({"read-only folder",
                         [&] { fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove); },
                         [&] { fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add); }});
    }
    for (auto& c : cases) {
        FilePrefsStore store(_files);
        // The filler alone outgrows the disk-full limit: the saved file is 83 bytes, so the limit
        // is 93, against 4000 characters here.
        store.SetString("Filler", std::string(4000, 'f'));
        LogCapture log;
        c.Break();
        // The result is stored and checked later, so that Mend runs before any assertion and the
        // folder is usable again for the reads below.
        const bool ok = store.Save();
        c.Mend();
        EXPECT_FALSE(ok) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.Name;
        EXPECT_EQ(ReadFileBytes(PrefsFile()), saved) << c.Name;
        EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"prefs.json"})) << c.Name;
        // A failed save doesn't roll back memory, which is why the retry below can write the same
        // value without setting it again.
        EXPECT_EQ(store.GetString("Filler", ""), std::string(4000, 'f')) << c.Name << ": memory keeps the value";
        EXPECT_TRUE(store.Save()) << c.Name << ": the next save works again";
        EXPECT_EQ(FilePrefsStore(_files).GetString("Filler", ""), std::string(4000, 'f')) << c.Name;
    }
}
