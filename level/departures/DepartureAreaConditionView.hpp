// One row of a departure area's board: a label showing a condition's counted
// and needed values through its format ({0} = current, {1} = target).
#pragma once

#include <string>

#include "level/departures/DepartureConditionState.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaConditionView : public Platform::ComponentBase<DepartureAreaConditionView> {
public:
    void SetState(const DepartureConditionState& state);
    // The text last shown (empty before the first state).
    const std::string& ShownText() const { return _shownText; }

    // "Label" (a Text), "LabelFormat" (default "{0}/{1}").
    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    Platform::Handle<Platform::Text> _label;
    std::string _labelFormat = "{0}/{1}";
    std::string _shownText;
};

} // namespace Brackwell::Dockmere::Level::Departures
