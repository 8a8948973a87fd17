// One row of a departure area's board: a label showing a condition's counted
// and needed values through its format ({0} = current, {1} = target). The
// same text, after the row's title when it has one, goes to an optional label
// floating in the 3D view.
#pragma once

#include <string>

#include "level/departures/DepartureConditionState.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/WorldLabel.hpp"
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
    // Put before the counts on the floating label (a product's name).
    void SetTitle(std::string title);

    // "Label" (a Text), "LabelFormat" (default "{0}/{1}"), "WorldLabel" (a
    // WorldLabel), "Title".
    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    void ShowOnWorldLabel();

    Platform::Handle<Platform::Text> _label;
    std::string _labelFormat = "{0}/{1}";
    Platform::Handle<Platform::WorldLabel> _worldLabel;
    std::string _title;
    std::string _shownText;
};

} // namespace Brackwell::Dockmere::Level::Departures
