// One quest chain's containers in play order (content/data, "$type":
// "QuestContainerManagerData", "Quests": [{"template": ...}, ...]).
#pragma once

#include <vector>

#include "platform/scene_io/DataAsset.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace Brackwell::Quests {

class QuestContainerManagerData : public Platform::DataAsset {
public:
    const std::vector<Platform::TemplateRef>& Quests() const { return _quests; }
    // The template at index; null at or past the end. A negative index throws
    // ArgumentOutOfRange.
    const Platform::TemplateRef* Get(int index) const;

    template <class V>
    void Fields(V& v);

private:
    std::vector<Platform::TemplateRef> _quests;
};

} // namespace Brackwell::Quests
