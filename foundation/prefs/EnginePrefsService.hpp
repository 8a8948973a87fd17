// IPrefsService straight over the platform's preferences store; it keeps no
// state of its own. A value of another type under a key reads as the default.
#pragma once

#include <memory>

#include "foundation/prefs/IPrefsService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/prefs/IPrefsStore.hpp"

namespace Brackwell::Utils::Prefs {

class EnginePrefsService : public IPrefsService {
public:
    DOCKMERE_INJECT(EnginePrefsService, std::shared_ptr<Platform::IPrefsStore>)
    explicit EnginePrefsService(std::shared_ptr<Platform::IPrefsStore> store);

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int newValue) override;
    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view newValue) override;
    bool GetBool(std::string_view key, bool defaultValue) const override;
    void SetBool(std::string_view key, bool newValue) override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const override;
    void SetLong(std::string_view key, std::int64_t newValue) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float newValue) override;

private:
    std::shared_ptr<Platform::IPrefsStore> _store;
};

} // namespace Brackwell::Utils::Prefs
