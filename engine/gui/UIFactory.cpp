/*
 * Builds widgets as small node trees. MakeRect makes each node, MakeImage and MakeLabel add
 * something to draw, and the larger makers combine these and then hand the parts to the widget
 * component. Button, toggle and scroll list share a node with their background image, while the
 * slider has a bare root with its parts below. Sizes inside a widget derive from the size asked
 * for, so it scales as a whole.
 */
#include "engine/gui/UIFactory.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Slider.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/VerticalLayoutGroup.h"

namespace engine {

namespace {
// Scales the colour and keeps alpha: (1, 0.5, 0) at 0.45 becomes (0.45, 0.225, 0).
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
}  // namespace

// The size delta is the real size only while the anchors meet in one point. Callers that spread
// the anchors afterwards must set it again, as it then adds to the parent's size.
RectTransform* UIFactory::MakeRect(Node* parent, const std::string& name, Vector2 size, Vector2 position) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

UIImage* UIFactory::MakeImage(Node* parent, const std::string& name, const std::string& sprite, Vector2 size,
                              Color tint, Vector2 position) {
    UIImage* image = MakeRect(parent, name, size, position)->GetNode()->AddComponent<UIImage>();
    image->SetColor(tint);
    if (!sprite.empty()) {
        // The lookup may come back empty, hence the checks below. Sprites with borders are sliced
        // to fill any size; others keep their proportions instead of being stretched.
        SpriteRef s = SpriteSet::Default().Get(sprite);
        image->SetSprite(s);
        if (s && s->HasBorder()) image->SetType(UIImage::Type::Sliced);
        if (s && !s->HasBorder()) image->SetPreserveAspect(true);
    }
    return image;
}

Text* UIFactory::MakeLabel(Node* parent, const std::string& name, const std::string& text, float fontSize,
                           Color color, Vector2 size, Vector2 position, TextAnchor alignment) {
    Text* label = MakeRect(parent, name, size, position)->GetNode()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Lines beyond the given height still show, so a label too low for its text is not cut.
    label->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    return label;
}

Button* UIFactory::MakeButton(Node* parent, const std::string& name, const std::string& label, Vector2 size,
                              Color tint, Vector2 position) {
    UIImage* image = MakeImage(parent, name, SpriteSet::BUTTON, size, tint, position);
    auto* button = image->GetNode()->AddComponent<Button>();
    if (!label.empty()) {
        // The label sits on the button's face, above the lip.
        Text* text = MakeLabel(image->GetNode(), "Label", label, size.y * 0.42f, Color::White(), {}, {0, 3});
        text->GetRectTransform()->Stretch();
        // On the stretched rectangle this is an inset: a 200 by 80 button leaves the label 184 by
        // 72.
        text->GetRectTransform()->SetSizeDelta({-16, -8});
        text->GetRectTransform()->SetAnchoredPosition({0, 3});
        text->SetFontStyle(Text::FontStyle::Bold);
        // A long label stays on one line and runs past the face instead of wrapping.
        text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
        text->SetOutline(Darker(tint, 0.45f).WithAlpha(0.9f), 2.0f);
        text->SetShadow(Darker(tint, 0.3f).WithAlpha(0.6f), {0, -3});
    }
    return button;
}

Toggle* UIFactory::MakeToggle(Node* parent, const std::string& name, bool on, float size, Vector2 position) {
    UIImage* box = MakeImage(parent, name, SpriteSet::CHECKBOX, {size, size}, Color::White(), position);
    auto* toggle = box->GetNode()->AddComponent<Toggle>();
    // The tick reaches out of its box a little, as a hand-drawn one would.
    UIImage* check = MakeImage(box->GetNode(), "Checkmark", SpriteSet::CHECK, {size, size}, Color::White(),
                               {size * 0.08f, size * 0.1f});
    // Taps on the mark must land on the box, whose node carries the toggle.
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    // Turning on starts a fade, so the graphic is set once more below to show the mark at once.
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGraphic(check);  // shows the state just set
    return toggle;
}

Slider* UIFactory::MakeSlider(Node* parent, const std::string& name, Vector2 size, Color fill,
                              Vector2 position) {
    RectTransform* root = MakeRect(parent, name, size, position);
    auto* slider = root->GetNode()->AddComponent<Slider>();
    const float trackHeight = size.y * 0.42f;
    UIImage* track =
        MakeImage(root->GetNode(), "Background", SpriteSet::PILL, {0, trackHeight}, Color::FromHex(0x3a3f55));
    // Anchored across the full width at mid height, the track follows the slider's width but keeps
    // its own height.
    track->GetRectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->GetRectTransform()->SetSizeDelta({0, trackHeight});
    track->SetPixelsPerUnitMultiplier(31.0f / trackHeight);
    // The fill's rounded end reaches the knob's centre: its area is inset by half a track height.
    RectTransform* fillArea = MakeRect(root->GetNode(), "Fill Area", {});
    fillArea->SetAnchors({0, 0.5f}, {1, 0.5f});
    // For a 300 by 50 slider the track is 21 high and this area 279 wide, 10.5 in from each end.
    fillArea->SetSizeDelta({-trackHeight, trackHeight});
    UIImage* fillImage = MakeImage(fillArea->GetNode(), "Fill", SpriteSet::PILL_FILL, {}, fill);
    // Adds one track height to the width its anchors span: across the whole 279 area that makes
    // 300, the full track.
    fillImage->GetRectTransform()->SetSizeDelta({trackHeight, 0});
    fillImage->SetRaycastTarget(false);
    fillImage->SetPixelsPerUnitMultiplier(31.0f / trackHeight);
    RectTransform* handleArea = MakeRect(root->GetNode(), "Handle Slide Area", {});
    handleArea->SetAnchors({0, 0}, {1, 1});
    // Keeps the knob's centre half the slider's height from each end. At 300 by 50 the area is 250
    // wide, and a 55 wide knob at its end passes the slider's edge by 2.5.
    handleArea->SetSizeDelta({-size.y, 0});
    UIImage* knob = MakeImage(handleArea->GetNode(), "Handle", SpriteSet::KNOB, {size.y * 1.1f, 0});
    knob->SetPreserveAspect(true);
    slider->SetFillRect(fillImage->GetRectTransform());
    slider->SetHandleRect(knob->GetRectTransform());
    slider->SetTargetGraphic(knob);
    // Set after the slider has taken the handle. The height adds to what the anchors span: over 50
    // units, 5 more make the knob 55 by 55.
    knob->GetRectTransform()->SetSizeDelta({size.y * 1.1f, size.y * 0.1f});
    return slider;
}

UIFactory::ScrollList UIFactory::MakeScrollList(Node* parent, const std::string& name, Vector2 size,
                                                float spacing, float padding, Vector2 position) {
    ScrollList list;
    UIImage* view = MakeImage(parent, name, SpriteSet::PANEL_INSET, size, Color::White(), position);
    list.scroll = view->GetNode()->AddComponent<ScrollRect>();
    RectTransform* viewport = MakeRect(view->GetNode(), "Viewport", {});
    viewport->Stretch();
    // Leaves a 4 unit rim of the panel visible around the clipped rows.
    viewport->SetSizeDelta({-8, -8});
    viewport->GetNode()->AddComponent<RectMask>();
    RectTransform* content = MakeRect(viewport->GetNode(), "Content", {});
    // Anchors and pivot at the top edge make the content grow downwards, so the first row stays in
    // place as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* layout = content->GetNode()->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({padding, padding, padding, padding});
    layout->SetSpacing(spacing);
    layout->SetControlChildWidth(true);
    layout->SetChildForceExpandWidth(true);
    // The height follows the rows: three of 40 with spacing 8 and padding 8 come to 120 + 16 + 16
    // = 152. Without it the content would stay at the zero height set above.
    content->GetNode()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    list.scroll->SetViewport(viewport);
    list.scroll->SetContent(content);
    list.viewport = viewport;
    list.content = content;
    return list;
}

}  // namespace engine
