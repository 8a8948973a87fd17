// A rule a trigger zone asks before it admits an object.
#pragma once

namespace Brackwell::Dockmere::Gameplay::Triggers {

template <class T>
class ITriggerFilter {
public:
    virtual ~ITriggerFilter() = default;
    virtual bool ShouldPassObject(T& obj) = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Triggers
