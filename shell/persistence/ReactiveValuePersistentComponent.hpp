// A saved single value ("Value") mirrored into a reactive property that the
// game observes. The property is made on first request from the stored value;
// setting the value updates it, and an unchanged value notifies nobody.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/persistence/JsonValueReader.hpp"
#include "foundation/persistence/PersistentComponent.hpp"
#include "platform/rx/ReactiveProperty.hpp"

namespace Brackwell::Dockmere::Persistence {

template <class T>
class ReactiveValuePersistentComponent : public ::Brackwell::Utils::Persistence::PersistentComponent {
public:
    T Value() const { return _value; }
    void SetValue(T value) {
        _value = value;
        if (_property) _property->SetValue(value);
    }

    Platform::ReadOnlyReactiveProperty<T> ValueProperty() const {
        if (!_property) _property = std::make_unique<Platform::ReactiveProperty<T>>(_value);
        return _property->AsReadOnly();
    }

    void WriteJson(nlohmann::ordered_json& out) const { out["Value"] = _value; }
    // A missing "Value", or one of the wrong type, keeps the current one.
    void ReadJson(const nlohmann::ordered_json& in, ::Brackwell::Utils::Persistence::JsonReadIssues& issues) {
        if (!in.contains("Value")) return;
        T value = _value;
        if (::Brackwell::Utils::Persistence::ReadJsonValue(in.at("Value"), value, "Value", issues)) SetValue(value);
    }

private:
    T _value{};
    mutable std::unique_ptr<Platform::ReactiveProperty<T>> _property;
};

} // namespace Brackwell::Dockmere::Persistence
