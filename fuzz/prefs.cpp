// prefs.json through the preferences table: what the file store parses at
// start-up, and the text it writes back must read as the same table.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsTable.hpp"

using Brackwell::Platform::PrefsTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PrefsTable table;
    try {
        table = PrefsTable::FromJson(nlohmann::ordered_json::parse(text));
    } catch (const std::exception&) {
        return 0;
    }
    const std::string written = table.ToJson().dump(2);
    const PrefsTable reread = PrefsTable::FromJson(nlohmann::ordered_json::parse(written));
    if (reread.ToJson().dump(2) != written) std::terminate();
    return 0;
}
