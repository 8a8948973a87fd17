/*
 * Checks how typed preferences map onto a plain key store: when a write is saved, how bools and
 * 64-bit numbers are encoded, and what a read gives when the value is absent or of another kind.
 * Most tests write through the service and look at the memory store beneath it, or plant a raw
 * value in the store and read it back through the service. The last test uses a file store instead
 * and reads with a second service, so nothing can come from memory held by the first.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/prefs/EnginePrefsService.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"
#include "platform/prefs/FilePrefsStore.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"

using namespace Brackwell::Utils::Prefs;
using Brackwell::Platform::MemoryPrefsStore;

namespace {

class EnginePrefsServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryPrefsStore> _store = std::make_shared<MemoryPrefsStore>();
    // Built from _store, so it must be declared after it. Both share one store, which lets a test
    // go round the service.
    EnginePrefsService _prefs{_store};
};

} // namespace

TEST_F(EnginePrefsServiceTest, EveryWriteSavesOnceAndReadsNeverSave) {
    struct Case {
        const char* Name;
        int Saves;
        std::function<void(IPrefsService&)> Op;
    };
    const Case cases[] = {
        {"SetInt", 1, [](IPrefsService& p) { p.SetInt("k", 1); }},
        {"SetString", 1, [](IPrefsService& p) { p.SetString("k", "v"); }},
        {"SetBool", 1, [](IPrefsService& p) { p.SetBool("k", true); }},
        {"SetLong", 1, [](IPrefsService& p) { p.SetLong("k", 5); }},
        {"SetFloat", 1, [](IPrefsService& p) { p.SetFloat("k", 1.5f); }},
        {"DeleteKey present", 1, [](IPrefsService& p) { p.DeleteKey("present"); }},
        {"DeleteKey absent", 1, [](IPrefsService& p) { p.DeleteKey("absent"); }},
        {"reads", 0, [](IPrefsService& p) {
             (void)p.HasKey("present");
             (void)p.GetInt("present", 0);
             (void)p.GetString("present");
             (void)p.GetString("present", "d");
             (void)p.GetBool("present", false);
             (void)p.GetLong("present", 0);
             (void)p.GetFloat("present", 0);
         }},
    };
    for (const auto& c : cases) {
        // Seeded again for each case because the DeleteKey case removes it. The count is taken
        // after the seeding, so only the operation itself is measured.
        _store->SetInt("present", 1);
        const int before = _store->SaveCount();
        c.Op(_prefs);
        EXPECT_EQ(_store->SaveCount() - before, c.Saves) << c.Name;
    }
}

TEST_F(EnginePrefsServiceTest, BoolIsStoredAsIntAndReadAsAboveZero) {
    _prefs.SetBool("on", true);
    _prefs.SetBool("off", false);
    // The default -7 is neither 0 nor 1, so a missing key or a value stored as another kind cannot
    // pass for a stored bool.
    EXPECT_EQ(_store->GetInt("on", -7), 1);
    EXPECT_EQ(_store->GetInt("off", -7), 0);

    struct Case {
        const char* Name;
        std::function<void()> Store;
        bool Default;
        bool Expected;
    };
    // Where a stored int decides, the default is the opposite of the expected result, so falling
    // back to it would fail. For text and float the default comes back unchanged: the text "1"
    // with default false stays false, so it is not parsed.
    const Case cases[] = {
        {"int 2", [&] { _store->SetInt("k", 2); }, false, true},
        {"int 1", [&] { _store->SetInt("k", 1); }, false, true},
        {"int 0", [&] { _store->SetInt("k", 0); }, true, false},
        {"int -1", [&] { _store->SetInt("k", -1); }, true, false},
        {"absent, default true", [&] { _store->DeleteKey("k"); }, true, true},
        {"absent, default false", [&] { _store->DeleteKey("k"); }, false, false},
        {"text, default true", [&] { _store->SetString("k", "1"); }, true, true},
        {"text, default false", [&] { _store->SetString("k", "1"); }, false, false},
        {"float, default true", [&] { _store->SetFloat("k", 0.0f); }, true, true},
    };
    for (const auto& c : cases) {
        c.Store();
        EXPECT_EQ(_prefs.GetBool("k", c.Default), c.Expected) << c.Name;
    }
}

// The extremes of the 64-bit range are written to show that no digit is lost on the way through
// text.
TEST_F(EnginePrefsServiceTest, LongIsStoredAsDecimalTextAndUnparsableTextReadsAsDefault) {
    const std::pair<std::int64_t, const char*> written[] = {
        {-5, "-5"},
        {0, "0"},
        {1700000000, "1700000000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, text] : written) {
        _prefs.SetLong("k", value);
        EXPECT_EQ(_store->GetString("k", "?"), text);
        EXPECT_EQ(_prefs.GetLong("k", 42), value) << text;
    }

    // Each entry would give a plausible number to a lenient parser: "12x" and " 12" could give 12,
    // and "1.5" could give 1. The value past 64 bits is the maximum plus one, which must not be
    // clamped or wrapped. An int 12 is refused too, since a long is read from text only.
    const std::pair<const char*, std::function<void()>> unreadable[] = {
        {"letters", [&] { _store->SetString("k", "abc"); }},
        {"empty", [&] { _store->SetString("k", ""); }},
        {"trailing junk", [&] { _store->SetString("k", "12x"); }},
        {"leading space", [&] { _store->SetString("k", " 12"); }},
        {"fraction", [&] { _store->SetString("k", "1.5"); }},
        {"past 64 bits", [&] { _store->SetString("k", "9223372036854775808"); }},
        {"stored as int", [&] { _store->SetInt("k", 12); }},
        {"absent", [&] { _store->DeleteKey("k"); }},
    };
    for (const auto& [name, store] : unreadable) {
        store();
        // No entry could be read as -77, so getting it back proves the default was used.
        EXPECT_EQ(_prefs.GetLong("k", -77), -77) << name;
    }
}

TEST_F(EnginePrefsServiceTest, AbsentOrWrongTypeReadsGiveTheDefault) {
    EXPECT_EQ(_prefs.GetString("none"), "");
    EXPECT_EQ(_prefs.GetString("none", "d"), "d");
    EXPECT_EQ(_prefs.GetInt("none", 3), 3);
    // 2.5 has an exact binary form, so plain equality is enough for the float.
    EXPECT_EQ(_prefs.GetFloat("none", 2.5f), 2.5f);
    _prefs.SetString("text", "x");
    _prefs.SetInt("number", 9);
    EXPECT_EQ(_prefs.GetInt("text", 3), 3);
    EXPECT_EQ(_prefs.GetFloat("number", 2.5f), 2.5f);
    EXPECT_EQ(_prefs.GetString("number"), "");
    EXPECT_EQ(_prefs.GetInt("number", 0), 9) << "a wrong-type read leaves the value";
}

// The inner block destroys the first service and its store before the second pair is built over
// the same folder. Only the FileSystem object is shared between them.
TEST(EnginePrefsServiceOnFile, EveryValueKindSurvivesARestart) {
    TempFolder folder;
    auto files = std::make_shared<Brackwell::Platform::FileSystem>(
        Brackwell::Platform::FileSystemSettings{folder.Path(), {}});
    {
        EnginePrefsService prefs(std::make_shared<Brackwell::Platform::FilePrefsStore>(files));
        // Larger than a 32-bit int can hold (2147483647), so a narrowed value would show up here.
        prefs.SetLong("AppInstallTimestamp", 1700000123456);
        prefs.SetInt("SessionCount", 3);
        prefs.SetBool("Sound", false);
        prefs.SetFloat("Volume", 0.25f);
        prefs.SetString("Name", "harbour");
        // Written and then deleted, to show that a removal reaches the file as well as a write
        // does.
        prefs.SetBool("IsRateAppCalled", true);
        prefs.DeleteKey("IsRateAppCalled");
        // No explicit save: each write has persisted already.
    }
    EnginePrefsService prefs(std::make_shared<Brackwell::Platform::FilePrefsStore>(files));
    EXPECT_EQ(prefs.GetLong("AppInstallTimestamp", 0), 1700000123456);
    EXPECT_EQ(prefs.GetInt("SessionCount", 0), 3);
    // The default is the opposite of the stored false, so a lost key would fail the check.
    EXPECT_FALSE(prefs.GetBool("Sound", true));
    EXPECT_EQ(prefs.GetFloat("Volume", 0), 0.25f);
    EXPECT_EQ(prefs.GetString("Name"), "harbour");
    EXPECT_FALSE(prefs.HasKey("IsRateAppCalled"));
}
