/*
 * Shows a progress value as a filled image and a text, and an error as a second text. Fields reads
 * the object references and the format, CheckFields tries the format out, and Awake turns the
 * references into widget handles. SetProgress and SetError then write to those widgets and skip
 * one that is missing.
 */
#include "shell/startup/StartupProgressView.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, StartupProgressView, "StartupProgressView");

template <class V>
void StartupProgressView::Fields(V& v) {
    v.Field("FillImage", _fillImageObject)
        .Field("ProgressLabel", _progressLabelObject)
        .Field("ProgressLabelFormat", _progressLabelFormat)
        .Field("ErrorLabel", _errorLabelObject);
}

void StartupProgressView::CheckFields(Platform::FieldReader& reader) const {
    // Formats a float, the type SetProgress passes, so a bad format stops the load with the field
    // named and does not throw at the first progress value.
    try {
        (void)CompositeFormat::Format(_progressLabelFormat, 0.0f);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("ProgressLabelFormat"), "'" + _progressLabelFormat + "' cannot show the progress: " + e.what());
    }
}

DOCKMERE_FIELDS(StartupProgressView);

void StartupProgressView::Awake() { FindWidgets(); }

void StartupProgressView::FindWidgets() {
    // Cleared first, so a reference that no longer resolves leaves a null widget and not the one
    // found before.
    _fillImage = nullptr;
    _progressLabel = nullptr;
    _errorLabel = nullptr;
    if (GameObject* fill = _fillImageObject.Get()) _fillImage = fill->GetOrAddComponent<Image>();
    if (GameObject* label = _progressLabelObject.Get()) _progressLabel = label->GetOrAddComponent<Text>();
    if (GameObject* label = _errorLabelObject.Get()) _errorLabel = label->GetOrAddComponent<Text>();
}

void StartupProgressView::SetProgress(float value) {
    // Stored before the widgets are tried, so Progress() is current even when there is no bar to
    // draw. The value is neither clamped nor scaled on its way to the image and the label.
    _progress = value;
    if (Image* fill = _fillImage.Get()) fill->SetFillAmount(value);
    if (Text* label = _progressLabel.Get()) label->SetText(CompositeFormat::Format(_progressLabelFormat, value));
}

void StartupProgressView::SetError(const std::string& reason) {
    // An empty reason leaves out the prefix too; otherwise clearing would leave the prefix
    // standing alone.
    if (Text* label = _errorLabel.Get()) label->SetText(reason.empty() ? std::string() : ErrorPrefix + reason);
}

} // namespace Brackwell::Dockmere::Startup
