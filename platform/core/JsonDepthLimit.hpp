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

namespace Detail {

// A reading pass that builds nothing and stops at the first value nested
// deeper than the bound (or at the first syntax error, which the real parse
// then reports). The library's own parser is iterative; a parse callback
// would do the same job but costs time quadratic in an object's size.
template <class Json>
class DepthCheckingSax : public nlohmann::json_sax<Json> {
public:
    explicit DepthCheckingSax(int maxDepth) : _maxDepth(maxDepth) {}
    bool TooDeep() const { return _tooDeep; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(typename Json::number_integer_t) override { return true; }
    bool number_unsigned(typename Json::number_unsigned_t) override { return true; }
    bool number_float(typename Json::number_float_t, const typename Json::string_t&) override { return true; }
    bool string(typename Json::string_t&) override { return true; }
    bool binary(typename Json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(typename Json::string_t&) override { return true; }
    bool end_object() override { return --_depth, true; }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return --_depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Enter() {
        if (++_depth <= _maxDepth) return true;
        _tooDeep = true;
        return false;
    }

    int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
};

// The nesting of JSON text without comments, by one scan over its bytes
// (strings skipped): several times faster than a reading pass. For text that
// is no JSON the answer may be wrong, but the parse that follows refuses it.
inline bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace Detail

// Json::parse with the depth bound; throws FormatError for a deeper value and
// the library's parse_error for text that is no JSON.
template <class Json>
Json ParseJsonWithDepthLimit(std::string_view text, bool ignoreComments = false, int maxDepth = MaxJsonDepth) {
    bool tooDeep = false;
    if (ignoreComments) {
        // Brackets and quotes inside comments must not count: the library's
        // own reading pass knows where comments are.
        Detail::DepthCheckingSax<Json> check(maxDepth);
        (void)Json::sax_parse(text, &check, nlohmann::detail::input_format_t::json, true, true);
        tooDeep = check.TooDeep();
    } else {
        tooDeep = Detail::NestsDeeperThan(text, maxDepth);
    }
    if (tooDeep) throw FormatError("The JSON is nested deeper than " + std::to_string(maxDepth) + " levels");
    return Json::parse(text, nullptr, true, ignoreComments);
}

} // namespace Brackwell::Platform
