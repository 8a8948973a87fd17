/*
 * Both the moving tiles and the height queries work from one set of wave parameters. Init copies
 * the placed view's wave fields and the args' scale and sine count into a sampler, then hands that
 * sampler to the view if it builds a mesh. Queries go through PlacedView, so they throw until Init
 * has placed the view and again once the view is gone.
 */
#include "world/environment/WavesService.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace Brackwell::Dockmere {

using namespace Brackwell::Platform;

WavesService::WavesService(WavesServiceArgs args) : _args(std::move(args)) {}

void WavesService::Init() {
    if (_disposed) throw InvalidOperation("The waves service is disposed");
    if (_initialised) throw InvalidOperation("The waves service is already initialised");
    GameObject* root = _args.Root.Get();
    if (!root) throw ArgumentNull("Root");
    // The template is checked before it is instantiated, so a bad one throws with nothing placed
    // in the scene.
    GameObject* original = _args.Template.Get();
    if (!original || !original->GetComponent<WavesView>()) throw ArgumentNull("Template (a WavesView)");

    GameObject& placed = _args.Template.Instantiate(root);
    auto* view = placed.GetComponent<WavesView>();
    _wavesView = Handle<WavesView>(view);
    _sampler = WaveSampler{view->WaveFrequency(), view->WaveHeight(), view->WaveSpeed(), _args.HeightScale,
                           _args.SineCount};
    // Set before the early return, so a view without a generated mesh also counts as initialised
    // and its sampler can answer queries.
    _initialised = true;
    if (!view->ShouldGenerateMesh()) return;

    WaterGridMesh mesh = WaterGridMesh::Generate(_args.Size.X, _args.Size.Y, placed.Name());
    // The collider takes its bounds from the mesh here because the mesh is moved into the view
    // below.
    auto& box = placed.AddComponent<BoxCollider>(mesh.BoundsSize());
    box.SetCenter(mesh.BoundsCenter());
    box.SetIsTrigger(true);
    view->SetMesh(std::move(mesh), _sampler);
}

void WavesService::Run() { throw NotImplemented("WavesService.Run"); }

void WavesService::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The handle is null if Init never ran or the view has gone, and then there is nothing to
    // stop.
    if (auto* view = _wavesView.Get()) view->StopWaves();
}

WavesView& WavesService::PlacedView() const {
    auto* view = _wavesView.Get();
    if (!view) throw InvalidOperation("The water view is not placed");
    return *view;
}

Vector3 WavesService::GetWaterPosition() const { return PlacedView().GetGameObject().GetTransform().Position(); }

Vector3 WavesService::GetPositionOnWater(const Vector3& worldPosition) const {
    return {worldPosition.x, GetWaveHeight(worldPosition), worldPosition.z};
}

// Uses the same game clock as the view's Update, so the height follows the waves being shown.
float WavesService::GetWaveHeight(const Vector3& position) const {
    const double time = PlacedView().GetEngine().GetTime().GameTime();
    return _sampler.HeightAt(position, time);
}

} // namespace Brackwell::Dockmere
