/*
 * Assembles popups from shared pieces and gives them their motions. Begin lays down the canvas,
 * the dimming overlay and the panel; the screen adds its content to the panel; Finish puts the
 * ribbon and close button on top and creates the panel's animation; MakePopup then ties both
 * animations to a popup component. That order matters, since the pieces are passed along in Parts,
 * whose title, close and main stay null until Finish. The top bar, the light burst, the label and
 * the buttons can also be used on their own.
 */
#include "game/content/screens/PopupFrame.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/tween/Tweens.h"
#include "game/audio/ButtonSound.h"
#include "game/content/ScreenLook.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::SpriteSet;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;
using UI::UIButton;
using UI::UIButtonAnimType;
using UI::InOut::MoveType;
using UI::InOut::UIAnimationType;
using UI::InOut::UIBaseAnimationType;
using UI::InOut::UIInOutAnimation;

// Taps anywhere off the panel land here and close the popup.
UIInOutAnimation* BuildOverlay(Node* root) {
    UIImage* overlay = UIFactory::MakeImage(root, "Overlay", "", {}, PopupFrame::DIM);
    overlay->GetRectTransform()->Stretch();
    overlay->GetNode()->AddComponent<engine::Button>()->SetTransition(engine::Selectable::Transition::None);
    auto* fade = overlay->GetNode()->AddComponent<UIInOutAnimation>();
    PopupFrame::Motion(fade, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::OutQuad, 0.3f);
    // Ends at 0.05 + 0.25 = 0.3 seconds, just after the panel's own way out, which takes 0.25, so
    // the dimming is the last to go.
    PopupFrame::Motion(fade, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::InQuad, 0.25f,
                       0.05f);
    return fade;
}

// The title on its ribbon swings in after the panel has started to rise.
engine::Text* BuildRibbon(Node* panel, Vector2 size, const std::string& title, Color tint, Color outline) {
    // Leaves 30 free on either side until the cap: a panel 500 wide gets a ribbon of 440, one of
    // 700 gets 540. The title's box is 80 narrower still, so the panel must be wider than 140.
    float width = std::min(size.x - 60, 540.0f);
    UIImage* ribbon =
        ScreenLook::Picture(panel, "Ribbon", SpriteSet::RIBBON, {width, 120}, tint, {0, size.y / 2 - 10});
    engine::Text* text =
        PopupFrame::Label(ribbon->GetNode(), "Title", title, 46, {width - 80, 80}, {0, 12}, Color::White());
    text->SetOutline(outline, 3.5f);
    text->SetShadow(Color(0.4f, 0.1f, 0, 0.6f), {0, -4});
    auto* swing = ribbon->GetNode()->AddComponent<UIInOutAnimation>();
    // Both motions in wait 0.15 seconds. The growth ends at 0.5, together with the panel's rise,
    // while the swing goes on to 0.85.
    PopupFrame::Motion(swing, UIAnimationType::In, UIBaseAnimationType::Scale, {0.3f, 0.3f, 1}, Ease::OutBack,
                       0.35f, 0.15f);
    PopupFrame::Motion(swing, UIAnimationType::In, UIBaseAnimationType::Rotate, {0, 0, -14}, Ease::OutElastic,
                       0.7f, 0.15f);
    PopupFrame::Motion(swing, UIAnimationType::Out, UIBaseAnimationType::Scale, {0.6f, 0.6f, 1}, Ease::InQuad,
                       0.15f);
    return text;
}

// A button's click sound and its feel; `closes`: the press closes the popup once the punch has played.
UIButton* Feel(Node* button, bool closes) {
    button->AddComponent<Audio::ButtonSound>();
    auto* feel = button->AddComponent<UIButton>();
    feel->m_waitClickAnimFinsh = closes;
    feel->m_hideUIPopup = closes;
    return feel;
}

}  // namespace

// For a way in, `target` is the state the element starts from; for a way out, the state it ends
// in. So a scale of 0.3 going in grows to full size. The entry is returned by reference for
// settings that have no parameter here, such as the move type.
UI::InOut::InOutAnimationInfo& PopupFrame::Motion(UIInOutAnimation* animation, UIAnimationType type,
                                                  UIBaseAnimationType kind, engine::Vector3 target, Ease ease,
                                                  float time, float delay) {
    auto& entry = animation->Entry(type, kind);
    entry.enabled = true;
    entry.targetValue = target;
    entry.easeType = ease;
    entry.time = time;
    entry.delay = delay;
    return entry;
}

engine::Text* PopupFrame::Label(Node* parent, const std::string& name, const std::string& text, float size,
                                Vector2 box, Vector2 at, Color color) {
    engine::Text* t = UIFactory::MakeLabel(parent, name, text, size, color, box, at);
    t->SetFontStyle(engine::Text::FontStyle::Bold);
    t->SetRaycastTarget(false);
    return t;
}

// Parts keeps the address of `root`, so the node must outlive it. The overlay is made before the
// panel because later siblings are drawn, and catch taps, above earlier ones.
PopupFrame::Parts PopupFrame::Begin(Node& root, int sortOrder, Vector2 size, Vector2 at) {
    Parts parts;
    parts.root = &root;
    parts.size = size;
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
    parts.overlay = BuildOverlay(&root);
    parts.panel = UIFactory::MakeRect(&root, "Panel", size, at)->GetNode();
    ScreenLook::Picture(parts.panel, "Shadow", SpriteSet::SHADOW, size + Vector2{48, 44}, Color::White(),
                        {0, -16});
    // The body catches the taps on the panel, so that only taps beside it reach the overlay.
    UIFactory::MakeImage(parts.panel, "Body", SpriteSet::PANEL, size, CREAM);
    return parts;
}

// Call it once, after the content is in place: each call adds another ribbon, close button and
// animation.
void PopupFrame::Finish(Parts& parts, const std::string& title, bool closeHides, Color ribbon,
                        Color titleOutline) {
    Node* panel = parts.panel;
    parts.title = BuildRibbon(panel, parts.size, title, ribbon, titleOutline);
    parts.close = CloseButton(panel, {parts.size.x / 2 - 22, parts.size.y / 2 - 14}, closeHides);
    // The panel rises from below the screen, growing and fading in; it shrinks and fades away.
    auto* rise = panel->AddComponent<UIInOutAnimation>();
    auto& move = Motion(rise, UIAnimationType::In, UIBaseAnimationType::Move, {}, Ease::OutBack, 0.5f);
    move.moveType = MoveType::BottomScreenEdge;
    Motion(rise, UIAnimationType::In, UIBaseAnimationType::Scale, {0.7f, 0.7f, 1}, Ease::OutBack, 0.45f);
    Motion(rise, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::OutQuad, 0.25f);
    Motion(rise, UIAnimationType::Out, UIBaseAnimationType::Scale, {0.6f, 0.6f, 1}, Ease::InBack, 0.25f);
    Motion(rise, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::InQuad, 0.2f, 0.05f);
    parts.main = rise;
}

// Needs Finish to have run, as `main` is null before it. The component sits on the root, next to
// the canvas, above both the overlay and the panel.
UI::UIPopup* PopupFrame::MakePopup(const Parts& parts, UI::UIPopupNameType kind) {
    auto* popup = parts.root->AddComponent<UI::UIPopup>();
    popup->m_popupName = kind;
    popup->m_overlayAnimation = parts.overlay;
    popup->m_mainAnimation = parts.main;
    return popup;
}

engine::Button* PopupFrame::PunchButton(Node* parent, const std::string& name, const std::string& label,
                                        Vector2 size, Color tint, Vector2 at, const char* icon, bool closes) {
    engine::Button* button = UIFactory::MakeButton(parent, name, label, size, tint, at);
    if (icon) {
        float iconSize = size.y * 0.62f;
        ScreenLook::Picture(button->GetNode(), "Icon", icon, {iconSize, iconSize}, Color::White(),
                            {-size.x / 2 + iconSize / 2 + 22, 4});
        // The label takes the room right of the icon, and shrinks when its word does not fit there.
        Node* labelNode = button->GetNode()->Find("Label");
        engine::Text* text = labelNode ? labelNode->GetComponent<engine::Text>() : nullptr;
        if (text) {
            // For a button of 300 by 100 the icon is 62 and its centre is at -97, so the label
            // runs from -60 to 134, which is 194 wide. The button must be wider than the icon by
            // more than 44, or no room is left.
            float left = -size.x / 2 + 22 + iconSize + 6, right = size.x / 2 - 16;
            engine::RectTransform* rt = text->GetRectTransform();
            rt->SetSizeDelta({right - left - size.x, -8});
            rt->SetAnchoredPosition({(left + right) / 2, 3});
            float wide = text->GetPreferredWidth();
            // Text width grows in step with the font size, so one scaling is enough: a word 250
            // wide in a room of 194 gets 0.776 of its size. Shorter words keep theirs.
            if (wide > right - left) text->SetFontSize(text->GetFontSize() * (right - left) / wide);
        }
    }
    UIButton* feel = Feel(button->GetNode(), closes);
    auto& punch = feel->Entry(UIButtonAnimType::Click, UIBaseAnimationType::Scale);
    punch.enabled = true;
    punch.targetValue = {0.18f, 0.18f, 0};
    punch.time = 0.3f;
    punch.punchVibrato = 5;
    return button;
}

Node* PopupFrame::LightBurst(Node* parent, Vector2 size, Color color, Vector2 at) {
    Node* burst = UIFactory::MakeRect(parent, "Burst", size, at)->GetNode();
    for (int i = 0; i < 4; ++i) {
        UIImage* ray = ScreenLook::Picture(burst, "Ray" + std::to_string(i), SpriteSet::GRADIENT,
                                           {size.x * 0.2f, size.y * 0.95f}, color.WithAlpha(0.55f), {});
        // The bars cross at the centre, so four of them, 45 degrees apart, make eight arms; a
        // fifth, at 180, would lie along the first.
        ray->GetNode()->SetLocalEulerAngles({0, 0, 45.0f * i});
    }
    // One turn in 9 seconds, 40 degrees a second. A turn of 360 ends where it began, so the rotate
    // mode has to count full turns, and linear easing keeps the speed even where the loops join.
    engine::Tweens::RotateLocal(burst, {0, 0, 360}, 9, engine::RotateMode::FullBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
    return burst;
}

PopupFrame::TopBar PopupFrame::PanelTopBar(Node* panel, float height, const std::string& title,
                                           float ribbonWidth, const std::string& pillName,
                                           const char* pillIcon) {
    // Width 0 is added to anchors that span the panel's top edge, so the bar is as wide as the
    // panel at any size.
    engine::RectTransform* bar = UIFactory::MakeRect(panel, "TopBar", {0, height});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, 0});
    Node* n = bar->GetNode();
    TopBar parts;
    parts.back = UIFactory::MakeButton(n, "Back", "", {104, 104}, BLUE, {0, -4});
    engine::RectTransform* backRt = engine::RectTransform::Of(parts.back->GetNode());
    backRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    backRt->SetAnchoredPosition({78, -6});
    UIImage* arrow = ScreenLook::Picture(parts.back->GetNode(), "Arrow", SpriteSet::ARROW, {64, 64},
                                         Color::White(), {0, 4});
    arrow->GetNode()->SetLocalEulerAngles({0, 0, 180});
    // Sound alone, without the UIButton of the popup buttons: no hiding is set up here, and the
    // caller has to act on the returned button's click.
    parts.back->GetNode()->AddComponent<Audio::ButtonSound>();

    UIImage* ribbon =
        ScreenLook::Picture(n, "Ribbon", SpriteSet::RIBBON, {ribbonWidth, 110}, ORANGE, {-14, -2});
    engine::Text* text =
        Label(ribbon->GetNode(), "Title", title, 40, {ribbonWidth - 60, 70}, {0, 10}, Color::White());
    text->SetOutline(ORANGE_INK, 3.5f);
    text->SetShadow(Color(0.4f, 0.1f, 0, 0.6f), {0, -4});

    UIImage* pill = ScreenLook::Picture(n, pillName, SpriteSet::PILL, {150, 56}, ScreenLook::INK, {0, -6});
    engine::RectTransform* pillRt = pill->GetRectTransform();
    pillRt->SetAnchors({1, 0.5f}, {1, 0.5f});
    pillRt->SetAnchoredPosition({-92, -6});
    pill->SetPixelsPerUnitMultiplier(31.0f / 28);
    ScreenLook::Picture(pill->GetNode(), "Icon", pillIcon, {66, 66}, Color::White(), {-62, 2});
    parts.amount = Label(pill->GetNode(), "Amount", "0", 30, {100, 52}, {18, 0}, Color::White());
    parts.amount->SetShadow(Color(0, 0, 0, 0.45f), {0, -2});
    return parts;
}

engine::Button* PopupFrame::CloseButton(Node* parent, Vector2 at, bool closes) {
    engine::Button* close = UIFactory::MakeButton(parent, "Close", "", {84, 84}, Color::White(), at);
    auto* image = close->GetNode()->GetComponent<UIImage>();
    // MakeButton's own image is reused, with the cross as its sprite; the simple type draws it
    // whole instead of in stretched slices.
    image->SetSprite(SpriteSet::Default().Get(SpriteSet::CLOSE));
    image->SetType(UIImage::Type::Simple);
    UIButton* feel = Feel(close->GetNode(), closes);
    auto& turn = feel->Entry(UIButtonAnimType::Click, UIBaseAnimationType::Rotate);
    turn.enabled = true;
    turn.targetValue = {0, 0, 30};
    turn.time = 0.25f;
    auto& squash = feel->Entry(UIButtonAnimType::Click, UIBaseAnimationType::Scale);
    squash.enabled = true;
    // Negative, so the button shrinks where PunchButton's swells. Both motions last 0.25 seconds
    // and end together, before the popup hides when `closes` is set.
    squash.targetValue = {-0.2f, -0.2f, 0};
    squash.time = 0.25f;
    return close;
}

}  // namespace TavrelGame::GameShuvel
