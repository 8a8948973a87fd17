/*
 * Shows or hides the board, fades its highlight and rebuilds its product rows from a template.
 * Init has to supply the products data before the first rebuild, because each row's icon and title
 * are looked up there. A rebuild fills two lists in step: the row objects, kept so they can be
 * destroyed later, and the key and view pairs handed to callers. The highlight is a flag plus at
 * most one fade, so a new change replaces the old fade.
 */
#include "level/departures/DepartureAreaBoardingView.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/IdAsset.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/effects/OneShotFxSpawnerExtension.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaBoardingView, "DepartureAreaBoardingView");

void DepartureAreaBoardingView::Init(std::shared_ptr<const Products::ProductsData> productsData) {
    if (!productsData) throw ArgumentNull("productsData");
    _productsData = std::move(productsData);
}

void DepartureAreaBoardingView::Awake() {
    // Sets the alpha at once, without a fade: 0.1 by default, or 0.3 if SetHighlighted(true) has
    // already run.
    if (CanvasGroup* group = _highlightCanvasGroup.Get()) group->SetAlpha(GetHighlightAlpha(_isHighlighted));
}

void DepartureAreaBoardingView::OnDestroy() {
    if (_fade) _fade->Kill();
    _fade.reset();
}

void DepartureAreaBoardingView::SetShowing(bool isShowing, bool animated) {
    if (Ui::ShowHideRoot* root = _showHideRoot.Get()) {
        root->SetShowing(isShowing, animated);
    } else {
        // Without a show/hide root the whole object is switched and animated has no effect.
        GetGameObject().SetActive(isShowing);
    }
}

void DepartureAreaBoardingView::SetHighlighted(bool isHighlighted) {
    // An unchanged value returns here, so repeated calls do not restart a running fade.
    if (_isHighlighted == isHighlighted) return;
    _isHighlighted = isHighlighted;
    if (_fade) _fade->Kill();
    _fade.reset();
    CanvasGroup* group = _highlightCanvasGroup.Get();
    if (!group) return;
    Handle<CanvasGroup> handle(group);
    // The fade starts from the alpha the getter reads, so a highlight turned off at 0.2 on its way
    // up goes from 0.2 down to 0.1 without a jump. The lambdas hold a handle because the group may
    // be gone while the fade runs.
    _fade = Tweens::Alpha([handle] { return handle.Get() ? handle.Get()->Alpha() : 0.0f; },
                          [handle](float alpha) {
                              if (CanvasGroup* g = handle.Get()) g->SetAlpha(alpha);
                          },
                          GetHighlightAlpha(isHighlighted), HighlightFadeDuration);
    _fade->SetLink(group->GetGameObject());
}

Task<> DepartureAreaBoardingView::PlayRefreshFxAsync(CancellationToken ct) {
    // A cancelled token throws here even when there is no spawner to play.
    ct.ThrowIfCancellationRequested();
    if (auto* spawner = _refreshFxSpawner.Get()) co_await Brinewisp::Vfx::OneShotFxSpawnerExtension::PlayAsync(*spawner, ct);
}

// The result refers to the member list, so a later call changes it under the caller. Old rows go
// before any check: a throw for missing products data leaves an empty board, and a duplicate at
// the third id leaves the first two rows standing.
const DepartureAreaBoardingView::RowMap& DepartureAreaBoardingView::ResetProductConditionViews(const std::vector<ProductKey>& ids) {
    for (auto& row : _rowObjects) {
        if (GameObject* object = row.Get()) {
            object->SetActive(false);
            Destroy(*object);
        }
    }
    _rowObjects.clear();
    _productConditionViews.clear();
    if (!_productsData) throw InvalidOperation("DepartureAreaBoardingView rebuilds its rows before Init");
    GameObject* parent = _conditionViewsParent.Get();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto& id = ids[i];
        // Keys are compared with Equals, so two separate but equal key objects count as a
        // duplicate. The test comes before Instantiate, so the repeated id makes no row.
        for (const auto& [listed, view] : _productConditionViews) {
            if (listed->Equals(id.get())) {
                const auto* asset = dynamic_cast<const IdAsset*>(id.get());
                throw InvalidOperation("The board already has a row of product '" + (asset ? asset->Name() : id->ToString()) + "'");
            }
        }
        const auto& product = _productsData->Get(*id);
        GameObject& row = _productConditionViewTemplate.Instantiate(parent);
        row.SetName(row.Name() + "_" + std::to_string(i));
        if (auto* rect = row.GetComponent<RectTransform>()) {
            // The offset is taken from the template's own position: at spacing 60, row 0 stays
            // there and row 2 sits 120 lower.
            rect->SetAnchoredPosition(rect->AnchoredPosition() - Vector2(0.0f, _rowSpacing * static_cast<float>(i)));
        } else {
            row.GetTransform().SetLocalPosition(row.GetTransform().LocalPosition() -
                                                Vector3(0.0f, _rowSpacing * static_cast<float>(i), 0.0f));
        }
        auto* view = row.GetComponent<DepartureAreaProductConditionView>();
        if (!view) throw InvalidOperation("The board's row template has no DepartureAreaProductConditionView");
        view->SetIconSprite(product.Icon());
        view->SetTitle(product.ReadableName());
        _rowObjects.emplace_back(&row);
        _productConditionViews.emplace_back(id, Handle<DepartureAreaProductConditionView>(view));
    }
    return _productConditionViews;
}

template <class V>
void DepartureAreaBoardingView::Fields(V& v) {
    v.Required("SeatsConditionView", _seatsConditionView)
        .Required("ProductConditionViewTemplate", _productConditionViewTemplate)
        .Required("ConditionViewsParent", _conditionViewsParent)
        .Field("HighlightCanvasGroup", _highlightCanvasGroup)
        .Field("ShowHideRoot", _showHideRoot)
        .Field("RefreshFxSpawner", _refreshFxSpawner)
        .Field("RowSpacing", _rowSpacing, FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(DepartureAreaBoardingView);

} // namespace Brackwell::Dockmere::Level::Departures
