// Whether the network counts as reachable. Headless runs have no network
// probe: the answer comes from the window's settings (reachable unless told
// otherwise), and tests set it or hand in a probe.
#pragma once

#include <functional>
#include <utility>

namespace Brackwell::Platform {

class Reachability {
public:
    explicit Reachability(bool reachable = true) : _reachable(reachable) {}
    explicit Reachability(std::function<bool()> probe) : _probe(std::move(probe)) {}

    bool IsReachable() const { return _probe ? _probe() : _reachable; }
    // A fixed answer; replaces any probe.
    void SetReachable(bool reachable) {
        _probe = nullptr;
        _reachable = reachable;
    }

private:
    std::function<bool()> _probe;
    bool _reachable = true;
};

} // namespace Brackwell::Platform
