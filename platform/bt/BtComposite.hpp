// Base of the tasks with an ordered list of children (sequence, selector).
// Content: "Children": [ { "$type": ... }, ... ], at least one.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/bt/BtTask.hpp"

namespace Brackwell::Platform {

class BtComposite : public BtTask {
public:
    std::span<const std::shared_ptr<BtTask>> Children() const override { return _children; }
    void Add(std::shared_ptr<BtTask> child);
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(FieldReader& reader) const;

protected:
    BtComposite() = default;
    // Deep: the copy gets its own copies of the children.
    BtComposite(const BtComposite& other);

    std::vector<std::shared_ptr<BtTask>> _children;
};

} // namespace Brackwell::Platform
