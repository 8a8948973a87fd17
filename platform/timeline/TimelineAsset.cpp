/*
 * Builds checked timeline data, either from values or from JSON. FromJson reads the numbers and
 * names, then hands them to the constructor, which applies the range and receiver rules, so both
 * routes meet the same checks. Failures name the bad entry, such as Markers[2].Time.
 */
#include "platform/timeline/TimelineAsset.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.hpp"
#include "platform/core/JsonNumber.hpp"

namespace Brackwell::Platform {

namespace {
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FormatError("Timeline: " + where + ": " + what);
}

float Seconds(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "must be a number");
    const auto seconds = JsonNumberAs<float>(value);
    if (!seconds) Fail(where, "must be finite and not negative");
    return *seconds;
}
} // namespace

TimelineAsset::TimelineAsset(float duration, std::vector<TimelineMarker> markers)
    : _duration(duration), _markers(std::move(markers)) {
    // The isfinite test is needed for NaN, since NaN < 0 is false. A marker later than the
    // duration is accepted.
    if (!std::isfinite(duration) || duration < 0) Fail("Duration", "must be finite and not negative");
    for (std::size_t i = 0; i < _markers.size(); ++i) {
        const auto where = "Markers[" + std::to_string(i) + "]";
        if (!std::isfinite(_markers[i].Time) || _markers[i].Time < 0) Fail(where + ".Time", "must be finite and not negative");
        if (_markers[i].Receiver.empty()) Fail(where + ".Receiver", "is empty");
    }
}

TimelineAsset TimelineAsset::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) Fail("root", "must be an object");
    try {
        const float duration = Seconds(json.at("Duration"), "Duration");
        std::vector<TimelineMarker> markers;
        // Markers may be left out, giving an empty list, while Duration, Time and Receiver are
        // required: at() throws for a missing key.
        if (auto it = json.find("Markers"); it != json.end()) {
            if (!it->is_array()) Fail("Markers", "must be an array");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& m = (*it)[i];
                const float time = Seconds(m.at("Time"), "Markers[" + std::to_string(i) + "].Time");
                markers.push_back({time, m.at("Receiver").get<std::string>()});
            }
        }
        return TimelineAsset(duration, std::move(markers));
    } catch (const nlohmann::json::exception& e) {
        // Missing keys and wrong types reported by the JSON library surface as FormatError too.
        Fail("root", e.what());
    }
}

} // namespace Brackwell::Platform
