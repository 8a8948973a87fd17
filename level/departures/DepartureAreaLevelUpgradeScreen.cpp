/*
 * Gives the upgrade screen's scene parts a small set of setters for sprites, titles, numbers and
 * state switches. Number texts go through one shared formatting helper, and Init hands the
 * screen-wide number format to each item view, so it has to run before numbers are written.
 * Setters reach their parts through handles and skip the ones that are not set. CheckFields tries
 * the formats with the same helper that later produces the texts.
 */
#include "level/departures/DepartureAreaLevelUpgradeScreen.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DOCKMERE_REGISTER(Component, DepartureAreaLevelUpgradeScreen, "DepartureAreaLevelUpgradeScreen");

namespace {

// Throws FormatError on a format it cannot use; CheckFields relies on that to test the formats.
std::string FormatValue(const std::string& format, int value) {
    return Platform::CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), format, value);
}

} // namespace

void DepartureAreaLevelUpgradeScreen::AircraftView::SetSprite(const std::string& sprite) const {
    if (auto* image = Image.Get()) image->SetSprite(sprite);
}

void DepartureAreaLevelUpgradeScreen::AircraftView::SetTitle(const std::string& title) const {
    if (auto* label = TitleLabel.Get()) label->SetText(title);
}

template <class V>
void DepartureAreaLevelUpgradeScreen::AircraftView::Fields(V& v) {
    v.Field("Image", Image).Field("TitleLabel", TitleLabel);
}

DOCKMERE_FIELDS(DepartureAreaLevelUpgradeScreen::AircraftView);

void DepartureAreaLevelUpgradeScreen::NumberUpgradeItemView::SetCurrentValue(int value) const {
    // Formatted once, since the same text goes to each current-value label.
    const std::string text = FormatValue(LabelFormat, value);
    for (const auto& handle : CurrentValueLabels)
        if (auto* label = handle.Get()) label->SetText(text);
}

void DepartureAreaLevelUpgradeScreen::NumberUpgradeItemView::SetNextValue(int value) const {
    if (auto* label = NextValueLabel.Get()) label->SetText(FormatValue(LabelFormat, value));
}

void DepartureAreaLevelUpgradeScreen::NumberUpgradeItemView::SetMaximized(bool isMaximized) const {
    if (auto* view = MaxStateView.Get()) view->SetMaximized(isMaximized);
}

template <class V>
void DepartureAreaLevelUpgradeScreen::NumberUpgradeItemView::Fields(V& v) {
    // LabelFormat is not read from content here; it is filled in by the screen's Init.
    v.Field("CurrentValueLabels", CurrentValueLabels).Field("NextValueLabel", NextValueLabel).Field("MaxStateView", MaxStateView);
}

DOCKMERE_FIELDS(DepartureAreaLevelUpgradeScreen::NumberUpgradeItemView);

void DepartureAreaLevelUpgradeScreen::ProductConditionView::SetActive(bool isActive) const {
    if (auto* root = ActivationRoot.Get()) root->SetActive(isActive);
}

// Either root may be missing. With both set exactly one is active; with one set, that one is
// simply switched on or off to match isNew.
void DepartureAreaLevelUpgradeScreen::ProductConditionView::SetNewIfPossible(bool isNew) const {
    auto* newRoot = NewRoot.Get();
    auto* notNewRoot = NotNewRoot.Get();
    if (!newRoot && !notNewRoot) return;
    if (newRoot) newRoot->SetActive(isNew);
    if (notNewRoot) notNewRoot->SetActive(!isNew);
}

template <class V>
void DepartureAreaLevelUpgradeScreen::ProductConditionView::Fields(V& v) {
    // The product id is the one required part, as a row without it could not be matched to a
    // product.
    v.Required("ProductPersistenceId", ProductPersistenceId)
        .Field("ItemView", ItemView)
        .Field("ActivationRoot", ActivationRoot)
        .Field("NotNewRoot", NotNewRoot)
        .Field("NewRoot", NewRoot);
}

DOCKMERE_FIELDS(DepartureAreaLevelUpgradeScreen::ProductConditionView);

void DepartureAreaLevelUpgradeScreen::Init() {
    // Taken by reference so that the stored views get the format, not copies. Texts written before
    // this call are not formatted again.
    for (auto& view : _productConditionViews) view.ItemView.LabelFormat = _numberUpgradeItemValueFormat;
    _flightRewardItemView.LabelFormat = _numberUpgradeItemValueFormat;
}

// The pointers lead into this screen's own members, so they must not outlive it or a change to the
// product list. Product views come first in list order and the flight reward is last: three
// products give four pointers.
std::vector<const DepartureAreaLevelUpgradeScreen::NumberUpgradeItemView*> DepartureAreaLevelUpgradeScreen::AllNumberUpgradeItemViews() const {
    std::vector<const NumberUpgradeItemView*> views;
    for (const auto& view : _productConditionViews) views.push_back(&view.ItemView);
    views.push_back(&_flightRewardItemView);
    return views;
}

Platform::Observable<Platform::Unit> DepartureAreaLevelUpgradeScreen::OnHideButtonClickAsObservable() const {
    if (auto* button = _hideButton.Get()) return button->OnClickAsObservable();
    // A missing button gives a stream that neither emits nor completes, so callers can subscribe
    // without a null check.
    return Platform::Never<Platform::Unit>();
}

// The number is printed as given, so a caller holding a level counted from 0 has to add 1 first.
std::string DepartureAreaLevelUpgradeScreen::FormatAircraftTitle(int shownLevel) const {
    return FormatValue(_aircraftTitleLabelFormat, shownLevel);
}

template <class V>
void DepartureAreaLevelUpgradeScreen::Fields(V& v) {
    // The sprites and the two buttons are required; the other fields may be left out of the
    // content.
    v.Field("MoneyCounter", _moneyCounter)
        .Field("CurrentAircraftViews", _currentAircraftViews)
        .Field("NextAircraftView", _nextAircraftView)
        .Field("AircraftMaxStateView", _aircraftMaxStateView)
        .Required("AircraftSprites", _aircraftSprites)
        .Field("AircraftTitleLabelFormat", _aircraftTitleLabelFormat)
        .Field("NumberUpgradeItemValueFormat", _numberUpgradeItemValueFormat)
        .Field("FlightRewardItemView", _flightRewardItemView)
        .Field("ProductConditionViews", _productConditionViews)
        .Required("UpgradeButton", _upgradeButton)
        .Required("HideButton", _hideButton)
        .Field("HideAnimation", _hideAnimation);
}

void DepartureAreaLevelUpgradeScreen::CheckFields(Platform::FieldReader& reader) const {
    // Required covers a missing field, while this covers a list that is present but has no
    // entries.
    if (_aircraftSprites.empty()) reader.Fail(reader.FieldPath("AircraftSprites"), "needs one sprite per plane skin, at least one");
    // The loop goes over the addresses of the two members, so the comparison below can tell which
    // field failed even when both formats hold the same text.
    for (const auto* format : {&_aircraftTitleLabelFormat, &_numberUpgradeItemValueFormat}) {
        try {
            // The result is dropped; the call is made for the exception a bad format raises.
            FormatValue(*format, 0);
        } catch (const Platform::FormatError& e) {
            reader.Fail(reader.FieldPath(format == &_aircraftTitleLabelFormat ? "AircraftTitleLabelFormat" : "NumberUpgradeItemValueFormat"),
                        e.what());
        }
    }
}

DOCKMERE_FIELDS(DepartureAreaLevelUpgradeScreen);

} // namespace Brackwell::Dockmere::Level::Departures
