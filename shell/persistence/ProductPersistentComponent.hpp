// The saved amount of one product: a wallet currency, a station's stock, a reward pile.
#pragma once

#include "shell/persistence/ReactiveValuePersistentComponent.hpp"

namespace Brackwell::Dockmere::Persistence {

class ProductPersistentComponent : public ReactiveValuePersistentComponent<int> {
public:
    // An amount is never below zero; a negative one in the file loads as 0.
    void ReadJson(const nlohmann::ordered_json& in, ::Brackwell::Utils::Persistence::JsonReadIssues& issues) {
        ReactiveValuePersistentComponent<int>::ReadJson(in, issues);
        if (Value() < 0) {
            issues.Add("'Value' is negative (" + std::to_string(Value()) + "); it loads as 0");
            SetValue(0);
        }
    }
};

} // namespace Brackwell::Dockmere::Persistence
