// Base of the tasks with exactly one child (until-success, repeat).
// Content: "Child": { "$type": ... }, required.
#pragma once

#include <memory>
#include <span>

#include "platform/bt/BtTask.hpp"

namespace Brackwell::Platform {

class BtDecorator : public BtTask {
public:
    std::span<const std::shared_ptr<BtTask>> Children() const override {
        return _child ? std::span<const std::shared_ptr<BtTask>>(&_child, 1) : std::span<const std::shared_ptr<BtTask>>();
    }
    BtTask* Child() const { return _child.get(); }
    void SetChild(std::shared_ptr<BtTask> child);
    template <class V>
    void Fields(V& v);

protected:
    BtDecorator() = default;
    BtDecorator(const BtDecorator& other);

    std::shared_ptr<BtTask> _child;
};

} // namespace Brackwell::Platform
