// A root of drawn UI. Overlay canvases cover the screen and are drawn over
// everything; camera canvases also cover the screen but are seen through a
// camera; world-space canvases sit in the scene where their object's
// transform puts them. Higher sort orders draw (and take pointers) above lower.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/IEventCamera.hpp"

namespace Brackwell::Platform {

enum class CanvasRenderMode { Overlay, Camera, WorldSpace };

inline constexpr std::array<std::string_view, 3> CanvasRenderModeNames{"Overlay", "Camera", "WorldSpace"};
std::string_view ToString(CanvasRenderMode mode);
// Null when the name is not one of CanvasRenderModeNames.
std::optional<CanvasRenderMode> ParseCanvasRenderMode(std::string_view name);

class Canvas : public ComponentBase<Canvas> {
public:
    // A canvas always has a rect transform; one is added if missing.
    void Awake() override;

    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // The camera of camera and world-space canvases; pointer events over them
    // carry it. Overlay canvases ignore it.
    IEventCamera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Handle<IEventCamera> camera) { _worldCamera = std::move(camera); }

    // The fields a copy carries over by reference (the content form of the
    // other settings is in UiContent.cpp).
    template <class V>
    void Fields(V& v) {
        v.Field("WorldCamera", _worldCamera);
    }

    // The screen in pixels that overlay and camera canvases cover; the window
    // keeps it in step with its drawable size.
    const Vector2& ScreenSize() const { return _screenSize; }
    // Throws ArgumentOutOfRange for a non-positive or non-finite size.
    void SetScreenSize(const Vector2& size);

    bool CoversScreen() const { return _renderMode != CanvasRenderMode::WorldSpace; }

private:
    CanvasRenderMode _renderMode = CanvasRenderMode::Overlay;
    int _sortOrder = 0;
    Handle<IEventCamera> _worldCamera;
    Vector2 _screenSize{1080.0f, 1920.0f};
};

} // namespace Brackwell::Platform
