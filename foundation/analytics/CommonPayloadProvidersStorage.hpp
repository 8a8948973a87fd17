// The payload providers in the order they add their keys.
#pragma once

#include <memory>
#include <vector>

#include "foundation/analytics/ICommonPayloadProvider.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Analytics {

// Keeps the providers in the order they were added, which is the order the decorator calls them in
// for each event. A provider added twice is called twice.
class CommonPayloadProvidersStorage {
public:
    void AddPayloadProvider(std::shared_ptr<ICommonPayloadProvider> provider) {
        // Refused here because the decorator calls each provider without a null check.
        if (!provider) throw Platform::ArgumentNull("provider");
        _providers.push_back(std::move(provider));
    }

    // Adding a provider during a loop over these iterators can invalidate them.
    auto begin() const { return _providers.begin(); }
    auto end() const { return _providers.end(); }
    std::size_t Count() const { return _providers.size(); }

private:
    std::vector<std::shared_ptr<ICommonPayloadProvider>> _providers;
};

} // namespace Brackwell::Utils::Analytics
