// An analytics SDK for tests: it keeps a deep copy of every reported event
// and notes each flush, all in call order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/IAnalyticsSdk.hpp"

namespace Brackwell::Platform {

class RecordingAnalyticsSdk : public IAnalyticsSdk {
public:
    struct Call {
        enum class Kind { Report, Flush };
        Kind CallKind;
        std::string Name;          // empty for a flush
        AnalyticsDictionary Params; // empty for a flush
    };

    void Report(std::string_view name, const AnalyticsDictionary& params) override {
        _calls.push_back({Call::Kind::Report, std::string(name), params.Clone()});
    }
    void Flush() override { _calls.push_back({Call::Kind::Flush, {}, {}}); }

    const std::vector<Call>& Calls() const { return _calls; }
    // The reports alone, in order.
    std::vector<Call> Reports() const {
        std::vector<Call> reports;
        for (const auto& call : _calls) {
            if (call.CallKind == Call::Kind::Report) reports.push_back({call.CallKind, call.Name, call.Params.Clone()});
        }
        return reports;
    }
    int FlushCount() const {
        int count = 0;
        for (const auto& call : _calls) count += call.CallKind == Call::Kind::Flush ? 1 : 0;
        return count;
    }
    void Clear() { _calls.clear(); }

private:
    std::vector<Call> _calls;
};

} // namespace Brackwell::Platform
