/*
 * Describes the how-to-play popup as a template that is built in code. Register stores Build under
 * TEMPLATE_PATH, and instantiating the template runs it: canvas first, then the dimming overlay,
 * then the panel with its contents. The moving pieces carry their own animations with their own
 * delays, while the UIPopup is given only those of the overlay and the panel. Children are drawn
 * in the order they are made, so the order of the build calls matters.
 */
#include "game/content/SamplePopup.h"
#include "game/content/ScreenLook.h"

#include <array>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/io/Templates.h"
#include "game/hud/MainHud.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::SpriteSet;
using engine::Text;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;
using engine::Vector3;
using UI::UIButton;
using UI::UIButtonAnimType;
using UI::InOut::MoveType;
using UI::InOut::UIAnimationType;
using UI::InOut::UIBaseAnimationType;
using UI::InOut::UIInOutAnimation;

constexpr Color INK = ScreenLook::INK;
constexpr Color GOLD = ScreenLook::GOLD;
// The panel's colours, as the engine's sample panel has them.
const Color TEXT_INK = Color::FromHex(0x4a3a6b);
const Color CREAM = Color::FromHex(0xfff4e0);
const Color ORANGE = Color::FromHex(0xff8a2a);
const Color GREEN = Color::FromHex(0x4cd26b);
const Color DIM = Color::FromHex(0x140a2e, 0.62f);

// The ribbon and the close button are placed from this size, and the shadow and body take it over;
// the other pieces have fixed offsets and must be moved by hand if it changes.
constexpr Vector2 PANEL_SIZE{600, 680};

// Turns on one kind of motion for one direction and returns its entry, so that a caller can set
// what the parameters leave out, such as the move type. The target is the far end of the motion:
// an In entry starts from it and an Out entry ends at it. Times are in seconds.
UI::InOut::InOutAnimationInfo& Motion(UIInOutAnimation* animation, UIAnimationType type,
                                      UIBaseAnimationType kind, Vector3 target, Ease ease, float time,
                                      float delay = 0) {
    auto& entry = animation->Entry(type, kind);
    entry.enabled = true;
    entry.targetValue = target;
    entry.easeType = ease;
    entry.time = time;
    entry.delay = delay;
    return entry;
}

Text* Label(Node* parent, const std::string& name, const std::string& text, float size, Vector2 box,
            Vector2 at, Color color) {
    Text* t = UIFactory::MakeLabel(parent, name, text, size, color, box, at);
    t->SetFontStyle(Text::FontStyle::Bold);
    // The text lets taps through to whatever lies under it, so a caption never blocks its button.
    t->SetRaycastTarget(false);
    return t;
}

// Taps anywhere off the panel land here and close the popup.
UIInOutAnimation* BuildOverlay(Node* root) {
    UIImage* overlay = UIFactory::MakeImage(root, "Overlay", "", {}, DIM);
    overlay->GetRectTransform()->Stretch();
    // The button is there to receive taps; without a transition the dimmed screen doesn't change
    // when pressed.
    overlay->GetNode()->AddComponent<engine::Button>()->SetTransition(engine::Selectable::Transition::None);
    auto* fade = overlay->GetNode()->AddComponent<UIInOutAnimation>();
    Motion(fade, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::OutQuad, 0.3f);
    // Ends at 0.05 + 0.25 = 0.3 s, just after the panel is gone at 0.25 s, so the dimming is the
    // last to leave.
    Motion(fade, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::InQuad, 0.25f, 0.05f);
    return fade;
}

// The title on its ribbon swings in after the panel has started to rise.
void BuildRibbon(Node* panel) {
    // The centre is at 330 and the ribbon is 120 high, so it reaches 390, which is 50 above the
    // panel's top edge at 340.
    UIImage* ribbon = ScreenLook::Picture(panel, "Ribbon", SpriteSet::RIBBON, {540, 120}, ORANGE,
                                          {0, PANEL_SIZE.y / 2 - 10});
    Text* title = Label(ribbon->GetNode(), "Title", "HOW TO PLAY", 46, {460, 80}, {0, 12}, Color::White());
    title->SetOutline(Color::FromHex(0x9a3b00), 3.5f);
    title->SetShadow(Color(0.4f, 0.1f, 0, 0.6f), {0, -4});
    auto* swing = ribbon->GetNode()->AddComponent<UIInOutAnimation>();
    // Scale and swing start together at 0.15 s, but the scale is done at 0.5 s and the elastic
    // swing rings on until 0.85 s.
    Motion(swing, UIAnimationType::In, UIBaseAnimationType::Scale, {0.3f, 0.3f, 1}, Ease::OutBack, 0.35f,
           0.15f);
    Motion(swing, UIAnimationType::In, UIBaseAnimationType::Rotate, {0, 0, -14}, Ease::OutElastic, 0.7f,
           0.15f);
    Motion(swing, UIAnimationType::Out, UIBaseAnimationType::Scale, {0.6f, 0.6f, 1}, Ease::InQuad, 0.15f);
}

// The coin spins in from nothing in its glow.
void BuildCoin(Node* panel) {
    // The glow shares the coin's centre and is made first, so it stays behind it.
    ScreenLook::Picture(panel, "Glow", SpriteSet::GLOW, {340, 340}, GOLD.WithAlpha(0.6f), {0, 165});
    UIImage* coin = ScreenLook::Picture(panel, "Coin", SpriteSet::COIN, {170, 170}, Color::White(), {0, 165});
    // There are no Out entries: on closing, the coin simply shrinks and fades with the panel it
    // belongs to.
    auto* spin = coin->GetNode()->AddComponent<UIInOutAnimation>();
    Motion(spin, UIAnimationType::In, UIBaseAnimationType::Scale, {0, 0, 1}, Ease::OutBack, 0.4f, 0.2f);
    Motion(spin, UIAnimationType::In, UIBaseAnimationType::Rotate, {0, 0, 180}, Ease::OutCubic, 0.6f, 0.2f);
}

// Drop, push, win: three badges that slide in from the left one after another.
void BuildSteps(Node* panel) {
    struct Step {
        const char* name;
        const char* icon;
        Color tint;  // the arrow is drawn in grey, to be tinted
        const char* word;
    };
    const std::array<Step, 3> steps = {Step{"Drop", SpriteSet::COIN, Color::White(), "DROP"},
                                       Step{"Push", SpriteSet::ARROW, GOLD, "PUSH"},
                                       Step{"Win", SpriteSet::STAR_ON, Color::White(), "WIN"}};
    for (size_t i = 0; i < steps.size(); ++i) {
        // Puts the steps at -170, 0 and 170; each is 150 wide, which leaves 20 between them.
        float x = (static_cast<float>(i) - 1) * 170;
        engine::RectTransform* step = UIFactory::MakeRect(panel, steps[i].name, {150, 150}, {x, -118});
        ScreenLook::Picture(step->GetNode(), "Badge", SpriteSet::CIRCLE, {112, 112}, INK, {0, 18});
        ScreenLook::Picture(step->GetNode(), "Icon", steps[i].icon, {72, 72}, steps[i].tint, {0, 18});
        Label(step->GetNode(), "Word", steps[i].word, 26, {150, 36}, {0, -58}, TEXT_INK);
        // The delays are 0.41, 0.33 and 0.25 s from left to right, so "Win" starts first and
        // "Drop" arrives last, at 0.81 s.
        auto* slide = step->GetNode()->AddComponent<UIInOutAnimation>();
        // The one that goes furthest leads, so that they never overlap on the way.
        auto& move = Motion(slide, UIAnimationType::In, UIBaseAnimationType::Move, {}, Ease::OutCubic, 0.4f,
                            0.25f + 0.08f * static_cast<float>(steps.size() - 1 - i));
        // The start comes from the screen edge, which is why the target above is left at zero.
        move.moveType = MoveType::LeftScreenEdge;
    }
}

// The pulsing button that closes the popup once its press punch has played.
void BuildOkButton(Node* panel) {
    engine::Button* ok = UIFactory::MakeButton(panel, "Ok", "GOT IT!", {300, 100}, GREEN, {0, -262});
    auto* feel = ok->GetNode()->AddComponent<UIButton>();
    feel->m_animOnStart = true;
    feel->m_waitClickAnimFinsh = true;
    feel->m_hideUIPopup = true;
    // A punch target is an offset from the resting scale, so 0.18 swells the button towards 1.18.
    // The pulse below takes absolute scales instead and swings between 1 and 1.06.
    auto& punch = feel->Entry(UIButtonAnimType::Click, UIBaseAnimationType::Scale);
    punch.enabled = true;
    punch.targetValue = {0.18f, 0.18f, 0};
    punch.time = 0.3f;
    punch.punchVibrato = 5;
    auto& pulse = feel->Entry(UIButtonAnimType::Normal, UIBaseAnimationType::Scale);
    pulse.enabled = true;
    pulse.targetValue = {1, 1, 1};
    pulse.targetValueAdjust = {1.06f, 1.06f, 1};
    pulse.easeType = Ease::InOutSine;
    pulse.time = 0.6f;
    pulse.delay = 0.6f;
}

// The round red cross on the panel's corner.
void BuildCloseButton(Node* panel) {
    // The centre lies at 278, 326, so the 84-wide button sticks out 20 past the panel's right edge
    // and 28 past its top.
    engine::Button* close = UIFactory::MakeButton(panel, "Close", "", {84, 84}, Color::White(),
                                                  {PANEL_SIZE.x / 2 - 22, PANEL_SIZE.y / 2 - 14});
    // The button comes with a standard image; this swaps in the cross and draws it whole, as a
    // picture and not as a stretchable frame.
    auto* image = close->GetNode()->GetComponent<UIImage>();
    image->SetSprite(SpriteSet::Default().Get(SpriteSet::CLOSE));
    image->SetType(UIImage::Type::Simple);
    auto* feel = close->GetNode()->AddComponent<UIButton>();
    feel->m_waitClickAnimFinsh = true;
    feel->m_hideUIPopup = true;
    // Turn and squash run together for 0.25 s. The negative squash is again an offset, taking the
    // scale down towards 0.8.
    auto& turn = feel->Entry(UIButtonAnimType::Click, UIBaseAnimationType::Rotate);
    turn.enabled = true;
    turn.targetValue = {0, 0, 30};
    turn.time = 0.25f;
    auto& squash = feel->Entry(UIButtonAnimType::Click, UIBaseAnimationType::Scale);
    squash.enabled = true;
    squash.targetValue = {-0.2f, -0.2f, 0};
    squash.time = 0.25f;
}

// The panel rises from below the screen, growing and fading in; it shrinks and fades away.
UIInOutAnimation* BuildPanel(Node* root) {
    engine::RectTransform* frame = UIFactory::MakeRect(root, "Panel", PANEL_SIZE, {0, 30});
    Node* panel = frame->GetNode();
    // Made before the body so that it lies under it. It is 48 wider and 44 higher and sits 16
    // lower, so it shows 24 at each side, 6 above and 38 below.
    ScreenLook::Picture(panel, "Shadow", SpriteSet::SHADOW, PANEL_SIZE + Vector2{48, 44}, Color::White(),
                        {0, -16});
    UIImage* body = UIFactory::MakeImage(panel, "Body", SpriteSet::PANEL, PANEL_SIZE, CREAM);
    (void)body;  // catches the taps on the panel, so that only taps beside it reach the overlay
    // The close button comes last because it overlaps the ribbon's right end: the ribbon reaches
    // 270 and the button begins at 236.
    BuildCoin(panel);
    Label(panel, "Hint", "Tap the table to drop a coin.\nPush them over the edge to win!", 28, {540, 84},
          {0, 12}, TEXT_INK);
    BuildSteps(panel);
    BuildOkButton(panel);
    BuildRibbon(panel);
    BuildCloseButton(panel);

    auto* rise = panel->AddComponent<UIInOutAnimation>();
    auto& move = Motion(rise, UIAnimationType::In, UIBaseAnimationType::Move, {}, Ease::OutBack, 0.5f);
    move.moveType = MoveType::BottomScreenEdge;
    Motion(rise, UIAnimationType::In, UIBaseAnimationType::Scale, {0.7f, 0.7f, 1}, Ease::OutBack, 0.45f);
    Motion(rise, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::OutQuad, 0.25f);
    // There is no Out entry for the move, so the panel closes where it stands. The scale and the
    // delayed fade both end at 0.25 s.
    Motion(rise, UIAnimationType::Out, UIBaseAnimationType::Scale, {0.6f, 0.6f, 1}, Ease::InBack, 0.25f);
    Motion(rise, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::InQuad, 0.2f, 0.05f);
    return rise;
}

// The overlay is built before the panel, so the panel lies over it and gets the taps first. The
// popup component comes after both because it needs their animations. Its kind is Other, so it is
// reached by its template name and not by kind.
void Build(Node& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortOrder(SamplePopup::SORT_ORDER);
    UIInOutAnimation* overlay = BuildOverlay(&root);
    UIInOutAnimation* panel = BuildPanel(&root);
    auto* popup = root.AddComponent<UI::UIPopup>();
    popup->m_popupName = UI::UIPopupNameType::Other;
    popup->m_overlayAnimation = overlay;
    popup->m_mainAnimation = panel;
    // The table holds back (the pusher, the drop queue) while the popup is open.
    MainHud::RegisterUIInFront(&root);
}

}  // namespace

// Calling this again does nothing once the path is taken. Only the recipe is stored; no node
// exists until the template is instantiated.
void SamplePopup::Register() {
    if (!engine::Templates::Find(TEMPLATE_PATH)) engine::Templates::Register(TEMPLATE_PATH, &Build);
}

}  // namespace TavrelGame::GameShuvel
