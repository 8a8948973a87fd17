/*
 * Shows the registered debug options in an ImGui window and handles each interaction in two steps.
 * Draw reads the current values and queues setters and button callbacks in _pending, and
 * ApplyPending runs them later. Getters and queued actions run under ErrorGuard, so one that
 * throws does not stop the others. The overlay flags bypass the queue: the checkboxes set them and
 * AddOverlays reads them.
 */
#include "frontend/DebugPanelView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "frontend/SceneRenderBridge.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend {

using Platform::DebugButton;
using Platform::DebugIntField;
using Platform::DebugOptions;
using Platform::DebugTextLine;
using Platform::ErrorGuard;

namespace {

constexpr const char* GuardTag = "DebugPanel";

} // namespace

DebugPanelView::DebugPanelView(std::shared_ptr<DebugOptions> options) : _options(std::move(options)) {
    if (!_options) throw Platform::ArgumentNull("options");
}

void DebugPanelView::AddOverlays(const SceneRenderBridge& bridge, RenderFrame& frame) const {
    if (_drawColliderOutlines) bridge.AddColliderOutlines(frame);
    if (_drawNavigationMesh) bridge.AddNavigationMesh(frame);
}

void DebugPanelView::OnInput(const InputFrame& input) {
    for (Key key : input.KeysPressed) {
        if (key == ToggleKey) SetVisible(!_visible);
    }
}

void DebugPanelView::DrawField(const DebugIntField& field) {
    int value = 0;
    // A getter that throws costs only its own row, which shows a greyed label in place of the
    // input box.
    if (!ErrorGuard::Run(GuardTag, [&] { value = field.Get(); })) {
        ImGui::TextDisabled("%s: unavailable", field.Name.c_str());
        return;
    }
    if (ImGui::InputInt(field.Name.c_str(), &value)) {
        // The setter and the number are copied into the action, because the field may be gone by
        // the time ApplyPending runs.
        _pending.push_back([set = field.Set, value] { set(value); });
    }
}

void DebugPanelView::DrawText(const DebugTextLine& line) {
    std::string text;
    if (!ErrorGuard::Run(GuardTag, [&] { text = line.Get(); })) {
        ImGui::TextDisabled("%s: unavailable", line.Name.c_str());
        return;
    }
    ImGui::Text("%s: %s", line.Name.c_str(), text.c_str());
}

void DebugPanelView::DrawButton(const DebugButton& button) {
    if (ImGui::Button(button.Name.c_str())) _pending.push_back(button.Callback);
}

void DebugPanelView::ApplyPending() {
    // Moved out first: a callback may lead to another Draw or ApplyPending.
    auto pending = std::move(_pending);
    // Anything queued while the callbacks run lands in the emptied list and waits for the next
    // call.
    _pending.clear();
    for (auto& action : pending) ErrorGuard::Run(GuardTag, action);
}

void DebugPanelView::SetVisible(bool visible) { _visible = visible && _options->Available(); }

void DebugPanelView::Draw() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    // Tested before visibility, so a misplaced call fails even while the panel is hidden. A
    // context alone is not enough, as it also exists between frames.
    if (context == nullptr || !context->WithinFrameScope) {
        throw Platform::InvalidOperation("The debug panel draws only inside an ImGui frame");
    }
    if (!_visible) return;

    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(WindowTitle, &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        // A snapshot, so a getter that registers or removes options cannot
        // pull the list from under the loop.
        const auto categories = _options->Categories();
        if (categories.empty()) ImGui::TextDisabled("No options registered");
        for (const DebugOptions::Category& category : categories) {
            // ImGui derives widget ids from labels, so the category name keeps one section's
            // widgets apart from another's.
            ImGui::PushID(category.Name.c_str());
            if (ImGui::CollapsingHeader(category.Name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                for (const auto& container : category.Containers) {
                    // Two containers may use the same option names.
                    ImGui::PushID(container.get());
                    for (const DebugIntField& field : container->Fields) DrawField(field);
                    for (const DebugButton& button : container->Buttons) DrawButton(button);
                    for (const DebugTextLine& line : container->Texts) DrawText(line);
                    ImGui::PopID();
                }
            }
            ImGui::PopID();
        }
        ImGui::Separator();
        ImGui::Checkbox("Draw collider outlines", &_drawColliderOutlines);
        ImGui::Checkbox("Draw navigation mesh", &_drawNavigationMesh);
    }
    // ImGui needs End after every Begin, even when Begin returns false for a collapsed window, so
    // this stays outside the if.
    ImGui::End();
    if (!open) _visible = false;
}

} // namespace Brackwell::Frontend
