// The one exception hierarchy the game code throws and tests check, kind and message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Brackwell::Platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // Short kind name used in "[Tag] Kind: message" log lines.
    virtual std::string_view Kind() const noexcept { return "Exception"; }
};

#define DOCKMERE_EXCEPTION_KIND(Name)                                                             \
    class Name : public Exception {                                                               \
    public:                                                                                       \
        explicit Name(const std::string& message) : Exception(message) {}                         \
        std::string_view Kind() const noexcept override { return #Name; }                         \
    };

DOCKMERE_EXCEPTION_KIND(ArgumentNull)
DOCKMERE_EXCEPTION_KIND(InvalidOperation)
DOCKMERE_EXCEPTION_KIND(InvalidCast)
DOCKMERE_EXCEPTION_KIND(KeyNotFound)
DOCKMERE_EXCEPTION_KIND(NotImplemented)
DOCKMERE_EXCEPTION_KIND(OperationCanceled)
DOCKMERE_EXCEPTION_KIND(ObjectDisposed)
DOCKMERE_EXCEPTION_KIND(FormatError)

#undef DOCKMERE_EXCEPTION_KIND

// (parameter, actual value, message): "Not supported" for an unknown kind,
// "Not found" for a failed lookup. what() is the message alone.
class ArgumentOutOfRange : public Exception {
public:
    ArgumentOutOfRange(std::string param, std::string value, const std::string& message)
        : Exception(message), _param(std::move(param)), _value(std::move(value)) {}
    std::string_view Kind() const noexcept override { return "ArgumentOutOfRange"; }
    const std::string& Param() const noexcept { return _param; }
    const std::string& ActualValue() const noexcept { return _value; }

private:
    std::string _param;
    std::string _value;
};

// The kind name of any exception: ours report their own, others say what they are.
std::string_view ExceptionKind(const std::exception& e) noexcept;

} // namespace Brackwell::Platform
