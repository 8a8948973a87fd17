/*
 * Expands a format text in one left-to-right pass, copying plain characters and replacing each
 * item with its formatted argument. The provider's custom formatter is asked first for every item,
 * and NumberFormatter handles those it declines. Any malformed item throws, so the caller gets the
 * whole result or none.
 */
#include "platform/text/CompositeFormat.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/text/ICustomFormatter.hpp"
#include "platform/text/NumberFormatter.hpp"

namespace Brackwell::Platform {

namespace {

[[noreturn]] void Fail(std::string_view format, std::size_t position, std::string_view problem) {
    throw FormatError(std::string(problem) + " at position " + std::to_string(position) + " in format text \"" +
                      std::string(format) + "\".");
}

} // namespace

std::string CompositeFormat::FormatArgs(const IFormatProvider* provider, std::string_view format,
                                        std::span<const FormatArg> args) {
    const ICustomFormatter* custom = provider ? provider->GetFormat(FormatType::CustomFormatter) : nullptr;
    std::string result;
    result.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            // Only doubled braces are literal here, since the brace that closes an item is
            // consumed with that item.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result.push_back('}');
                i += 2;
                continue;
            }
            Fail(format, i, "Unmatched '}'");
        }
        if (c != '{') {
            result.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            result.push_back('{');
            i += 2;
            continue;
        }
        const std::size_t itemStart = i;
        ++i;
        std::size_t index = 0;
        const std::size_t digitsStart = i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Testing after each digit keeps a long run of digits from overflowing the index:
            // 1000000 passes, 1000001 stops at its seventh digit.
            if (index > 1'000'000) Fail(format, itemStart, "Argument index too large");
            ++i;
        }
        // Catches "{}" and also "{ 0}", as spaces are accepted after the index but not before it.
        if (i == digitsStart) Fail(format, itemStart, "Format item without an argument index");
        while (i < format.size() && format[i] == ' ') ++i;
        if (i < format.size() && format[i] == ',') Fail(format, itemStart, "Alignment in a format item is not supported");
        std::string_view specifier;
        if (i < format.size() && format[i] == ':') {
            const std::size_t specStart = ++i;
            // The specifier ends at the first '}', so "}}" is no escape inside it: in "{0:N0}}"
            // the item closes and the second brace then fails as unmatched. "{0:}" gives an empty
            // specifier, the same as "{0}".
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{') Fail(format, i, "Unexpected '{' in a format specifier");
                ++i;
            }
            specifier = format.substr(specStart, i - specStart);
        }
        if (i >= format.size() || format[i] != '}') Fail(format, itemStart, "Unclosed format item");
        ++i;
        if (index >= args.size())
            Fail(format, itemStart,
                 "Format item {" + std::to_string(index) + "} has no argument (" + std::to_string(args.size()) +
                     " given)");
        const FormatArg& arg = args[index];
        if (custom) {
            // An empty optional means the formatter declined the item, while an empty string
            // counts as its answer and is used.
            if (auto text = custom->Format(specifier, arg, provider)) {
                result += *text;
                continue;
            }
        }
        result += NumberFormatter::Format(arg, specifier);
    }
    return result;
}

} // namespace Brackwell::Platform
