// The board beside a departure area: the seats row (reserved seats against the
// seat count) and one row per cargo product, made from a row template under
// the rows container (stacked RowSpacing apart downwards). Its highlight group
// fades to HighlightedAlpha while someone stands in the loading zone, and a
// one-shot effect plays when the conditions change.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "level/departures/DepartureAreaConditionView.hpp"
#include "level/departures/DepartureAreaProductConditionView.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/ui/ShowHideRoot.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Platform {
class Tween;
}

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaBoardingView : public Platform::ComponentBase<DepartureAreaBoardingView> {
public:
    static constexpr float HighlightedAlpha = 0.3f;
    static constexpr float NotHighlightedAlpha = 0.1f;
    static constexpr float HighlightFadeDuration = 0.3f;

    using ProductKey = ItemsStacking::ProductKey;
    using RowMap = std::vector<std::pair<ProductKey, Platform::Handle<DepartureAreaProductConditionView>>>;

    void Init(std::shared_ptr<const Products::ProductsData> productsData);
    DepartureAreaConditionView* SeatsConditionView() const { return _seatsConditionView.Get(); }
    void SetShowing(bool isShowing, bool animated);
    void SetHighlighted(bool isHighlighted);
    bool IsHighlighted() const { return _isHighlighted; }
    static float GetHighlightAlpha(bool isHighlighted) { return isHighlighted ? HighlightedAlpha : NotHighlightedAlpha; }
    // Plays the refresh effect and waits its lifetime (at once without one).
    Platform::Task<> PlayRefreshFxAsync(Platform::CancellationToken ct);
    // Destroys every row and makes one per id, in order, with its product's
    // icon. InvalidOperation when an id is listed twice; the products data's
    // "Not found" for a product without an entry.
    const RowMap& ResetProductConditionViews(const std::vector<ProductKey>& ids);
    const RowMap& ProductConditionViews() const { return _productConditionViews; }

    void Awake() override;
    void OnDestroy() override;

    // "SeatsConditionView", "ProductConditionViewTemplate", "ConditionViewsParent"
    // (required); "HighlightCanvasGroup", "ShowHideRoot", "RefreshFxSpawner",
    // "RowSpacing" (UI units, default 60).
    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<DepartureAreaConditionView> _seatsConditionView;
    Platform::TemplateRef _productConditionViewTemplate;
    Platform::Handle<Platform::GameObject> _conditionViewsParent;
    Platform::Handle<Platform::CanvasGroup> _highlightCanvasGroup;
    Platform::Handle<Ui::ShowHideRoot> _showHideRoot;
    Platform::Handle<Brinewisp::Vfx::OneShotFxSpawner> _refreshFxSpawner;
    float _rowSpacing = 60;

    RowMap _productConditionViews;
    std::vector<Platform::Handle<Platform::GameObject>> _rowObjects;
    std::shared_ptr<const Products::ProductsData> _productsData;
    bool _isHighlighted = false;
    std::shared_ptr<Platform::Tween> _fade;
};

} // namespace Brackwell::Dockmere::Level::Departures
