/*
 * Owns the single child of a decorator, set in code before the tree is bound or read as a required
 * content field.
 */
#include "platform/bt/BtDecorator.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

// Cloning recurses through the child's whole subtree; a decorator without a child copies as one
// without.
BtDecorator::BtDecorator(const BtDecorator& other) : BtTask(other), _child(other._child ? other._child->Clone() : nullptr) {}

void BtDecorator::SetChild(std::shared_ptr<BtTask> child) {
    if (!child) throw ArgumentNull("A decorator task's child cannot be null");
    if (IsBound()) throw InvalidOperation("The child is set before the tree is given to a runner");
    _child = std::move(child);
}

template <class V>
void BtDecorator::Fields(V& v) { v.Required("Child", _child); }

DOCKMERE_FIELDS(BtDecorator);

} // namespace Brackwell::Platform
