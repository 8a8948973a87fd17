/*
 * Checks how remote settings are read from a JSON file in the data folder, using a temporary
 * folder per test. A test writes the file first and then builds the service, because the
 * constructor already reads the file and throws on bad content. Values are checked twice: as raw
 * text from the service, and as an on/off setting after passing through the configs services
 * stacked on top.
 */
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/FileSystem.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "shell/settings/CachingConfigsService.hpp"
#include "shell/settings/ConfigsServiceExtension.hpp"
#include "shell/settings/DataFolderRemoteSettingsService.hpp"
#include "shell/settings/DockmereConfigKeys.hpp"
#include "shell/settings/RemoteSettingsConfigsService.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"

using namespace Brackwell::Dockmere::Settings;
using Brackwell::Platform::ContentError;
using Brackwell::Platform::FileSystem;
using Brackwell::Platform::FileSystemSettings;

namespace {

class DataFolderRemoteSettingsTest : public ::testing::Test {
protected:
    // Must stay above _files, whose initializer uses this folder's path.
    TempFolder _folder;
    std::shared_ptr<FileSystem> _files = std::make_shared<FileSystem>(FileSystemSettings{_folder.Path() / "data", {}});

    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before a service opens it. Opening also discards the previous row's content.
    void WriteSettings(const std::string& text) {
        std::ofstream(DataFolderRemoteSettingsService::PathIn(*_files)) << text;
    }
    // Builds a new cache on each call, so a value cached for an earlier source cannot answer for
    // this one. The fallback is false, so a true result must come from the file.
    bool ExtraRewardOn(std::shared_ptr<RemoteSettingsService> source) {
        CachingConfigsService configs(std::make_shared<RemoteSettingsConfigsService>(std::move(source)));
        return ConfigsServiceExtension::GetBooleanFromIntOrDefault(configs, DockmereConfigKeys::FreeRewardEnabled,
                                                                   false);
    }
};

TEST_F(DataFolderRemoteSettingsTest, NoFileAnswersNothingSoEverySettingTakesItsDefault) {
    auto source = std::make_shared<DataFolderRemoteSettingsService>(_files);
    // The caller's default "1" is not echoed back: an empty optional leaves the choice of default
    // to the layers above.
    EXPECT_FALSE(source->GetRemoteConfigsValueAsString("ExtraReward", std::string("1")).has_value());
    EXPECT_FALSE(ExtraRewardOn(source));
    EXPECT_EQ(source->GetRemoteConfigVersion(), "-1");
}

TEST_F(DataFolderRemoteSettingsTest, FileValuesOfEachKindAnswerAsTheirText) {
    struct Case {
        const char* Json;
        const char* Text;
        bool On;
    };
    // The number 1 and the string "1" give the same text and both switch the setting on. A JSON
    // true becomes "True", which does not count as on, and neither does 2.5.
    for (const Case& c : {Case{R"({"ExtraReward": 1})", "1", true}, Case{R"({"ExtraReward": "1"})", "1", true},
                          Case{R"({"ExtraReward": 0})", "0", false}, Case{R"({"ExtraReward": 2.5})", "2.5", false},
                          Case{R"({"ExtraReward": true})", "True", false}}) {
        WriteSettings(c.Json);
        auto source = std::make_shared<DataFolderRemoteSettingsService>(_files);
        EXPECT_EQ(source->GetRemoteConfigsValueAsString("ExtraReward", std::nullopt), std::string(c.Text)) << c.Json;
        EXPECT_EQ(ExtraRewardOn(source), c.On) << c.Json;
        // A key missing from an existing file answers the same way as a missing file.
        EXPECT_FALSE(source->GetRemoteConfigsValueAsString("BalanceVer", std::nullopt).has_value());
    }
}

TEST_F(DataFolderRemoteSettingsTest, BadFileThrowsNamingTheFileAndTheKey) {
    const std::string file = DataFolderRemoteSettingsService::PathIn(*_files).string();
    struct Case {
        const char* Json;
        const char* Field;
    };
    // Text that does not parse and a root that is not an object concern the whole file, so the
    // field is empty. An object or null as a value names its key; in the last row BalanceVer is
    // acceptable and the error points past it to ExtraReward.
    for (const Case& c : {Case{"{not json", ""}, Case{"[1, 2]", ""}, Case{R"({"ExtraReward": {"on": 1}})", "ExtraReward"},
                          Case{R"({"BalanceVer": 2, "ExtraReward": null})", "ExtraReward"}}) {
        WriteSettings(c.Json);
        try {
            // Construction alone has to throw, so a bad file is noticed at startup and not at the
            // first lookup.
            DataFolderRemoteSettingsService source(_files);
            ADD_FAILURE() << "no error for " << c.Json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), file) << c.Json;
            EXPECT_EQ(e.Field(), c.Field) << c.Json;
            EXPECT_NE(std::string(e.what()).find("RemoteSettings.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
