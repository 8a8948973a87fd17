// An analytics sink that keeps every report's name and the frame it came in,
// so a driver can wait for an event or count them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/IAnalyticsSdk.hpp"

namespace Brackwell::Dockmere::Game {

class RecordingAnalyticsSdk : public Platform::IAnalyticsSdk {
public:
    struct Report {
        std::string Name;
        std::int64_t Frame = 0;
        // A copy of the parameters as they were during the call.
        Platform::AnalyticsDictionary Params;
    };

    void Report(std::string_view name, const Platform::AnalyticsDictionary& params) override;
    void Flush() override {}

    int Count(std::string_view name) const;
    // The first report of that name; null when none came.
    const struct Report* Find(std::string_view name) const;

    // Set by the driver to the running session's frame counter.
    std::function<std::int64_t()> FrameOf;
    // Called with each report's name as it comes.
    std::function<void(const std::string&)> OnReport;
    std::vector<struct Report> Reports;
};

} // namespace Brackwell::Dockmere::Game
