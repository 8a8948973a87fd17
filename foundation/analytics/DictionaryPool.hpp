// Reusable parameter dictionaries, so reporting an event allocates none once
// the pool has grown to the number of reports in progress at once. One pool
// is shared through the container rather than kept in a static, and it is
// used from the main thread only.
#pragma once

#include <memory>
#include <vector>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Analytics {

class DictionaryPool {
public:
    // The most recently pushed dictionary, or a new empty one.
    std::shared_ptr<AnalyticsMessage> Pop() {
        if (_free.empty()) return std::make_shared<AnalyticsMessage>();
        auto dictionary = std::move(_free.back());
        _free.pop_back();
        return dictionary;
    }
    // Clears the dictionary and keeps it for the next Pop. The list has no limit.
    void Push(std::shared_ptr<AnalyticsMessage> dictionary) {
        if (!dictionary) throw Platform::ArgumentNull("dictionary");
        dictionary->Clear();
        _free.push_back(std::move(dictionary));
    }
    std::size_t FreeCount() const { return _free.size(); }

private:
    std::vector<std::shared_ptr<AnalyticsMessage>> _free;
};

} // namespace Brackwell::Utils::Analytics
