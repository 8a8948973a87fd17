// The content form of the timeline player, so cut-scenes can be authored in
// templates: {"type": "TimelinePlayer", "fields": {"PlayOnAwake": false,
// "Timeline": {"Duration": 6, "Markers": [{"Time": 3,
// "Receiver": "Timeline_Internal_OnPointReach"}]}}}. The player keeps its
// type free of the file format; its reader lives here.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/timeline/TimelinePlayer.hpp"

namespace Brackwell::Platform {

namespace {

struct MarkerRecord {
    float Time = 0;
    std::string Receiver;
    template <class V>
    void Fields(V& v) {
        v.Required("Time", Time, FieldRule::AtLeast(0)).Required("Receiver", Receiver);
    }
};

struct TimelineRecord {
    float Duration = 0;
    std::vector<MarkerRecord> Markers;
    template <class V>
    void Fields(V& v) {
        v.Required("Duration", Duration, FieldRule::AtLeast(0)).Field("Markers", Markers);
    }
};

void ReadTimelinePlayer(TimelinePlayer& player, FieldReader& reader) {
    if (reader.Has("PlayOnAwake")) {
        bool on = false;
        reader.Field("PlayOnAwake", on);
        player.SetPlayOnAwake(on);
    } else {
        reader.Skip("PlayOnAwake");
    }
    if (!reader.Has("Timeline")) {
        reader.Skip("Timeline");
        return;
    }
    TimelineRecord record;
    reader.Field("Timeline", record);
    std::vector<TimelineMarker> markers;
    for (const auto& m : record.Markers) {
        if (m.Receiver.empty()) reader.Fail(reader.FieldPath("Timeline"), "a marker names no receiver");
        markers.push_back(TimelineMarker{m.Time, m.Receiver});
    }
    player.SetAsset(std::make_shared<const TimelineAsset>(record.Duration, std::move(markers)));
}

} // namespace

DOCKMERE_REGISTER(Component, Platform::TimelinePlayer, "TimelinePlayer", ReadTimelinePlayer);

} // namespace Brackwell::Platform
