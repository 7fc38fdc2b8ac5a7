/*
 * Builds the praise banners as a node tree and wires them to a PraisePopupManager. Build stretches
 * a root over the canvas, puts the manager on it, then lets Side and Middle make the banners. Each
 * of those makes a banner node, a plate on it and picture lines that start disabled, and adds a
 * popup component that is given the lines, the motions and the node to punch. Paint then fills the
 * manager's sprite fields with words from PraiseArt.
 */
#include "game/content/screens/PraiseScreen.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/content/screens/PraiseArt.h"
#include "game/hud/MiddlePraisePopup.h"
#include "game/hud/PraisePopupManager.h"
#include "game/hud/SidePraisePopup.h"
#include "game/ui/UIInOutAnimation.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::RectTransform;
using engine::SpriteSet;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;
using UI::InOut::MoveType;
using UI::InOut::UIAnimationType;
using UI::InOut::UIBaseAnimationType;
using UI::InOut::UIInOutAnimation;
using S = PraiseScreen;

constexpr Color BODY = Color::FromHex(0x3a1a78, 0.94f);
constexpr Color BODY_EDGE = Color::FromHex(0xffc93a);
constexpr Color MIDDLE_BODY = Color::FromHex(0xd81b7a, 0.96f);
constexpr float LINE_WIDTH = 280;
constexpr float LINE_HEIGHT = 66;
constexpr float SIDE_LINE_WIDTH = 196;
constexpr float SIDE_LINE_HEIGHT = 54;
// The combo banner stays up while the run lasts; the others leave after this long at rest.
constexpr float SHOW_SECONDS = 1.5f;

// A star that twinkles for as long as its banner shows.
void Sparkle(Node* parent, const std::string& name, Vector2 at, float size, float phase) {
    UIImage* star = ScreenLook::Picture(parent, name, SpriteSet::STAR_ON, {size, size}, Color::White(), at);
    star->GetNode()->SetLocalScale({0.75f, 0.75f, 1});
    // The phase lengthens the swing instead of delaying it: 0.1 gives 0.55 seconds and 0.25 gives
    // 0.7, so stars on one banner drift out of step.
    engine::Tweens::Scale(star->GetNode(), 1.15f, 0.45f + phase)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

// A banner's node: placed, see-through to taps, with its way in and out.
Node* BannerNode(Node* parent, const std::string& name, Vector2 size, Vector2 anchor, Vector2 at) {
    RectTransform* rect = UIFactory::MakeRect(parent, name, size);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(at);
    auto* group = rect->GetNode()->AddComponent<engine::CanvasGroup>();
    // Set on the group, this holds for the pictures added under the banner as well, so taps reach
    // what lies beneath.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    return rect->GetNode();
}

// The plate behind a banner's lines: a gold rim round a deep-coloured body with a sheen over its top.
Node* Plate(Node* banner, Vector2 size, Color body) {
    Node* content = UIFactory::MakeRect(banner, "Content", size)->GetNode();
    // Later siblings draw over earlier ones, so the order runs from the glow at the back to the
    // sheen. The rim is 12 units larger than the body and shows 6 on each side.
    ScreenLook::Picture(content, "Glow", SpriteSet::GLOW, size + Vector2{150, 130},
                        ScreenLook::GOLD.WithAlpha(0.55f), {});
    ScreenLook::Picture(content, "Shadow", SpriteSet::SHADOW, size + Vector2{40, 36}, Color::White(),
                        {0, -12});
    ScreenLook::Picture(content, "Rim", SpriteSet::PANEL, size + Vector2{12, 12}, BODY_EDGE, {});
    ScreenLook::Picture(content, "Body", SpriteSet::PANEL, size, body, {});
    // On a 224 by 150 plate the sheen is 188 by 54 and reaches from 10.5 to 64.5 above the middle,
    // inside the top edge at 75.
    UIImage* sheen = ScreenLook::Picture(content, "Sheen", SpriteSet::PILL, {size.x - 36, size.y * 0.36f},
                                         Color::White().WithAlpha(0.13f), {0, size.y * 0.25f});
    sheen->SetPixelsPerUnitMultiplier(1.2f);
    return content;
}

// Makes the place for one word. Word pictures have the same height but differ in width, so the
// aspect is kept and a long word shrinks to fit its box instead of being squeezed. The line starts
// disabled, so an unused one draws nothing.
UIImage* Line(Node* content, const std::string& name, Vector2 at, Vector2 size = {LINE_WIDTH, LINE_HEIGHT}) {
    UIImage* line = ScreenLook::Picture(content, name, "", size, Color::White(), at);
    line->SetPreserveAspect(true);
    line->SetEnabled(false);
    return line;
}

// A side banner: it flies in from its edge with a bounce and a little swell, and slips back out fading.
SidePraisePopup* Side(Node* root, const std::string& name, bool left, const char* badge) {
    // The sign mirrors the whole layout. The left banner's centre lies 130 + 112 = 242 units in
    // from the left edge, the right one's at -242 from the right edge, both 330 below the top.
    float sign = left ? 1.0f : -1.0f;
    Vector2 size{S::SIDE_WIDTH, S::SIDE_HEIGHT};
    Node* banner = BannerNode(root, name, size, {left ? 0.0f : 1.0f, 1},
                              {sign * (S::SIDE_INSET + S::SIDE_WIDTH / 2), -S::SIDE_DEPTH});
    Node* content = Plate(banner, size, BODY);
    // The tilt goes on the content, which leaves the banner's own rotation free and turns badge,
    // lines and stars with the plate.
    content->SetLocalEulerAngles({0, 0, sign * 3});
    // A round badge over the outer corner says what the banner is about.
    Node* badgeNode = ScreenLook::Picture(content, "Badge", SpriteSet::CIRCLE, {80, 80}, BODY_EDGE,
                                          {-sign * (S::SIDE_WIDTH / 2 - 40), S::SIDE_HEIGHT / 2 - 22})
                          ->GetNode();
    ScreenLook::Picture(badgeNode, "Face", SpriteSet::CIRCLE, {68, 68}, BODY, {});
    ScreenLook::Picture(badgeNode, "Icon", badge, {56, 56}, Color::White(), {0, 1});
    auto* popup = banner->AddComponent<SidePraisePopup>();
    popup->m_upSpriteRenderer = Line(content, "Up", {8 * sign, 30}, {SIDE_LINE_WIDTH, SIDE_LINE_HEIGHT});
    popup->m_downSpriteRenderer =
        Line(content, "Down", {8 * sign, -28}, {SIDE_LINE_WIDTH, SIDE_LINE_HEIGHT + 6});
    Sparkle(content, "Sparkle1", {-sign * (S::SIDE_WIDTH / 2 - 12), -S::SIDE_HEIGHT / 2 + 14}, 36, 0.1f);
    Sparkle(content, "Sparkle2", {sign * 30, S::SIDE_HEIGHT / 2 + 2}, 26, 0.25f);

    auto* way = banner->AddComponent<UIInOutAnimation>();
    auto& in =
        PopupFrame::Motion(way, UIAnimationType::In, UIBaseAnimationType::Move, {}, Ease::OutBack, 0.4f);
    in.moveType = left ? MoveType::LeftScreenEdge : MoveType::RightScreenEdge;
    PopupFrame::Motion(way, UIAnimationType::In, UIBaseAnimationType::Scale, {0.7f, 0.7f, 1}, Ease::OutBack,
                       0.45f);
    auto& out =
        PopupFrame::Motion(way, UIAnimationType::Out, UIBaseAnimationType::Move, {}, Ease::InBack, 0.3f);
    out.moveType = in.moveType;
    PopupFrame::Motion(way, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::InQuad, 0.3f);
    popup->_animation = way;
    // The punch target is the content while the motions sit on its parent, so the two do not write
    // to one transform.
    popup->m_punchTarget = content;
    popup->m_timeout = SHOW_SECONDS;
    return popup;
}

// The middle banner: a plate in a burst of light that springs up from nothing and swells away.
MiddlePraisePopup* Middle(Node* root) {
    Vector2 size{S::MIDDLE_WIDTH, S::MIDDLE_HEIGHT};
    Node* banner = BannerNode(root, "MiddlePraise", size, {0.5f, 0.5f}, {0, S::MIDDLE_HEIGHT_FROM_CENTRE});
    // Rays of light behind the plate.
    ScreenLook::Picture(banner, "Burst", SpriteSet::GLOW, {size.x + 300, size.y + 340},
                        ScreenLook::GOLD.WithAlpha(0.9f), {});
    // Made after the burst so that it draws over it. The burst hangs on the banner, outside the
    // content, so it stays out of the punch.
    Node* content = Plate(banner, size, MIDDLE_BODY);
    for (int i = 0; i < 3; ++i)
        Sparkle(content, "Star" + std::to_string(i), {(static_cast<float>(i) - 1) * 150, size.y / 2 + 4},
                i == 1 ? 76 : 54, 0.1f * static_cast<float>(i));
    auto* popup = banner->AddComponent<MiddlePraisePopup>();
    popup->m_spriteRendererUp = Line(content, "Up", {0, 36}, {LINE_WIDTH + 60, LINE_HEIGHT});
    popup->m_spriteRendererDown = Line(content, "Down", {0, -34}, {LINE_WIDTH + 60, LINE_HEIGHT + 8});
    // This line spans about -51 to 55 and overlaps both others, so it suits a word shown on its
    // own, not together with the pair.
    popup->m_spriteRendererMiddle = Line(content, "Middle", {0, 2}, {LINE_WIDTH + 100, LINE_HEIGHT * 1.6f});

    auto* way = banner->AddComponent<UIInOutAnimation>();
    PopupFrame::Motion(way, UIAnimationType::In, UIBaseAnimationType::Scale, {0.2f, 0.2f, 1}, Ease::OutBack,
                       0.4f);
    PopupFrame::Motion(way, UIAnimationType::In, UIBaseAnimationType::Rotate, {0, 0, -12}, Ease::OutBack,
                       0.45f);
    // On the way in a motion's value is where the banner starts, on the way out where it ends, so
    // a fade of zero serves both.
    PopupFrame::Motion(way, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::OutQuad, 0.2f);
    PopupFrame::Motion(way, UIAnimationType::Out, UIBaseAnimationType::Scale, {1.3f, 1.3f, 1}, Ease::InQuad,
                       0.3f);
    PopupFrame::Motion(way, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, Ease::InQuad, 0.3f);
    popup->_animation = way;
    popup->m_punchTarget = content;
    popup->m_timeout = SHOW_SECONDS;
    popup->m_autoDismiss = true;
    return popup;
}

// Gives the manager its word pictures. Word caches by name alone, so each text and style needs a
// name of its own: COIN and COIN! under one name would both show the first one painted. The plain
// COIN picture is made once and shared by several fields.
void Paint(PraisePopupManager* m) {
    using A = PraiseArt;
    engine::SpriteRef coin = A::Word("Praise_Coin", "COIN", A::GOLD);
    m->m_spriteCoin = A::Word("Praise_CoinOne", "COIN!", A::GOLD);
    m->_doubleCoinSprite_double = A::Word("Praise_Double", "DOUBLE", A::FIRE);
    m->_doubleCoinSprite_coin = coin;
    m->_tripleCoinSprite_triple = A::Word("Praise_Triple", "TRIPLE", A::FIRE);
    m->_tripleCoinSprite_coin = coin;
    m->_coinAttackSprite_coin = coin;
    m->_coinAttackSprite_attack = A::Word("Praise_Attack", "ATTACK!", A::FIRE);
    m->_coinWallsSprite_coin = coin;
    m->_coinWallsSprite_walls = A::Word("Praise_Walls", "WALLS", A::SKY);
    m->_coinRainSprite_rain = A::Word("Praise_Rain", "RAIN", A::SKY);
    m->_coinRainSprite_coin = coin;
    m->m_spriteGem = A::Word("Praise_Gem", "GEM", A::GEM);
    m->m_spriteCollectec = A::Word("Praise_Collected", "COLLECTED", A::GEM);
    m->m_spriteBonus = A::Word("Praise_Bonus", "BONUS", A::GREEN);
    m->m_spriteXp = A::Word("Praise_Xp", "XP", A::GREEN);
    m->_silverBurst_silver = A::Word("Praise_Silver", "SILVER", A::SILVER);
    m->_silverBurst_burst = A::Word("Praise_Burst", "BURST", A::SILVER);
    m->m_spriteSpin = A::Word("Praise_Spin", "SPIN", A::GOLD);
    m->m_spriteChip = A::Word("Praise_Chip", "CHIP", A::PINK);
    m->_giantCoin_giant = A::Word("Praise_Giant", "GIANT", A::FIRE);
    m->_giantCoin_coin = coin;
    m->_giftCoin_gift = A::Word("Praise_Gift", "GIFT", A::PINK);
    m->_giftCoin_coin = coin;
    m->m_spritePrize = A::Word("Praise_Prize", "PRIZE!", A::GOLD);
    m->m_spriteLevel = A::Word("Praise_Level", "LEVEL", A::GOLD);
    m->m_spriteUp = A::Word("Praise_Up", "UP!", A::GREEN);
}

}  // namespace

PraisePopupManager* PraiseScreen::Build() {
    engine::Canvas* canvas = engine::Canvas::Create(CANVAS_NAME, SORT_ORDER);
    Node* root = UIFactory::MakeRect(canvas->GetNode(), "Praise", {})->GetNode();
    // The root must fill the canvas, since the side banners' anchors at 0 and 1 are meant to be
    // the screen's edges.
    RectTransform::Of(root)->Stretch();
    auto* manager = root->AddComponent<PraisePopupManager>();
    manager->_leftPopup = Side(root, "LeftPraise", true, SpriteSet::COIN);
    manager->_rightPopup = Side(root, "RightPraise", false, SpriteSet::STAR_ON);
    // Side gives both banners the same timeout but leaves this flag alone; it is set for the right
    // banner here and for the middle one in Middle.
    manager->_rightPopup->m_autoDismiss = true;
    manager->m_middlePopup = Middle(root);
    Paint(manager);
    return manager;
}

}  // namespace TavrelGame::GameShuvel
