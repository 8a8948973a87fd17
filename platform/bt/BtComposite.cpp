/*
 * Holds the ordered child list that composite tasks tick through, filled by Add or read from
 * content, and checked after reading for an empty list or null entries.
 */
#include "platform/bt/BtComposite.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

BtComposite::BtComposite(const BtComposite& other) : BtTask(other) {
    _children.reserve(other._children.size());
    // Clone is virtual, so each child is copied as its own concrete type, along with its subtree.
    for (const auto& child : other._children) _children.push_back(child->Clone());
}

void BtComposite::Add(std::shared_ptr<BtTask> child) {
    if (!child) throw ArgumentNull("A composite task's child cannot be null");
    // A child added later would miss the binding, and Runner() and Owner() throw on an unbound
    // task.
    if (IsBound()) throw InvalidOperation("Children are added before the tree is given to a runner");
    _children.push_back(std::move(child));
}

template <class V>
void BtComposite::Fields(V& v) {
    v.Required("Children", _children);
}

void BtComposite::CheckFields(FieldReader& reader) const {
    if (_children.empty()) reader.Fail(reader.FieldPath("Children"), "needs at least one task");
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i]) reader.Fail(reader.FieldPath("Children") + "[" + std::to_string(i) + "]", "is required");
    }
}

DOCKMERE_FIELDS(BtComposite);

} // namespace Brackwell::Platform
