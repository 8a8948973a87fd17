// Money already paid toward an unlock ("Value") and whether the unlocker was
// ever opened ("WasUnlockedOnce"). Both are read back from the file, so an
// unlocker opened once stays open after a restart.
#pragma once

#include "foundation/persistence/IShouldSerialize.hpp"
#include "shell/persistence/ReactiveValuePersistentComponent.hpp"

namespace Brackwell::Dockmere::Persistence {

class UnlockPersistentComponent : public ReactiveValuePersistentComponent<int>,
                                  public ::Brackwell::Utils::Persistence::IShouldSerialize {
public:
    bool WasUnlockedOnce() const { return _wasUnlockedOnce; }
    void MarkUnlockedOnce() { _wasUnlockedOnce = true; }

    // Left out of the file while nothing is paid and it never opened.
    bool ShouldSerialize() const override { return Value() != 0 || _wasUnlockedOnce; }

    void WriteJson(nlohmann::ordered_json& out) const {
        ReactiveValuePersistentComponent<int>::WriteJson(out);
        out["WasUnlockedOnce"] = _wasUnlockedOnce;
    }
    void ReadJson(const nlohmann::ordered_json& in, ::Brackwell::Utils::Persistence::JsonReadIssues& issues) {
        ReactiveValuePersistentComponent<int>::ReadJson(in, issues);
        if (in.contains("WasUnlockedOnce"))
            ::Brackwell::Utils::Persistence::ReadJsonValue(in.at("WasUnlockedOnce"), _wasUnlockedOnce, "WasUnlockedOnce", issues);
    }

private:
    bool _wasUnlockedOnce = false;
};

} // namespace Brackwell::Dockmere::Persistence
