#include "foundation/prefs/EnginePrefsService.hpp"

#include <charconv>

namespace Brackwell::Utils::Prefs {

namespace {

// Whole-text decimal parse: "12x", "" or a value past 64 bits is no number.
bool TryParseLong(std::string_view text, std::int64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first != last;
}

} // namespace

EnginePrefsService::EnginePrefsService(std::shared_ptr<Platform::IPrefsStore> store) : _store(std::move(store)) {}

bool EnginePrefsService::HasKey(std::string_view key) const { return _store->HasKey(key); }

void EnginePrefsService::DeleteKey(std::string_view key) {
    _store->DeleteKey(key);
    _store->Save();
}

int EnginePrefsService::GetInt(std::string_view key, int defaultValue) const {
    return _store->GetInt(key, defaultValue);
}

void EnginePrefsService::SetInt(std::string_view key, int newValue) {
    _store->SetInt(key, newValue);
    _store->Save();
}

std::string EnginePrefsService::GetString(std::string_view key) const { return _store->GetString(key, ""); }

std::string EnginePrefsService::GetString(std::string_view key, std::string_view defaultValue) const {
    return _store->GetString(key, defaultValue);
}

void EnginePrefsService::SetString(std::string_view key, std::string_view newValue) {
    _store->SetString(key, newValue);
    _store->Save();
}

bool EnginePrefsService::GetBool(std::string_view key, bool defaultValue) const {
    // An absent key or a value of another type yields the int default, which
    // encodes the caller's bool default.
    return _store->GetInt(key, defaultValue ? 1 : 0) > 0;
}

void EnginePrefsService::SetBool(std::string_view key, bool newValue) {
    _store->SetInt(key, newValue ? 1 : 0);
    _store->Save();
}

std::int64_t EnginePrefsService::GetLong(std::string_view key, std::int64_t defaultValue) const {
    // An absent key or a value of another type reads as "", which does not parse.
    std::int64_t value = 0;
    return TryParseLong(_store->GetString(key, ""), value) ? value : defaultValue;
}

void EnginePrefsService::SetLong(std::string_view key, std::int64_t newValue) {
    _store->SetString(key, std::to_string(newValue));
    _store->Save();
}

float EnginePrefsService::GetFloat(std::string_view key, float defaultValue) const {
    return _store->GetFloat(key, defaultValue);
}

void EnginePrefsService::SetFloat(std::string_view key, float newValue) {
    _store->SetFloat(key, newValue);
    _store->Save();
}

} // namespace Brackwell::Utils::Prefs
