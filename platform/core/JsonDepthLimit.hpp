// Parsing JSON read from files with a bound on nesting: a value nested
// deeper than any file of ours needs is refused while it is read, before
// anything that walks it recursively (writing, copying, reading members) can
// run out of stack.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

inline constexpr int MaxJsonDepth = 128;

// Json::parse with the depth bound; throws FormatError for a deeper value and
// the library's parse_error for text that is no JSON.
template <class Json>
Json ParseJsonWithDepthLimit(std::string_view text, bool ignoreComments = false, int maxDepth = MaxJsonDepth) {
    typename Json::parser_callback_t bound = [maxDepth](int depth, typename Json::parse_event_t event, Json&) {
        if (depth >= maxDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
            throw FormatError("The JSON is nested deeper than " + std::to_string(maxDepth) + " levels");
        }
        return true;
    };
    return Json::parse(text, bound, true, ignoreComments);
}

} // namespace Brackwell::Platform
