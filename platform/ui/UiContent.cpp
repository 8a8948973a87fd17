// The content-file forms of the UI widgets, so scenes and templates can lay
// out canvases, images, texts, buttons and groups by hand:
//     { "type": "RectTransform", "fields": { "Size": [300, 80], "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1],
//                                            "Pivot": [0.5, 1], "AnchoredPosition": [0, -40] } }
//     { "type": "Image", "fields": { "Color": "#ffffffcc", "Sprite": "Panel", "FillAmount": 1, "RaycastTarget": true } }
//     { "type": "Text", "fields": { "Text": "0", "FontSize": 48, "Alignment": "Center", "Color": [1, 1, 1, 1] } }
//     { "type": "Canvas", "fields": { "RenderMode": "Overlay", "SortOrder": 0,
//                                     "ReferenceResolution": [1280, 720], "ScaleMatch": "Expand" } }
// The widgets keep their types free of the file format; their readers live here.
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiWidgetRegistrar.hpp"

namespace Brackwell::Platform {

// The EnumName overloads sit in the enums' own namespace, outside the unnamed one, so
// argument-dependent lookup can find them from a template. This one shares its names with
// ParseTextAlignment.
std::string_view EnumName(TextAlignment alignment) { return ToString(alignment); }

std::string_view EnumName(CanvasRenderMode mode) {
    switch (mode) {
    case CanvasRenderMode::Overlay: return "Overlay";
    case CanvasRenderMode::Camera: return "Camera";
    case CanvasRenderMode::WorldSpace: return "WorldSpace";
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new mode lacks a name.
    return {};
}

std::string_view EnumName(CanvasScaleMatch match) {
    switch (match) {
    case CanvasScaleMatch::Width: return "Width";
    case CanvasScaleMatch::Height: return "Height";
    case CanvasScaleMatch::Expand: return "Expand";
    }
    return {};
}

namespace {

// Shared by images and texts. As in the other readers, the locals start from the widget's current
// values, so a field the reader leaves alone is written back unchanged; an image then goes on
// taking pointers and a text goes on letting them through.
void ReadGraphic(Graphic& graphic, FieldReader& r) {
    Color color = graphic.GetColor();
    bool raycast = graphic.RaycastTarget();
    r.Field("Color", color).Field("RaycastTarget", raycast);
    graphic.SetColor(color);
    graphic.SetRaycastTarget(raycast);
}

void ReadRectTransform(RectTransform& rect, FieldReader& r) {
    Vector2 size = rect.Size(), min = rect.AnchorMin(), max = rect.AnchorMax(), pivot = rect.Pivot(),
            position = rect.AnchoredPosition();
    // Size has no lower bound here, since a negative one is meaningful: with spread anchors, -20
    // makes the rect 20 units smaller than its span.
    r.Field("Size", size).Field("AnchorMin", min).Field("AnchorMax", max).Field("Pivot", pivot)
        .Field("AnchoredPosition", position);
    rect.SetSize(size);
    rect.SetAnchors(min, max);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
}

void ReadImage(Image& image, FieldReader& r) {
    ReadGraphic(image, r);
    std::string sprite = image.Sprite();
    float fill = image.FillAmount();
    // Only the lower bound is given to the reader; SetFillAmount caps the top, so 1.5 is stored as
    // 1.
    r.Field("Sprite", sprite).Field("FillAmount", fill, FieldRule::AtLeast(0));
    image.SetSprite(sprite);
    image.SetFillAmount(fill);
}

void ReadText(Text& text, FieldReader& r) {
    ReadGraphic(text, r);
    std::string value = text.GetText();
    float size = text.FontSize();
    TextAlignment alignment = text.Alignment();
    // A font size must be above zero, while a fill amount may be zero, which is an empty bar.
    r.Field("Text", value).Field("FontSize", size, FieldRule::Above(0)).Field("Alignment", alignment);
    text.SetText(value);
    text.SetFontSize(size);
    text.SetAlignment(alignment);
}

void ReadButton(Button& button, FieldReader& r) {
    bool interactable = button.Interactable();
    r.Field("Interactable", interactable);
    button.SetInteractable(interactable);
}

void ReadCanvasGroup(CanvasGroup& group, FieldReader& r) {
    float alpha = group.Alpha();
    bool blocks = group.BlocksRaycasts();
    bool interactable = group.Interactable();
    r.Field("Alpha", alpha, FieldRule::AtLeast(0)).Field("BlocksRaycasts", blocks).Field("Interactable", interactable);
    group.SetAlpha(alpha);
    group.SetBlocksRaycasts(blocks);
    group.SetInteractable(interactable);
}

void ReadCanvas(Canvas& canvas, FieldReader& r) {
    CanvasRenderMode mode = canvas.RenderMode();
    int order = canvas.SortOrder();
    Vector2 reference = canvas.ReferenceResolution();
    CanvasScaleMatch match = canvas.ScaleMatch();
    // RenderMode and ScaleMatch are enums, spelled as the EnumName overloads above give them.
    r.Field("RenderMode", mode).Field("SortOrder", order).Field("ReferenceResolution", reference, FieldRule::AtLeast(0))
        .Field("ScaleMatch", match);
    canvas.SetRenderMode(mode);
    canvas.SetSortOrder(order);
    canvas.SetReferenceResolution(reference);
    canvas.SetScaleMatch(match);
}

// Has no fields to read, but the registrar takes a reader for each widget type, so this empty one
// fills the place.
void ReadEventSystem(EventSystem&, FieldReader&) {}

} // namespace

// The quoted names are the type strings in content files, so changing one breaks files that use
// it. Adding goes through GetOrAddComponent, so a RectTransform entry after an Image fills in the
// one already on the object instead of adding a second.
DOCKMERE_REGISTER(UiWidget, RectTransform, "RectTransform", ReadRectTransform);
DOCKMERE_REGISTER(UiWidget, Image, "Image", ReadImage);
DOCKMERE_REGISTER(UiWidget, Text, "Text", ReadText);
DOCKMERE_REGISTER(UiWidget, Button, "Button", ReadButton);
DOCKMERE_REGISTER(UiWidget, CanvasGroup, "CanvasGroup", ReadCanvasGroup);
DOCKMERE_REGISTER(UiWidget, Canvas, "Canvas", ReadCanvas);
DOCKMERE_REGISTER(UiWidget, EventSystem, "EventSystem", ReadEventSystem);

} // namespace Brackwell::Platform
