#include "shell/startup/StartupProgressView.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, StartupProgressView, "StartupProgressView");

void StartupProgressView::ReadFields(FieldReader& reader) {
    reader.Field("_fillImage", _fillImageObject)
        .Field("_progressLabel", _progressLabelObject)
        .Field("_progressLabelFormat", _progressLabelFormat);
    try {
        (void)CompositeFormat::Format(_progressLabelFormat, 0.0f);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("_progressLabelFormat"), "'" + _progressLabelFormat + "' cannot show the progress: " + e.what());
    }
}

void StartupProgressView::Awake() { FindWidgets(); }

void StartupProgressView::RemapHandles(CloneContext& context) {
    context.RemapInPlace(_fillImageObject);
    context.RemapInPlace(_progressLabelObject);
    context.RemapInPlace(_fillImage);
    context.RemapInPlace(_progressLabel);
}

void StartupProgressView::SetWidgets(Handle<GameObject> fillImage, Handle<GameObject> progressLabel,
                                     std::string progressLabelFormat) {
    _fillImageObject = fillImage;
    _progressLabelObject = progressLabel;
    _progressLabelFormat = std::move(progressLabelFormat);
    FindWidgets();
}

void StartupProgressView::FindWidgets() {
    _fillImage = nullptr;
    _progressLabel = nullptr;
    if (GameObject* fill = _fillImageObject.Get()) _fillImage = fill->GetOrAddComponent<Image>();
    if (GameObject* label = _progressLabelObject.Get()) _progressLabel = label->GetOrAddComponent<Text>();
}

void StartupProgressView::SetProgress(float value) {
    _progress = value;
    if (Image* fill = _fillImage.Get()) fill->SetFillAmount(value);
    if (Text* label = _progressLabel.Get()) label->SetText(CompositeFormat::Format(_progressLabelFormat, value));
}

} // namespace Brackwell::Dockmere::Startup
