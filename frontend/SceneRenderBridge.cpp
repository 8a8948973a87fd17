#include "frontend/SceneRenderBridge.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/Billboard.hpp"
#include "platform/render/SceneRenderCamera.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/WorldLabel.hpp"

namespace Brackwell::Frontend {

namespace {

ShapeKind ToShapeKind(Platform::RenderShape shape) {
    switch (shape) {
    case Platform::RenderShape::Box: return ShapeKind::Box;
    case Platform::RenderShape::Sphere: return ShapeKind::Sphere;
    case Platform::RenderShape::Capsule: return ShapeKind::Capsule;
    case Platform::RenderShape::Cylinder: return ShapeKind::Cylinder;
    case Platform::RenderShape::Plane: return ShapeKind::Plane;
    }
    return ShapeKind::Box;
}

} // namespace

SceneRenderBridge::SceneRenderBridge(Platform::Engine& engine) : _engine(&engine) { SetCamera(nullptr); }

void SceneRenderBridge::SetCamera(std::shared_ptr<Platform::IRenderCamera> camera) {
    _camera = camera ? std::move(camera) : std::make_shared<Platform::SceneRenderCamera>(*_engine);
}

void SceneRenderBridge::Fill(RenderFrame& frame) const {
    const Platform::RenderView view = _camera->CurrentView();
    frame.Camera = CameraView{view.Position, view.Rotation, view.VerticalFovDegrees, view.Near, view.Far};
    frame.Items.clear();
    frame.Labels.clear();
    frame.Billboards.clear();
    for (const Platform::Scene* scene : _engine->LoadedScenes()) {
        for (const Platform::GameObject* root : scene->RootObjects()) Collect(*root, frame);
    }
    for (const Platform::GameObject* root : _engine->KeptBucket().RootObjects()) Collect(*root, frame);
}

RenderFrame SceneRenderBridge::BuildFrame() const {
    RenderFrame frame;
    Fill(frame);
    return frame;
}

void SceneRenderBridge::PaintUi(UiPainter& painter, glm::ivec2 windowSize) const {
    if (_uiPainter) _uiPainter(painter, windowSize);
}

void SceneRenderBridge::Collect(const Platform::GameObject& object, RenderFrame& frame) const {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Platform::Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* shape = dynamic_cast<const Platform::ShapeRenderer*>(&component)) {
            frame.Items.push_back({ToShapeKind(shape->Shape()), shape->MeshToWorldMatrix(), shape->Colour()});
        } else if (auto* label = dynamic_cast<const Platform::WorldLabel*>(&component)) {
            if (!label->Text().empty()) {
                frame.Labels.push_back({label->WorldPosition(), label->Text(), label->Colour(), label->SizePixels()});
            }
        } else if (auto* board = dynamic_cast<const Platform::Billboard*>(&component)) {
            frame.Billboards.push_back({object.GetTransform().Position(), board->Size(), board->Colour()});
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), frame);
}

} // namespace Brackwell::Frontend
