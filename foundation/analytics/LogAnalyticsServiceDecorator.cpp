/*
 * Writes each analytics call to the log and then hands it unchanged to the wrapped service. The
 * text comes from two overloads that call each other, one walking a message's pairs and one
 * turning a single value into text, so nested messages unfold to their full depth.
 */
#include "foundation/analytics/LogAnalyticsServiceDecorator.hpp"

#include <type_traits>
#include <variant>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Utils::Analytics {

namespace {

// Declared ahead because the message overload below calls it, while its own body calls the message
// overload.
std::string Readable(const AnalyticsValue& value);

std::string Readable(const AnalyticsMessage& message) {
    std::string pairs;
    bool first = true;
    for (const auto& [key, value] : message) {
        if (!first) pairs += ", ";
        first = false;
        pairs += Platform::CompositeFormat::Format("{0} : {1}", key, Readable(value));
    }
    // Doubled braces stand for literal ones, so pairs a = 1 and b = 2 give "{a : 1, b : 2}", and
    // an empty message gives "{}".
    return Platform::CompositeFormat::Format("{{{0}}}", pairs);
}

std::string Readable(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::shared_ptr<AnalyticsMessage>>) {
                return Readable(*v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                return Platform::CompositeFormat::Format("{0}", v);
            }
        },
        value);
}

} // namespace

LogAnalyticsServiceDecorator::LogAnalyticsServiceDecorator(std::shared_ptr<IAnalyticsService> analyticsService)
    : _analyticsService(std::move(analyticsService)) {
    // Tests the member, since the parameter has already been moved from.
    if (!_analyticsService) throw Platform::ArgumentNull("analyticsService");
}

void LogAnalyticsServiceDecorator::ReportEvent(std::string_view key, const AnalyticsMessage* message) {
    // Logged before forwarding, so the line is there even if the wrapped service throws.
    Logging::TypeTaggedLogger<LogAnalyticsServiceDecorator>::SelfLog(std::string(key) + " -> " + ToReadable(message));
    _analyticsService->ReportEvent(key, message);
}

void LogAnalyticsServiceDecorator::SendEventsBuffer() {
    Logging::TypeTaggedLogger<LogAnalyticsServiceDecorator>::SelfLog("SendEventsBuffer");
    _analyticsService->SendEventsBuffer();
}

std::string LogAnalyticsServiceDecorator::ToReadable(const AnalyticsMessage* message) {
    return message ? Readable(*message) : std::string();
}

} // namespace Brackwell::Utils::Analytics
