/*
 * Appends each analytics report to a list in arrival order and answers counts and lookups by
 * scanning that list from the front.
 */
#include "game/session/RecordingAnalyticsSdk.hpp"

namespace Brackwell::Dockmere::Game {

void RecordingAnalyticsSdk::Report(std::string_view name, const Platform::AnalyticsDictionary& params) {
    Reports.push_back({std::string(name), FrameOf ? FrameOf() : 0, params.Clone()});
    // Runs after the append, so a handler that calls Count or Find already sees this report.
    if (OnReport) OnReport(Reports.back().Name);
}

int RecordingAnalyticsSdk::Count(std::string_view name) const {
    int count = 0;
    for (const auto& report : Reports) count += report.Name == name ? 1 : 0;
    return count;
}

const struct RecordingAnalyticsSdk::Report* RecordingAnalyticsSdk::Find(std::string_view name) const {
    for (const auto& report : Reports) {
        if (report.Name == name) return &report;
    }
    return nullptr;
}

} // namespace Brackwell::Dockmere::Game
