// A label naming the balance variant the build was made with, for testers:
// when its object first becomes active in a debug build (one with the
// debug options panel) it shows its canvas
// and writes the name; a release build leaves both untouched (hidden).
//
// Content fields: "Canvas" ({"ref": ...} to an object with a Canvas),
// "Label" ({"ref": ...} to a Text) and "BalanceName" (text).
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/services/DebugOptions.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Dockmere::Cheats {

class BalanceDebugUiLabel : public Platform::ComponentBase<BalanceDebugUiLabel> {
public:
    // A tester's build: the one that offers the debug options panel.
    static bool IsDebugBuild() { return Platform::DebugOptions::BuiltWithPanel(); }

    const std::string& BalanceName() const { return _balanceName; }

    void Awake() override { Reveal(IsDebugBuild()); }
    // What Awake does with the build's own flag; either build's look can be
    // checked from one test binary. A missing canvas or label is skipped.
    void Reveal(bool debugBuild);

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Canvas> _canvas;
    Platform::Handle<Platform::Text> _label;
    std::string _balanceName;
};

} // namespace Brackwell::Dockmere::Cheats
