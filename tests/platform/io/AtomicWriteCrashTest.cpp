// Kills a process in the middle of atomic writes, again and again, and checks
// that the file always holds one whole version.
#include <unistd.h>

#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/io/FileSystem.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"
#include "tests/support/KillAtRandom.hpp"

using namespace Brackwell::Platform;

namespace {

// Version n: a JSON object whose size and filler alternate, so a torn or
// mixed file cannot equal any version.
std::string Version(long n) {
    nlohmann::ordered_json json;
    json["seq"] = n;
    json["fill"] = std::string(n % 2 ? 300000 : 180000, static_cast<char>('a' + n % 26));
    return json.dump(2) + "\n";
}

[[noreturn]] void WriteForever(const FileSystem& files, const std::filesystem::path& path, long seq, int readyFd) {
    files.WriteAllTextAtomic(path, Version(seq));
    char done = 1;
    (void)!::write(readyFd, &done, 1);
    for (;;) files.WriteAllTextAtomic(path, Version(++seq));
}

} // namespace

TEST(AtomicWriteCrash, KilledWriterAlwaysLeavesOneWholeVersion) {
    TempFolder folder;
    FileSystem files(FileSystemSettings{folder.Path(), {}});
    const auto path = folder.Path() / "save.json";
    files.WriteAllTextAtomic(path, Version(0));

    std::mt19937 random(12345);
    long lastSeq = 0;
    for (int round = 0; round < 200; ++round) {
        const long confirmed = lastSeq + 1;
        // The child signals once version `confirmed` is in place; it is killed at a random moment of later writes.
        const auto outcome = Brackwell::Testing::RunAndKillAtRandom(
            [&](int readyFd) { WriteForever(files, path, confirmed, readyFd); }, random, 4000);
        ASSERT_TRUE(outcome.Started) << "round " << round << ": the writer failed before its first write";
        ASSERT_TRUE(outcome.KilledBySignal) << "round " << round << ": writer stopped by itself";

        ASSERT_TRUE(files.Exists(path)) << "round " << round;
        const std::string text = files.ReadAllText(path);
        nlohmann::ordered_json json;
        ASSERT_NO_THROW(json = nlohmann::ordered_json::parse(text)) << "round " << round << ": torn file";
        const long seq = json.at("seq").get<long>();
        ASSERT_GE(seq, confirmed) << "round " << round << ": a completed write was lost";
        ASSERT_EQ(text, Version(seq)) << "round " << round << ": mixed content";
        lastSeq = seq;
    }
}
