// CRTP helper that makes a task type cloneable by copy construction:
//     class WalkTask : public BtTaskBase<WalkTask> { ... };
//     class Chase : public BtTaskBase<Chase, WalkTask> { ... };   // extends a task type
#pragma once

#include <memory>
#include <type_traits>

#include "platform/bt/BtTask.hpp"

namespace Brackwell::Platform {

template <class Derived, class Base = BtTask>
class BtTaskBase : public Base {
    static_assert(std::is_base_of_v<BtTask, Base>);

public:
    std::shared_ptr<BtTask> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
    BtTaskBase() = default;
    BtTaskBase(const BtTaskBase&) = default;
};

} // namespace Brackwell::Platform
