// A cargo row of a departure area's board: the condition label with the
// product's icon.
#pragma once

#include <string>

#include "level/departures/DepartureAreaConditionView.hpp"
#include "platform/ui/Image.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaProductConditionView
    : public Platform::ComponentBase<DepartureAreaProductConditionView, DepartureAreaConditionView> {
public:
    void SetIconSprite(const std::string& sprite);
    const std::string& IconSprite() const { return _iconSprite; }

    // The condition view's fields and "IconImage" (an Image).
    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Image> _iconImage;
    std::string _iconSprite;
};

} // namespace Brackwell::Dockmere::Level::Departures
