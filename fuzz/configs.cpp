// Configs.json through the configs service's parser, then every member the
// way lookups read it: as text and converted to the plain value types.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "foundation/configs/RemoteConfigsService.hpp"

using Brackwell::Utils::Configs::RemoteConfigsService;

namespace {

// Discards the converted value. A FormatError is an accepted answer for an entry that does not fit
// T; any other exception escapes and stops the fuzzer.
template <class T>
void TryConvert(const nlohmann::ordered_json& entry) {
    try {
        (void)RemoteConfigsService::Convert<T>(entry, [](std::string_view reason) { return std::string(reason); });
    } catch (const Brackwell::Platform::FormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json configs;
    try {
        configs = RemoteConfigsService::Parse(text, "Configs.json");
    } catch (const std::exception&) {
        // Text the parser refuses is a normal outcome, so the input ends here.
        return 0;
    }
    (void)RemoteConfigsService::TimestampOf(configs);
    for (const auto& [id, entry] : configs.items()) {
        (void)(entry.is_string() ? entry.get<std::string>() : entry.dump(2));
        // Each call catches its own FormatError, so an entry such as "abc" that fails as one type
        // is still tried as the rest.
        TryConvert<int>(entry);
        TryConvert<float>(entry);
        TryConvert<double>(entry);
        TryConvert<bool>(entry);
        TryConvert<std::string>(entry);
    }
    return 0;
}
