#include "frontend/DebugPanelView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend {

using Platform::DebugButton;
using Platform::DebugIntField;
using Platform::DebugOptions;
using Platform::DebugOptionsContainer;
using Platform::ErrorGuard;

namespace {

constexpr const char* GuardTag = "DebugPanel";

void DrawField(const DebugIntField& field) {
    int value = 0;
    if (!ErrorGuard::Run(GuardTag, [&] { value = field.Get(); })) {
        ImGui::TextDisabled("%s: unavailable", field.Name.c_str());
        return;
    }
    if (ImGui::InputInt(field.Name.c_str(), &value)) {
        auto set = field.Set;
        ErrorGuard::Run(GuardTag, [&] { set(value); });
    }
}

void DrawButton(const DebugButton& button) {
    if (ImGui::Button(button.Name.c_str())) {
        // A copy: the callback may remove its own container from the model.
        auto callback = button.Callback;
        ErrorGuard::Run(GuardTag, [&] { callback(); });
    }
}

void DrawContainer(const DebugOptionsContainer& container) {
    for (const DebugIntField& field : container.Fields) DrawField(field);
    for (const DebugButton& button : container.Buttons) DrawButton(button);
}

} // namespace

DebugPanelView::DebugPanelView(std::shared_ptr<DebugOptions> options) : _options(std::move(options)) {
    if (!_options) throw Platform::ArgumentNull("options");
}

void DebugPanelView::OnInput(const InputFrame& input) {
    for (Key key : input.KeysPressed) {
        if (key == ToggleKey) SetVisible(!_visible);
    }
}

void DebugPanelView::SetVisible(bool visible) { _visible = visible && _options->Available(); }

void DebugPanelView::Draw() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || !context->WithinFrameScope) {
        throw Platform::InvalidOperation("The debug panel draws only inside an ImGui frame");
    }
    if (!_visible) return;

    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(WindowTitle, &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        // A snapshot keeps every container alive while its buttons run, even
        // one that removes itself or registers others.
        const auto categories = _options->Categories();
        if (categories.empty()) ImGui::TextDisabled("No options registered");
        for (const DebugOptions::Category& category : categories) {
            ImGui::PushID(category.Name.c_str());
            if (ImGui::CollapsingHeader(category.Name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                for (const auto& container : category.Containers) {
                    // Two containers may use the same option names.
                    ImGui::PushID(container.get());
                    DrawContainer(*container);
                    ImGui::PopID();
                }
            }
            ImGui::PopID();
        }
    }
    ImGui::End();
    if (!open) _visible = false;
}

} // namespace Brackwell::Frontend
