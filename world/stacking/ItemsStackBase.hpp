// The key-free face of every item stack, for the compactor, presenters and
// views: the unit count, one signal per push and per pop, compaction and
// the top slot's world position.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemsStackBase : public Platform::Component {
public:
    virtual int Count() const = 0;
    virtual Platform::Observable<Platform::Unit> OnPushAsObservable() const = 0;
    virtual Platform::Observable<Platform::Unit> OnPopAsObservable() const = 0;
    virtual void Compact() = 0;
    virtual Platform::Vector3 GetTopPosition() const = 0;

protected:
    ItemsStackBase() = default;
    ItemsStackBase(const ItemsStackBase& other) = default;
};

} // namespace Brackwell::Dockmere::ItemsStacking
