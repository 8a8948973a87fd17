// prefs.json through the preferences table: what the file store parses at
// start-up, and the text it writes back must read as the same table.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/JsonDepthLimit.hpp"
#include "platform/prefs/PrefsTable.hpp"

using Brackwell::Platform::ParseJsonWithDepthLimit;
using Brackwell::Platform::PrefsTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PrefsTable table;
    std::vector<std::string> dropped;
    try {
        table = PrefsTable::FromJson(ParseJsonWithDepthLimit<nlohmann::json>(text), dropped);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string written = table.ToJson().dump(2);
    // What was written holds only entries the table keeps: none is dropped on reading it back.
    std::vector<std::string> redropped;
    const PrefsTable reread = PrefsTable::FromJson(nlohmann::json::parse(written), redropped);
    if (!redropped.empty() || reread.ToJson().dump(2) != written) std::terminate();
    return 0;
}
