/*
 * Flattens what the engine holds into the plain lists of a RenderFrame. Fill reads the camera,
 * empties the lists and refills them from the render registry, or through the recursive Collect
 * when there is none. The two debug methods append more see-through items to the same Items list,
 * so they must run after Fill, which would otherwise wipe them. Both turn foreign geometry into a
 * unit mesh plus a matrix whose columns carry direction and size. The two paint hooks stand apart
 * from the frame and only forward to a stored callback.
 */
#include "frontend/SceneRenderBridge.hpp"

#include <array>
#include <cmath>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Billboard.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/RenderRegistry.hpp"
#include "platform/render/SceneRenderCamera.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/WorldIcon.hpp"
#include "platform/render/WorldLabel.hpp"

namespace Brackwell::Frontend {

namespace {

// The switch has no default, so a compiler can warn when a new shape is left out. A value outside
// the enum ends as a box instead of running off the end of the function.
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

// Going through SetCamera with null installs the default camera, so _camera is never null and Fill
// can use it unchecked.
SceneRenderBridge::SceneRenderBridge(Platform::Engine& engine) : _engine(&engine) { SetCamera(nullptr); }

void SceneRenderBridge::SetCamera(std::shared_ptr<Platform::IRenderCamera> camera) {
    _camera = camera ? std::move(camera) : std::make_shared<Platform::SceneRenderCamera>(*_engine);
}

// Clearing the lists instead of replacing them lets a caller that reuses one frame keep the
// capacity its vectors have already grown.
void SceneRenderBridge::Fill(RenderFrame& frame) const {
    const Platform::RenderView view = _camera->CurrentView();
    frame.Camera = CameraView{view.Position, view.Rotation, view.VerticalFovDegrees, view.Near, view.Far};
    frame.Items.clear();
    frame.Labels.clear();
    frame.Billboards.clear();
    frame.Shadows.clear();
    frame.Icons.clear();
    if (const Platform::RenderRegistry* registry = Platform::RenderRegistry::Of(*_engine)) {
        // The registry lists exactly the active and enabled drawables.
        frame.Items.reserve(registry->Shapes().Items().size());
        for (const Platform::ShapeRenderer* shape : registry->Shapes().Items()) {
            frame.Items.push_back({ToShapeKind(shape->Shape()), shape->MeshToWorldMatrix(), shape->Colour()});
        }
        for (const Platform::WorldLabel* label : registry->Labels().Items()) {
            if (label->Text().empty()) continue;
            frame.Labels.push_back({label->WorldPosition(), label->Text(), label->Colour(), label->SizePixels()});
        }
        for (const Platform::Billboard* board : registry->Billboards().Items()) {
            frame.Billboards.push_back({board->GetTransform().Position(), board->Size(), board->Colour()});
        }
        for (const Platform::BlobShadow* shadow : registry->Shadows().Items()) {
            const float opacity = shadow->EffectiveOpacity();
            // A fully faded shadow is dropped here and never reaches the frame.
            if (opacity > 0.0f) frame.Shadows.push_back({shadow->GroundPoint(), shadow->Radius(), opacity});
        }
        for (const Platform::WorldIcon* icon : registry->Icons().Items()) {
            if (icon->Sprite().empty()) continue;
            frame.Icons.push_back({icon->WorldPosition(), icon->Sprite(), icon->Colour(), icon->BadgeColour(), icon->SizePixels()});
        }
        // The registry already covers the kept bucket's objects too, so going on to the walk below
        // would add each drawable twice.
        return;
    }
    // An engine made without the registry: walk the scenes.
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

// Each collider's world shape becomes one item: the matrix scales a unit mesh to full size, turns
// it and moves it to the shape's centre.
void SceneRenderBridge::AddColliderOutlines(RenderFrame& frame) const {
    // An engine built without the physics module has no world to outline.
    if (!_engine->HasSystem(Platform::FrameSystemSlot::Physics)) return;
    const Platform::PhysicsWorld* world = &_engine->System<Platform::PhysicsWorld>();
    const glm::vec4 triggerColour{0.2f, 0.9f, 0.3f, 0.3f};
    const glm::vec4 solidColour{1.0f, 0.55f, 0.1f, 0.3f};
    for (const Platform::Collider* collider : world->Colliders()) {
        const Platform::WorldShape s = collider->ComputeWorldShape();
        const glm::vec4 colour = collider->IsTrigger() ? triggerColour : solidColour;
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), s.Center);
        switch (s.Kind) {
        case Platform::ShapeKind::Box:
            // The matrices apply from right to left: scale, then turn, then move. Half extents of
            // (1, 0.5, 2) scale the box to (2, 1, 4).
            frame.Items.push_back({ShapeKind::Box, at * glm::mat4(s.Axes) * glm::scale(glm::mat4(1.0f), s.HalfExtents * 2.0f), colour});
            break;
        case Platform::ShapeKind::Sphere:
            // The scale is the diameter, not the radius: a radius of 0.75 scales the sphere by
            // 1.5.
            frame.Items.push_back({ShapeKind::Sphere, glm::scale(at, glm::vec3(s.Radius * 2.0f)), colour});
            break;
        case Platform::ShapeKind::Capsule: {
            // The unit capsule stands 2 tall along Y with diameter 1.
            const glm::vec3 axis = s.SegmentB - s.SegmentA;
            const float length = glm::length(axis);
            // A capsule whose two segment ends meet has no direction, and dividing by its length
            // would give NaN, so it stands along Y.
            const glm::vec3 up = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
            // Any two axes square to it do for a round shape.
            const glm::vec3 ref = std::abs(up.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            // The helper axis is switched to X when the capsule is nearly upright, because the
            // cross product of near-parallel vectors is close to zero and cannot be normalised. z
            // needs no normalising, since x and up are already unit length and square to each
            // other.
            const glm::vec3 x = glm::normalize(glm::cross(ref, up));
            const glm::vec3 z = glm::cross(x, up);
            const float diameter = s.Radius * 2.0f;
            // The caps add one radius at each end, so the full height is length plus diameter,
            // halved because the mesh is already 2 tall. A segment of 3 with radius 0.5 gives a
            // height of 4 and a Y scale of 2.
            const glm::mat3 axes(x * diameter, up * ((length + diameter) * 0.5f), z * diameter);
            frame.Items.push_back({ShapeKind::Capsule, at * glm::mat4(axes), colour});
            break;
        }
        }
    }
}

// Returns without touching the frame when the navigation system or its mesh is absent. The system
// is tested before it is fetched.
void SceneRenderBridge::AddNavigationMesh(RenderFrame& frame) const {
    if (!_engine->HasSystem(Platform::FrameSystemSlot::Navigation)) return;
    const auto& navigation = _engine->System<Platform::NavigationWorld>();
    if (!navigation.HasMesh()) return;
    // Above the ground the mesh was built from, so the strips are not hidden in it.
    constexpr float Lift = 0.05f;
    constexpr float Width = 0.08f;
    constexpr float Thickness = 0.02f;
    const glm::vec4 colour{0.2f, 0.6f, 1.0f, 0.6f};
    const std::vector<Platform::Vector3> points = navigation.DebugTriangles();
    using Key = std::array<float, 6>;
    // Keys compare coordinates exactly, so two triangles count as sharing an edge only when their
    // corner values are equal.
    std::set<Key> drawn;
    auto edge = [&](glm::vec3 a, glm::vec3 b) {
        // Both triangles beside an edge name it, in opposite directions.
        Key key{a.x, a.y, a.z, b.x, b.y, b.z};
        // The smaller of the two orderings becomes the key. An edge from (1,0,0) to (0,0,0) is
        // stored as 0,0,0,1,0,0, the same as its reverse.
        if (Key{b.x, b.y, b.z, a.x, a.y, a.z} < key) key = Key{b.x, b.y, b.z, a.x, a.y, a.z};
        if (!drawn.insert(key).second) return;
        const glm::vec3 along = b - a;
        const float length = glm::length(along);
        // An edge with coinciding ends has no direction to divide out, so it gets no strip.
        if (length < 1e-5f) return;
        const glm::vec3 dir = along / length;
        const glm::vec3 ref = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 side = glm::normalize(glm::cross(ref, dir));
        // For a level edge this points straight up, so the strip lies flat with its wide side
        // showing: along +X, side is -Z and up is +Y.
        const glm::vec3 up = glm::cross(dir, side);
        glm::mat4 at(1.0f);
        // The columns map the box's X to the edge's length, Y to the thickness and Z to the width.
        at[0] = glm::vec4(dir * length, 0.0f);
        at[1] = glm::vec4(up * Thickness, 0.0f);
        at[2] = glm::vec4(side * Width, 0.0f);
        // The box is centred on its origin, so it sits at the edge's midpoint: (0,0,0) to (4,0,0)
        // places it at (2, 0.05, 0).
        at[3] = glm::vec4((a + b) * 0.5f + glm::vec3(0, Lift, 0), 1.0f);
        frame.Items.push_back({ShapeKind::Box, at, colour});
    };
    // Points come in threes, one triangle each. The bound drops an incomplete last triple and
    // handles an empty list.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        edge(points[i], points[i + 1]);
        edge(points[i + 1], points[i + 2]);
        edge(points[i + 2], points[i]);
    }
}

// Calling an empty std::function throws, so an unset hook must be tested for first.
void SceneRenderBridge::PaintUi(UiPainter& painter, glm::ivec2 windowSize) const {
    if (_uiPainter) _uiPainter(painter, windowSize);
}

void SceneRenderBridge::PaintWorldUi(UiPainter& painter, glm::ivec2 windowSize) const {
    if (_worldUiPainter) _worldUiPainter(painter, windowSize);
}

// The slow path for one object and everything below it. An inactive object ends the descent, since
// nothing under it can be active in the hierarchy. The filters match those of the registry path in
// Fill, and a change to one must be made in the other for both to give the same frame.
void SceneRenderBridge::Collect(const Platform::GameObject& object, RenderFrame& frame) const {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Platform::Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        // Each component is tried against the drawable types in turn and yields at most one entry.
        if (auto* shape = dynamic_cast<const Platform::ShapeRenderer*>(&component)) {
            frame.Items.push_back({ToShapeKind(shape->Shape()), shape->MeshToWorldMatrix(), shape->Colour()});
        } else if (auto* label = dynamic_cast<const Platform::WorldLabel*>(&component)) {
            if (!label->Text().empty()) {
                frame.Labels.push_back({label->WorldPosition(), label->Text(), label->Colour(), label->SizePixels()});
            }
        } else if (auto* board = dynamic_cast<const Platform::Billboard*>(&component)) {
            frame.Billboards.push_back({object.GetTransform().Position(), board->Size(), board->Colour()});
        } else if (auto* shadow = dynamic_cast<const Platform::BlobShadow*>(&component)) {
            if (const float opacity = shadow->EffectiveOpacity(); opacity > 0.0f) {
                frame.Shadows.push_back({shadow->GroundPoint(), shadow->Radius(), opacity});
            }
        } else if (auto* icon = dynamic_cast<const Platform::WorldIcon*>(&component)) {
            if (!icon->Sprite().empty()) {
                frame.Icons.push_back({icon->WorldPosition(), icon->Sprite(), icon->Colour(), icon->BadgeColour(), icon->SizePixels()});
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), frame);
}

} // namespace Brackwell::Frontend
