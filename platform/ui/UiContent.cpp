// The content-file forms of the UI widgets, so scenes and templates can lay
// out canvases, images, texts, buttons and groups by hand:
//     { "type": "RectTransform", "fields": { "Size": [300, 80], "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1],
//                                            "Pivot": [0.5, 1], "AnchoredPosition": [0, -40] } }
//     { "type": "Image", "fields": { "Color": "#ffffffcc", "Sprite": "Panel", "FillAmount": 1, "RaycastTarget": true } }
//     { "type": "Text", "fields": { "Text": "0", "FontSize": 48, "Alignment": "Center", "Color": [1, 1, 1, 1] } }
//     { "type": "Canvas", "fields": { "RenderMode": "Overlay", "SortOrder": 0 } }
// The widgets keep their types free of the file format; their readers live here.
#include <string>

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Platform {

std::string_view EnumName(TextAlignment alignment) { return ToString(alignment); }

std::string_view EnumName(CanvasRenderMode mode) {
    switch (mode) {
    case CanvasRenderMode::Overlay: return "Overlay";
    case CanvasRenderMode::Camera: return "Camera";
    case CanvasRenderMode::WorldSpace: return "WorldSpace";
    }
    return {};
}

namespace {

template <class T, class ReadFn>
void AddWidget(const char* name, ReadFn read) {
    ComponentRegistry::Entry entry;
    entry.Name = name;
    entry.Type = &typeid(T);
    // A widget may already sit on the object (an Image adds its RectTransform).
    entry.Add = [](GameObject& object) -> Component& { return object.GetOrAddComponent<T>(); };
    entry.Read = [read](Component& component, FieldReader& reader) { read(static_cast<T&>(component), reader); };
    ComponentRegistry::Builtin().Add(std::move(entry));
}

void ReadGraphic(Graphic& graphic, FieldReader& r) {
    Color color = graphic.GetColor();
    bool raycast = graphic.RaycastTarget();
    r.Field("Color", color).Field("RaycastTarget", raycast);
    graphic.SetColor(color);
    graphic.SetRaycastTarget(raycast);
}

struct UiContentRegistration {
    UiContentRegistration() {
        AddWidget<RectTransform>("RectTransform", [](RectTransform& rect, FieldReader& r) {
            Vector2 size = rect.Size(), min = rect.AnchorMin(), max = rect.AnchorMax(), pivot = rect.Pivot(),
                    position = rect.AnchoredPosition();
            r.Field("Size", size).Field("AnchorMin", min).Field("AnchorMax", max).Field("Pivot", pivot)
                .Field("AnchoredPosition", position);
            rect.SetSize(size);
            rect.SetAnchors(min, max);
            rect.SetPivot(pivot);
            rect.SetAnchoredPosition(position);
        });
        AddWidget<Image>("Image", [](Image& image, FieldReader& r) {
            ReadGraphic(image, r);
            std::string sprite = image.Sprite();
            float fill = image.FillAmount();
            r.Field("Sprite", sprite).Field("FillAmount", fill, FieldRule::AtLeast(0));
            image.SetSprite(sprite);
            image.SetFillAmount(fill);
        });
        AddWidget<Text>("Text", [](Text& text, FieldReader& r) {
            ReadGraphic(text, r);
            std::string value = text.GetText();
            float size = text.FontSize();
            TextAlignment alignment = text.Alignment();
            r.Field("Text", value).Field("FontSize", size, FieldRule::Above(0)).Field("Alignment", alignment);
            text.SetText(value);
            text.SetFontSize(size);
            text.SetAlignment(alignment);
        });
        AddWidget<Button>("Button", [](Button& button, FieldReader& r) {
            bool interactable = button.Interactable();
            r.Field("Interactable", interactable);
            button.SetInteractable(interactable);
        });
        AddWidget<CanvasGroup>("CanvasGroup", [](CanvasGroup& group, FieldReader& r) {
            float alpha = group.Alpha();
            bool blocks = group.BlocksRaycasts();
            bool interactable = group.Interactable();
            r.Field("Alpha", alpha, FieldRule::AtLeast(0)).Field("BlocksRaycasts", blocks).Field("Interactable", interactable);
            group.SetAlpha(alpha);
            group.SetBlocksRaycasts(blocks);
            group.SetInteractable(interactable);
        });
        AddWidget<Canvas>("Canvas", [](Canvas& canvas, FieldReader& r) {
            CanvasRenderMode mode = canvas.RenderMode();
            int order = canvas.SortOrder();
            r.Field("RenderMode", mode).Field("SortOrder", order);
            canvas.SetRenderMode(mode);
            canvas.SetSortOrder(order);
        });
        AddWidget<EventSystem>("EventSystem", [](EventSystem&, FieldReader&) {});
    }
};

const UiContentRegistration registration;

} // namespace

} // namespace Brackwell::Platform
