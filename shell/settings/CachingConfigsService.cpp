/*
 * Stores the service that TryGetCached asks when a key is not cached.
 */
#include "shell/settings/CachingConfigsService.hpp"

namespace Brackwell::Dockmere::Settings {

CachingConfigsService::CachingConfigsService(std::shared_ptr<IConfigsService> inner) : _inner(std::move(inner)) {}

} // namespace Brackwell::Dockmere::Settings
