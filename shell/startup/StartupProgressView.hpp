// The start-up scene's progress bar: a filled image and a label showing the
// progress through a format set on the scene (such as "{0:P0}"), and the
// reason when the start-up cannot finish.
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Dockmere::Startup {

class StartupProgressView : public Platform::ComponentBase<StartupProgressView> {
public:
    static constexpr const char* DefaultProgressLabelFormat = "{0:P0}";

    // The widgets live on the referenced objects; an object without its
    // widget gets one, so a scene can lay out the bar with plain objects.
    void Awake() override;
    // Fails the load for a label format that cannot format one number.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

    void SetProgress(float value);
    // The reason the start-up stopped, shown under the bar; empty clears it.
    void SetError(const std::string& reason);

    // The last value shown (0 before the first).
    float Progress() const { return _progress; }
    Platform::Image* FillImage() const { return _fillImage.Get(); }
    Platform::Text* ProgressLabel() const { return _progressLabel.Get(); }
    // Null when the scene gives no error label.
    Platform::Text* ErrorLabel() const { return _errorLabel.Get(); }

    static constexpr const char* ErrorPrefix = "The game could not start: ";

private:
    void FindWidgets();

    Platform::Handle<Platform::GameObject> _fillImageObject;
    Platform::Handle<Platform::GameObject> _progressLabelObject;
    Platform::Handle<Platform::GameObject> _errorLabelObject;
    std::string _progressLabelFormat = DefaultProgressLabelFormat;
    Platform::Handle<Platform::Text> _errorLabel;
    Platform::Handle<Platform::Image> _fillImage;
    Platform::Handle<Platform::Text> _progressLabel;
    float _progress = 0;
};

} // namespace Brackwell::Dockmere::Startup
