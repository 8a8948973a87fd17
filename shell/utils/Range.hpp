// An editor-set pair of bounds (content: {"Min": ..., "Max": ...}).
#pragma once

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Utils {

template <class T>
class Range {
public:
    Range() = default;
    Range(T min, T max) : _min(min), _max(max) {}

    const T& Min() const { return _min; }
    const T& Max() const { return _max; }

    template <class V>
    void Fields(V& v) { v.Field("Min", _min).Field("Max", _max); }

private:
    T _min{};
    T _max{};
};

} // namespace Brackwell::Utils
