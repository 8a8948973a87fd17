// A timeline as data: a duration and named markers (signals) at times.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Brackwell::Platform {

struct TimelineMarker {
    float Time = 0;
    std::string Receiver;
};

class TimelineAsset {
public:
    TimelineAsset() = default;
    // Throws FormatError for a negative or non-finite duration or time, or an
    // empty receiver. Markers keep their authored order.
    TimelineAsset(float duration, std::vector<TimelineMarker> markers);
    // { "Duration": 3.5, "Markers": [{ "Time": 1.2, "Receiver": "Timeline_Internal_OnPointReach" }] }
    static TimelineAsset FromJson(const nlohmann::json& json);

    float Duration() const { return _duration; }
    const std::vector<TimelineMarker>& Markers() const { return _markers; }

private:
    float _duration = 0;
    std::vector<TimelineMarker> _markers;
};

} // namespace Brackwell::Platform
