// The bound IConfigsService: remembers every answered lookup per value type
// and key, so a setting read once keeps its value for the run. Unanswered
// lookups are not remembered and reach the inner service again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/di/InjectRecipe.hpp"
#include "shell/settings/IConfigsService.hpp"

namespace Brackwell::Dockmere::Settings {

class CachingConfigsService : public IConfigsService {
public:
    DOCKMERE_INJECT(CachingConfigsService, std::shared_ptr<IConfigsService>)
    explicit CachingConfigsService(std::shared_ptr<IConfigsService> inner);

    bool TryGet(std::string_view key, std::string& value) override { return TryGetCached(key, value); }
    bool TryGet(std::string_view key, int& value) override { return TryGetCached(key, value); }
    bool TryGet(std::string_view key, float& value) override { return TryGetCached(key, value); }
    bool TryGet(std::string_view key, double& value) override { return TryGetCached(key, value); }
    bool TryGet(std::string_view key, bool& value) override { return TryGetCached(key, value); }

private:
    template <class T>
    using Cache = std::map<std::string, T, std::less<>>;

    template <class T>
    bool TryGetCached(std::string_view key, T& value) {
        auto& cache = std::get<Cache<T>>(_caches);
        if (auto it = cache.find(key); it != cache.end()) {
            value = it->second;
            return true;
        }
        if (!_inner->TryGet(key, value)) return false;
        cache.emplace(std::string(key), value);
        return true;
    }

    std::shared_ptr<IConfigsService> _inner;
    std::tuple<Cache<std::string>, Cache<int>, Cache<float>, Cache<double>, Cache<bool>> _caches;
};

} // namespace Brackwell::Dockmere::Settings
