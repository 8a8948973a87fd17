/*
 * Logs through the static and the object forms of the tagged logger and compares the captured
 * lines with their expected levels and texts. The tag is the class name without its namespace,
 * unless the class supplies its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "foundation/extensions/TypeTaggedLoggingExtension.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Utils::Logging;

namespace Brackwell::Dockmere::Gameplay {
class WalletService {
public:
    // Passes the object so that the tag type is deduced and need not be written out.
    void Spend() { SelfLogWarning(*this, "Not enough coins"); }
};
class Renamed {
public:
    // Replaces the class name in the tag, so Renamed logs as [Shop].
    static constexpr std::string_view TypeTagName = "Shop";
};
class BaseStation {};
class FishStation : public BaseStation {};
} // namespace Brackwell::Dockmere::Gameplay

namespace {

using namespace Brackwell::Dockmere::Gameplay;

TEST(TypeTaggedLogger, LinesCarryTheTypeTagAtTheirLevel) {
    // Must exist before the first log call, or that line would be missing from the entries.
    LogCapture capture;
    TypeTaggedLogger<WalletService>::SelfLog("Loaded");
    TypeTaggedLogger<Renamed>::SelfLogError("Closed");
    WalletService wallet;
    wallet.Spend();
    FishStation station;
    // The object is a FishStation, but the tag comes from the type of the reference, so the line
    // reads [BaseStation].
    const BaseStation& asBase = station;
    SelfLog(asBase, "static type decides");

    const std::vector<LogEntry> expected = {
        {LogLevel::Info, "[WalletService] Loaded"},
        {LogLevel::Error, "[Shop] Closed"},
        {LogLevel::Warning, "[WalletService] Not enough coins"},
        {LogLevel::Info, "[BaseStation] static type decides"},
    };
    const auto entries = capture.Entries();
    // Stops here on a count mismatch, because the loop indexes both lists together.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].Level, expected[i].Level) << i;
        EXPECT_EQ(entries[i].Message, expected[i].Message) << i;
    }
    EXPECT_EQ(TypeTaggedLogger<FishStation>::CreateTypeTaggedText(""), "[FishStation] ");
}

} // namespace
