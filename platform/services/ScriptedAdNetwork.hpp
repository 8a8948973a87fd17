// An ad network for tests: readiness is set by hand, every show is kept for
// the test to drive, and an optional script runs inside Show so that outcomes
// can also arrive before Show returns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/services/IAdNetwork.hpp"
#include "platform/services/ScriptedAdShow.hpp"

namespace Brackwell::Platform {

class ScriptedAdNetwork : public IAdNetwork {
public:
    bool IsReady() const override { return _ready; }
    void Show(std::string placement, std::shared_ptr<IAdNetworkListener> listener) override {
        if (!listener) throw ArgumentNull("listener");
        auto show = std::make_shared<ScriptedAdShow>(std::move(placement), std::move(listener));
        _shows.push_back(show);
        if (_onShow) _onShow(*show);
    }
    int ShowingCount() const override {
        int count = 0;
        for (const auto& show : _shows) count += show->IsEnded() ? 0 : 1;
        return count;
    }
    std::string_view NetworkName() const override { return _networkName; }

    void SetReady(bool ready) { _ready = ready; }
    void SetNetworkName(std::string name) { _networkName = std::move(name); }
    // Runs inside every later Show with the new show.
    void SetOnShow(std::function<void(ScriptedAdShow&)> script) { _onShow = std::move(script); }

    const std::vector<std::shared_ptr<ScriptedAdShow>>& Shows() const { return _shows; }
    ScriptedAdShow& LastShow() const {
        if (_shows.empty()) throw InvalidOperation("No show has been started.");
        return *_shows.back();
    }

private:
    bool _ready = true;
    std::string _networkName = "Scripted";
    std::function<void(ScriptedAdShow&)> _onShow;
    std::vector<std::shared_ptr<ScriptedAdShow>> _shows;
};

} // namespace Brackwell::Platform
