/*
 * Keeps the labels' texts in step with the upgrade levels and shows the labels in rotation.
 * RunAsync starts one endless coroutine that first hides and subscribes the views, then loops over
 * them; the cancellation source made in the constructor is what ends it.
 */
#include "level/assistants/DepartureAreaSecondaryUpgradesPresenter.hpp"

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Dockmere::Level {

using Configs::DepartureAreaUpgradeKind;

DepartureAreaSecondaryUpgradesPresenter::DepartureAreaSecondaryUpgradesPresenter(
    std::vector<Platform::Handle<DepartureAreaSecondaryUpgradeView>> views, DepartureAreaSecondaryUpgradeLabelFormats labelFormats,
    std::shared_ptr<Departures::DepartureAreaUpgrades> upgrades, std::shared_ptr<const Configs::IDepartureAreaConfig> config)
    : _disposeCts(std::make_unique<Platform::CancellationTokenSource>()), _views(std::move(views)),
      _labelFormats(std::move(labelFormats)), _upgrades(std::move(upgrades)), _config(std::move(config)) {}

void DepartureAreaSecondaryUpgradesPresenter::RunAsync() {
    // The empty check also protects the cycle, which takes its index modulo the number of views.
    if (!_disposeCts || _views.empty()) return;
    Platform::Forget(CycleAsync(this, _disposeCts->Token()));
}

void DepartureAreaSecondaryUpgradesPresenter::Dispose() {
    if (!_disposeCts) return;
    // Resetting the source marks the presenter as disposed: a second Dispose, such as the
    // destructor's, returns early, and RunAsync starts nothing more.
    Utils::Extensions::CancelThenDispose(_disposeCts);
    _disposeCts.reset();
}

Platform::Task<> DepartureAreaSecondaryUpgradesPresenter::CycleAsync(DepartureAreaSecondaryUpgradesPresenter* self,
                                                                     Platform::CancellationToken ct) {
    Platform::CompositeDisposable labels;
    // The largest level is one less than the number of configs, since levels count from 0: 5
    // configs give 4.
    const int countTop = static_cast<int>(self->_config->GetNumberUpgradeConfigs(DepartureAreaUpgradeKind::AssistantCount).size()) - 1;
    for (const auto& handle : self->_views) {
        DepartureAreaSecondaryUpgradeView* view = handle.Get();
        if (!view) continue;
        view->SetActive(false);
        const DepartureAreaUpgradeKind kind = view->UpgradeKind();
        const Platform::Observable<int> levels = self->_upgrades->GetLevelProp(kind);
        // Captures the handle and a copy of the formats, not the view or self, so a late level
        // change can't reach a destroyed view. At level 2 with a top of 4, the assistant count
        // reads FromTo(2, 4), while another kind reads Absolute(3).
        labels.Add(levels.Subscribe([handle, kind, countTop, formats = self->_labelFormats](const int& level) {
            auto* v = handle.Get();
            if (!v) return;
            v->SetLevelLabelText(kind == DepartureAreaUpgradeKind::AssistantCount ? formats.FromTo(level, countTop)
                                                                                  : formats.Absolute(level + 1));
        }));
    }
    const std::size_t count = self->_views.size();
    for (std::size_t i = 0;; i = (i + 1) % count) {
        // Handles are looked up again after the wait, as a view may vanish meanwhile. A missing
        // view still takes its 2 s, so three views make a 6 s round.
        if (auto* view = self->_views[i].Get()) view->SetActive(true);
        co_await Platform::Delay(ShowSeconds, ct);
        if (auto* view = self->_views[i].Get()) view->SetActive(false);
    }
}

} // namespace Brackwell::Dockmere::Level
