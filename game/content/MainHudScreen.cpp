/*
 * Builds the HUD in code: a top bar with wallet, level and experience, a column of buttons down
 * either side, and a bottom bar with the coin queue and the blast meter. Small helpers make the
 * repeated pieces and return the components the HUD needs, and Build ends by handing these to one
 * MainHud. An animator on the HUD's root shows and hides the whole by sliding the two bars, which
 * it finds by node name, and fading the group. Pieces with nothing to show yet start hidden or
 * inactive.
 */
#include "game/content/MainHudScreen.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/OfferCardsScreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIParticles.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CoinQueueRecover.h"
#include "game/economy/CoinQueueUI.h"
#include "game/economy/LimitedTimeValue.h"
#include "game/economy/UICoinRegeneration.h"
#include "game/hud/ADHudButton.h"
#include "game/hud/HudButton.h"
#include "game/hud/MainHud.h"
#include "game/hud/MainHudAnimation.h"
#include "game/hud/SpinHudButton.h"
#include "game/hud/UIBlast.h"
#include "game/ui/UIButton.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SpriteSet;
using engine::Text;
using engine::TextAnchor;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;

constexpr Color INK = ScreenLook::INK;
constexpr Color GOLD = ScreenLook::GOLD;
// Tints both the experience fill and the ring round the next level's reward at the end of the bar.
const Color XP = Color::FromHex(0xb65cff);

const Color BLAST = Color::FromHex(0xff7a1a);
const Color BLAST_BUTTON = Color::FromHex(0xe5372a);

// Each bar height is used twice, as the size of the band and as the distance it slides in
// SlideClip. Sliding by the full height is what takes the band right off the screen.
constexpr float TOP_BAR_HEIGHT = 230;
constexpr float BOTTOM_BAR_HEIGHT = 150;
constexpr float COLUMN_WIDTH = 124;
constexpr float SHOW_SECONDS = 0.35f;
constexpr float HIDE_SECONDS = 0.25f;

// A band along the top or bottom edge, as wide as the screen.
RectTransform* Band(Node* parent, const std::string& name, bool top, float height) {
    // The anchors span the parent from 0 to 1 in x, so a width of 0 means "no wider or narrower
    // than the parent". With the pivot on the same edge as the anchors, the height grows inward
    // from that edge.
    RectTransform* band = UIFactory::MakeRect(parent, name, {0, height});
    float y = top ? 1.0f : 0.0f;
    band->SetAnchors({0, y}, {1, y});
    band->SetPivot({0.5f, y});
    band->SetAnchoredPosition({0, 0});
    return band;
}

Text* Label(Node* parent, const std::string& name, const std::string& text, float size, Vector2 box,
            Vector2 at, Color color = Color::White(), TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UIFactory::MakeLabel(parent, name, text, size, color, box, at, align);
    t->SetFontStyle(Text::FontStyle::Bold);
    t->SetShadow(Color(0, 0, 0, 0.45f), {0, -2});
    // Text lies over many of the buttons, so it must not catch taps meant for what is under it.
    t->SetRaycastTarget(false);
    return t;
}

// Slides the bands in from their edges and fades the whole HUD with them.
engine::AnimationClip SlideClip(float seconds, bool showing) {
    engine::AnimationClip clip(seconds);
    // `seconds` and `showing` are captured by value, because the clip keeps this function long
    // after SlideClip has returned.
    clip.SetTimeline([seconds, showing](Node& root, float time) {
        // A clip of zero length goes straight to its end pose, which also avoids dividing by zero.
        // The "Off" state depends on this.
        float t = std::clamp(seconds > 0 ? time / seconds : 1.0f, 0.0f, 1.0f);
        // `shown` is 1 at rest and 0 when hidden. OutBack runs past 1 before it settles: at 1.1
        // the top bar is at (1 - 1.1) * 230 = -23, a little too far in, and then springs back.
        // Hiding gathers speed: halfway through, `shown` is 1 - 0.25 = 0.75 and the top bar has
        // moved 57.5.
        float shown = showing ? engine::Easing::Evaluate(engine::Ease::OutBack, t)
                              : 1 - engine::Easing::Evaluate(engine::Ease::InQuad, t);
        // The clamp is for the overshoot above: the bars may pass their rest position, but the
        // alpha has to stay within 0 and 1.
        if (auto* group = root.GetComponent<engine::CanvasGroup>())
            group->SetAlpha(std::clamp(shown, 0.0f, 1.0f));
        // The bars are looked up by name, so these strings must match the ones Build gives to
        // Band. After a rename the bar would stay where it is without any error. The side columns
        // are not moved and just fade with the group.
        if (RectTransform* top = RectTransform::Of(root.Find("TopBar")))
            top->SetAnchoredPosition({0, (1 - shown) * TOP_BAR_HEIGHT});
        if (RectTransform* bottom = RectTransform::Of(root.Find("BottomBar")))
            bottom->SetAnchoredPosition({0, -(1 - shown) * BOTTOM_BAR_HEIGHT});
    });
    return clip;
}

// Built on the first call and shared by later HUDs. It can be shared because it is const and
// describes states, while each HUD plays them on its own Animator.
std::shared_ptr<const engine::AnimatorController> HudController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool(MainHudAnimation::IS_SHOW, false);
        // "Off" until play begins: out of sight at once, not sliding away behind the loading screen.
        c->AddState(engine::AnimatorState("Off", SlideClip(0, false)));
        c->AddState(engine::AnimatorState("Shown", SlideClip(SHOW_SECONDS, true)));
        c->AddState(engine::AnimatorState("Hidden", SlideClip(HIDE_SECONDS, false)));
        // No transition leads back to "Off", so once play has begun the HUD moves between "Shown"
        // and "Hidden" alone.
        c->AddTransition(engine::AnimatorTransition("Off", "Shown").When(MainHudAnimation::IS_SHOW, true));
        c->AddTransition(engine::AnimatorTransition("Hidden", "Shown").When(MainHudAnimation::IS_SHOW, true));
        c->AddTransition(
            engine::AnimatorTransition("Shown", "Hidden").When(MainHudAnimation::IS_SHOW, false));
        return c;
    }();
    return controller;
}

// The blast meter, left of the coin queue: a ring that fills clockwise from the bottom round the red
// blast button, glowing once it is full, inside a gold rim that pulses while the meter can be spent.
struct BlastMeter {
    UIBlast* meter = nullptr;
    engine::Button* button = nullptr;
    HudButton* hudButton = nullptr;
    Node* ready = nullptr;
};

// Declared here because the blast meter below uses it before its definition.
engine::UIParticles* Sparkles(Node* parent, float radius);

// The circles are made from back to front, each smaller than the last: rim 130, track 116, fill
// 110, button 84. What shows of them is 7 of gold, 3 of dark track and 13 of the filling ring.
// Made in another order, a larger disc would cover the smaller ones.
BlastMeter BuildBlastMeter(Node* bottom, Vector2 at) {
    constexpr float RING = 116, FACE = 84;
    BlastMeter b;
    Node* blast = UIFactory::MakeRect(bottom, "Blast", {RING, RING}, at)->GetNode();
    // A gold rim with a glow round it, pulsing.
    UIImage* rim = ScreenLook::Picture(blast, "Ready", SpriteSet::CIRCLE, {RING + 14, RING + 14}, GOLD, {});
    ScreenLook::Picture(rim->GetNode(), "Glow", SpriteSet::GLOW, {RING * 1.7f, RING * 1.7f},
                        GOLD.WithAlpha(0.8f), {});
    b.ready = rim->GetNode();
    // The pulse runs without end from the moment of building, so showing the rim takes no more
    // than making its node active.
    engine::Tweens::Scale(b.ready, 1.1f, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    b.ready->SetActive(false);
    ScreenLook::Picture(blast, "Track", SpriteSet::CIRCLE, {RING, RING}, INK.WithAlpha(1), {});
    UIImage* fill = ScreenLook::Picture(blast, "Fill", SpriteSet::CIRCLE, {RING - 6, RING - 6}, BLAST, {});
    // A radial fill shows a slice of the disc and leaves its size alone. Starting from the bottom
    // and going clockwise, an amount of 0.25 covers the quarter from six o'clock to nine.
    fill->SetType(UIImage::Type::Filled);
    fill->SetFillMethod(UIImage::FillMethod::Radial360);
    fill->SetFillOrigin(UIImage::RADIAL_BOTTOM);
    fill->SetFillClockwise(true);
    fill->SetFillAmount(0);
    b.meter = blast->AddComponent<UIBlast>();
    b.meter->m_fillImage = fill;
    b.meter->m_spriteNormal = SpriteSet::Default().Get(SpriteSet::CIRCLE);
    b.meter->m_spriteFull = SpriteSet::Default().Get(SpriteSet::GLOW);

    b.button = UIFactory::MakeButton(blast, "Button", "BLAST", {FACE, FACE}, BLAST_BUTTON, {});
    auto* face = b.button->GetNode()->GetComponent<UIImage>();
    // Swaps the factory's button picture for a round one. Simple drawing scales the circle as a
    // whole instead of stretching its middle between fixed corners.
    face->SetSprite(SpriteSet::Default().Get(SpriteSet::CIRCLE));
    face->SetType(UIImage::Type::Simple);
    // The caption belongs to the factory's button and is searched for, so its absence is allowed
    // for. The smaller size fits the word inside the 84-wide face.
    if (auto* label = b.button->GetNode()->GetComponentInChildren<Text>()) label->SetFontSize(22);
    auto* feel = b.button->GetNode()->AddComponent<UI::UIButton>();
    // Entry returns a reference to the component's own settings, so the `&` matters: without it
    // the values below would go into a copy and be lost.
    auto& punch = feel->Entry(UI::UIButtonAnimType::Click, UI::InOut::UIBaseAnimationType::Scale);
    punch.enabled = true;
    punch.targetValue = {0.22f, 0.22f, 0};
    punch.time = 0.3f;
    punch.punchVibrato = 6;
    b.hudButton = b.button->GetNode()->AddComponent<HudButton>();
    b.hudButton->m_button = b.button;
    // The sparkles belong to the ring and not to the button, so the button's press punch doesn't
    // scale them. Their radius is 116 * 0.62 = 71.92, a little outside the ring's own 58.
    b.hudButton->m_particle = Sparkles(blast, RING * 0.62f);
    b.hudButton->m_dismissParticleOnClick = true;
    return b;
}

// A press punch, as every HUD button has.
void Punch(engine::Button* button) {
    // Adds the press feel next to the Button on the same node. The blast button sets its own,
    // slightly stronger punch of 0.22 and so does not go through here.
    auto* feel = button->GetNode()->AddComponent<UI::UIButton>();
    auto& punch = feel->Entry(UI::UIButtonAnimType::Click, UI::InOut::UIBaseAnimationType::Scale);
    punch.enabled = true;
    punch.targetValue = {0.2f, 0.2f, 0};
    punch.time = 0.3f;
    punch.punchVibrato = 6;
}

// Gold sparkles round a button, still until the HUD plays them.
engine::UIParticles* Sparkles(Node* parent, float radius) {
    auto* sparkles = UIFactory::MakeRect(parent, "Sparkles", {radius * 2, radius * 2})
                         ->GetNode()
                         ->AddComponent<engine::UIParticles>();
    sparkles->SetSprite(SpriteSet::Default().Get(SpriteSet::SPARKLE));
    // A reference again, so the settings are changed in place. Distances follow `radius`: for 60
    // the emitting radius is 48, the speed 21 and the peak size 42, while rate and lifetime are
    // the same for every button.
    auto& look = sparkles->GetSettings();
    look.radius = radius * 0.8f;
    look.speed = radius * 0.35f;
    look.rate = 12;
    look.lifetime = 1.0f;
    look.startSize = 14;
    look.peakSize = radius * 0.7f;
    look.startColor = Color::FromHex(0xfff3b0);
    look.endColor = GOLD.WithAlpha(0);
    return sparkles;
}

// A side button: a raised plate in `tint` with its icon and a bold caption across its foot.
struct SideButton {
    // `caption` stays null for a button made without one, so test it before use.
    engine::Button* button = nullptr;
    UIImage* plate = nullptr;
    UIImage* icon = nullptr;
    Text* caption = nullptr;
};

SideButton MakeSideButton(Node* parent, const std::string& name, const char* icon, const std::string& caption,
                          Color tint, Vector2 at) {
    constexpr float PLATE = 96;
    SideButton b;
    b.plate = UIFactory::MakeImage(parent, name, SpriteSet::BUTTON, {PLATE, PLATE}, tint, at);
    b.plate->SetPixelsPerUnitMultiplier(1.6f);
    b.button = b.plate->GetNode()->AddComponent<engine::Button>();
    b.icon = ScreenLook::Picture(b.plate->GetNode(), "Icon", icon, {70, 70}, Color::White(), {0, 8});
    // Without a caption no label node is made at all, which leaves the foot of the plate free for
    // something else, such as the time pill of the free-video buttons.
    if (!caption.empty()) {
        b.caption = Label(b.plate->GetNode(), "Caption", caption, 22, {130, 30}, {0, -40});
        b.caption->SetOutline(Color::FromHex(0x2a1f4f), 3);
    }
    Punch(b.button);
    return b;
}

// A free-video button: the currency on a green plate with the video mark, and under it the time left
// (or "Free"); until it can be pressed the plate is sunken and the currency grey.
ADHudButton* MakeFreeVideoButton(Node* parent, const std::string& name, const char* currency,
                                 const char* greyed, bool gem, Vector2 at) {
    // Takes a plain side button and adds the video mark and the time pill, then hands the pieces
    // to an ADHudButton that switches them. The plate is made white and gets its green further
    // down.
    const Color green = Color::FromHex(0x3ccf63);
    SideButton b = MakeSideButton(parent, name, currency, "", Color::White(), at);
    ScreenLook::Picture(b.plate->GetNode(), "Video", SpriteSet::VIDEO, {44, 44}, Color::White(), {30, 30});
    UIImage* pill =
        ScreenLook::Picture(b.plate->GetNode(), "Time", SpriteSet::PILL, {104, 34}, INK, {0, -48});
    pill->SetPixelsPerUnitMultiplier(1.8f);
    Text* time = Label(pill->GetNode(), "Text", ADHudButton::FREE_TEXT, 22, {100, 30}, {0, 1}, GOLD);
    auto* ad = b.plate->GetNode()->AddComponent<ADHudButton>();
    ad->m_button = b.button;
    ad->m_text = time;
    ad->m_imageButton = b.plate;
    ad->m_imageIcon = b.icon;
    ad->m_isGemAd = gem;
    // The plate carries its colour in the tint, so the two looks are the raised and the sunken, dimmed plate.
    b.plate->SetColor(green);
    // The component gets both looks of plate and icon up front, so changing state is a swap of
    // sprites. The normal icon is the same sprite the button was made with.
    ad->m_spriteButtonNormal = SpriteSet::Default().Get(SpriteSet::BUTTON);
    ad->m_spriteButtonDisable = SpriteSet::Default().Get(SpriteSet::BUTTON_OFF);
    ad->m_spriteIconNormal = SpriteSet::Default().Get(currency);
    ad->m_spriteIconDisable = SpriteSet::Default().Get(greyed);
    // Comes last because the button, text, images and four sprites must be in place before a state
    // is put on the button.
    ad->UpdateButtonState(0);
    return ad;
}

// A column of buttons down one side, under the top bar.
Node* Column(Node* root, const std::string& name, bool left) {
    // Both x anchors lie on one edge and the y anchors span the screen, so the column is 124 wide
    // and as high as its parent. Buttons inside are placed from its middle: y = 330 is above the
    // centre of the screen and -320 below it.
    RectTransform* column = UIFactory::MakeRect(root, name, {COLUMN_WIDTH, 0});
    float x = left ? 0.0f : 1.0f;
    column->SetAnchors({x, 0}, {x, 1});
    column->SetPivot({x, 0.5f});
    column->SetAnchoredPosition({0, 0});
    return column->GetNode();
}

// A wallet pill that is also its currency's button, with a green plus on its right end.
engine::Button* WalletButton(Node* parent, const std::string& name, const char* icon, float width, Vector2 at,
                             Text*& amount) {
    // `amount` is a reference to the caller's pointer and is filled in here, since the return
    // value is already taken by the button.
    UIImage* pill = UIFactory::MakeImage(parent, name, SpriteSet::PILL, {width, 64}, INK, at);
    pill->SetPixelsPerUnitMultiplier(1.03f);
    auto* button = pill->GetNode()->AddComponent<engine::Button>();
    // Icon, number and plus are fitted to the width. For 250, the icon spans -153 to -73 and so
    // hangs 28 over the pill's left end, the label spans -74 to 66 and the plus 77 to 121. Check
    // these again when changing a width, as the label shrinks with it.
    ScreenLook::Picture(pill->GetNode(), "Icon", icon, {80, 80}, Color::White(), {-width / 2 + 12, 2});
    ScreenLook::Picture(pill->GetNode(), "Plus", SpriteSet::PLUS, {44, 44}, Color::White(),
                        {width / 2 - 26, 0});
    amount = Label(pill->GetNode(), "Amount", "0", 34, {width - 110, 58}, {-4, 0});
    Punch(button);
    return button;
}

}  // namespace

// Makes the nodes first and adds MainHud last, filling its fields at the end. Machine3Scene calls
// this inside its build scope, so the HUD wakes after the fields are set; a caller without such a
// scope can't count on that.
MainHud* MainHudScreen::Build() {
    engine::Canvas* canvas = engine::Canvas::Create("HudCanvas", SORT_ORDER);
    Node* root = UIFactory::MakeRect(canvas->GetNode(), "Hud", {})->GetNode();
    RectTransform::Of(root)->Stretch();
    // The group has to be on the same node as the animator, because the slide clip looks for it on
    // the root it animates.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);  // hidden until play begins
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(HudController());
    auto* animation = root->AddComponent<MainHudAnimation>();
    animation->m_animator = animator;
    auto* earnings = root->AddComponent<LimitedTimeValue>();

    // --- the top: wallet with its shop buttons and the settings, recent gain, level and experience ---
    Node* top = Band(root, "TopBar", true, TOP_BAR_HEIGHT)->GetNode();
    Text* coins = nullptr;
    Text* gems = nullptr;
    // The three pieces share one row: coins from -315 to -65, gems from -17 to 193 and settings
    // from 254 to 334. The gem icon reaches left to -45, which leaves 20 between it and the coin
    // pill.
    engine::Button* coinButton = WalletButton(top, "Coins", SpriteSet::COIN, 250, {-190, 60}, coins);
    engine::Button* gemButton = WalletButton(top, "Gems", SpriteSet::GEM, 210, {88, 60}, gems);
    SideButton settings =
        MakeSideButton(top, "Settings", SpriteSet::GEAR, "", Color::FromHex(0x6a4ab8), {294, 60});
    // Shrinks the standard 96 plate and its 70 icon to suit the row of 64-high wallet pills.
    settings.plate->GetRectTransform()->SetSizeDelta({80, 80});
    settings.icon->GetRectTransform()->SetSizeDelta({62, 62});
    settings.icon->GetRectTransform()->SetAnchoredPosition({0, 3});
    Text* lastEarn = Label(top, "LastEarn", "", 36, {220, 50}, {-170, 6}, GOLD);
    lastEarn->SetOutline(Color::FromHex(0x8a4b00), 3);
    engine::UIParticles* earnSparkles = Sparkles(lastEarn->GetNode(), 60);

    UIImage* bar = ScreenLook::Picture(top, "ExpBar", SpriteSet::PILL, {380, 36}, INK, {0, -60});
    // Bar and fill divide the same 31 by their own heights, 36 and 36 - 8 = 28, so the ends of
    // both stay round. Change a height and its divisor has to change with it.
    bar->SetPixelsPerUnitMultiplier(31.0f / 36);
    UIImage* fill = ScreenLook::Picture(bar->GetNode(), "Fill", SpriteSet::PILL_FILL, {}, XP, {});
    fill->GetRectTransform()->Stretch();
    // On a stretched rectangle the size is the difference from the parent, so -8 leaves a rim of 4
    // all round: 372 by 28 inside 380 by 36. It must follow Stretch, which sets up the anchors
    // this relies on.
    fill->GetRectTransform()->SetSizeDelta({-8, -8});
    fill->SetPixelsPerUnitMultiplier(31.0f / 28);
    fill->SetType(UIImage::Type::Filled);
    fill->SetFillMethod(UIImage::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    Text* exp = Label(bar->GetNode(), "Exp", "0", 24, {300, 36}, {0, 1});
    exp->SetOutline(Color::FromHex(0x5a2a8a), 2);
    // Shown by the HUD only while saving fails (a full disk, a read-only folder).
    UIImage* warning = ScreenLook::Picture(top, "SaveWarning", SpriteSet::PILL, {560, 48},
                                           Color::FromHex(0xb3261e, 0.92f), {0, -118});
    Text* warningText =
        Label(warning->GetNode(), "Text", "Progress is not being saved", 26, {540, 44}, {0, 0});
    // Turning off the plate's node hides the text too, since the text is its child. The HUD gets
    // the node and the text separately, to show the one and word the other.
    warning->GetNode()->SetActive(false);
    // Made after the bar so that it lies over the bar's left end: the star spans -282 to -178 and
    // the bar begins at -190.
    UIImage* badge =
        ScreenLook::Picture(top, "LevelBadge", SpriteSet::STAR_ON, {104, 104}, Color::White(), {-230, -58});
    Text* level = Label(badge->GetNode(), "Level", "1", 34, {90, 60}, {0, -4});
    level->SetOutline(Color::FromHex(0x9a5a00), 3);
    // What the next level brings, at the bar's end; shown once the reward is drawn.
    UIImage* bonus = ScreenLook::Picture(top, "LevelBonus", SpriteSet::CIRCLE, {84, 84}, XP, {236, -60});
    // A 74-wide dark disc on the 84-wide coloured one leaves a ring 5 wide. The whole bonus spans
    // 194 to 278, so it stands 4 clear of the bar's right end at 190.
    ScreenLook::Picture(bonus->GetNode(), "Face", SpriteSet::CIRCLE, {74, 74}, INK.WithAlpha(1), {});
    UIImage* bonusIcon =
        ScreenLook::Picture(bonus->GetNode(), "Icon", SpriteSet::STAR_ON, {58, 58}, Color::White(), {0, 4});
    Text* next = Label(bonus->GetNode(), "Next", "NEXT", 18, {90, 24}, {0, -36});
    next->SetOutline(Color::FromHex(0x5a2a8a), 3);
    bonus->GetNode()->SetActive(false);

    // --- down the sides: the free videos on the left, spins, prizes, boosts and the shop on the right,
    // clear of the drop area's ends (a tap there drops a coin) ---
    Node* left = Column(root, "LeftColumn", true);
    ADHudButton* freeCoin =
        MakeFreeVideoButton(left, "FreeCoin", SpriteSet::COIN, SpriteSet::COIN_OFF, false, {0, 330});
    ADHudButton* freeGem =
        MakeFreeVideoButton(left, "FreeGem", SpriteSet::GEM, SpriteSet::GEM_OFF, true, {0, 190});
    SideButton more =
        MakeSideButton(left, "MoreSettings", SpriteSet::WRENCH, "TUNE", Color::FromHex(0x5b6478), {0, -60});
    // The button is still built and handed to the HUD, so `m_buttonMoreSettings` is set even where
    // the button isn't shown.
    more.plate->GetNode()->SetActive(false);  // a build with the development tools shows it
    Node* right = Column(root, "RightColumn", false);
    SideButton spin =
        MakeSideButton(right, "Spin", SpriteSet::SPIN, "SPIN", Color::FromHex(0xff5a8a), {0, 330});
    auto* spinButton = spin.plate->GetNode()->AddComponent<SpinHudButton>();
    spinButton->m_button = spin.button;
    spinButton->m_particle = Sparkles(spin.plate->GetNode(), 60);
    spinButton->m_dismissParticleOnClick = true;
    // The badge sits on the plate's upper right corner: centred at 36 with a radius of 21 it
    // reaches 57, which is 9 beyond the plate's edge at 48.
    UIImage* countBadge = ScreenLook::Picture(spin.plate->GetNode(), "Count", SpriteSet::CIRCLE, {42, 42},
                                              Color::FromHex(0xe5372a), {36, 36});
    spinButton->m_textCount = Label(countBadge->GetNode(), "Text", "0", 24, {44, 36}, {0, 1});
    SideButton prizes =
        MakeSideButton(right, "Prizes", SpriteSet::TROPHY, "PRIZES", Color::FromHex(0x3d8bff), {0, -60});
    SideButton boosts =
        MakeSideButton(right, "Boosts", SpriteSet::BOLT, "BOOSTS", Color::FromHex(0xff8a2a), {0, -190});
    SideButton shop =
        MakeSideButton(right, "Shop", SpriteSet::BAG, "SHOP", Color::FromHex(0x3ccf63), {0, -320});

    // --- the bottom: the coin queue and the countdown to the next coin ---
    Node* bottom = Band(root, "BottomBar", false, BOTTOM_BAR_HEIGHT)->GetNode();
    // The slot count comes from the queue's own logic, and the tray's width, the coins and the
    // neighbours' positions all follow from it. The row has no other number to change when the
    // count does.
    constexpr int SLOTS = CoinQueueRecover::SLOT_COUNT;
    constexpr float SLOT_STEP = 62;
    UIImage* tray =
        ScreenLook::Picture(bottom, "CoinQueue", SpriteSet::PILL, {SLOTS * SLOT_STEP + 30, 76}, INK, {0, 8});
    tray->SetPixelsPerUnitMultiplier(1.03f);
    auto* queue = tray->GetNode()->AddComponent<CoinQueueUI>();
    for (int i = 0; i < SLOTS; ++i) {
        // Centres the row on the tray for odd and even counts alike: five slots would lie at -124,
        // -62, 0, 62 and 124, and four at -93, -31, 31 and 93. Dividing by 2.0f keeps the half
        // that integer division would lose.
        float x = (static_cast<float>(i) - (SLOTS - 1) / 2.0f) * SLOT_STEP;
        // An empty socket under every slot, so a used slot still shows where the coin comes back.
        ScreenLook::Picture(tray->GetNode(), "Socket" + std::to_string(i), SpriteSet::CIRCLE, {46, 46},
                            Color::FromHex(0x000000, 0.35f), {x, 0});
        // The images are added from left to right, so index i in the list is slot i on the screen.
        // A coin is 56 wide and made after its 46-wide socket, so it hides the socket while it is
        // there.
        queue->m_coinImages.emplace_back(ScreenLook::Picture(
            tray->GetNode(), "Coin" + std::to_string(i), SpriteSet::COIN, {56, 56}, Color::White(), {x, 1}));
    }
    // Placed from the tray's right end: its centre is 50 beyond and its radius 35, which leaves a
    // gap of 15 whatever the number of slots.
    UIImage* nextIn = ScreenLook::Picture(bottom, "NextCoin", SpriteSet::CIRCLE, {70, 70}, INK,
                                          {(SLOTS * SLOT_STEP + 30) / 2 + 50, 8});
    Text* seconds = Label(nextIn->GetNode(), "Seconds", "", 30, {70, 50}, {0, 0}, GOLD);
    auto* regeneration = bottom->AddComponent<UICoinRegeneration>();
    regeneration->m_text = seconds;
    regeneration->m_imageNextIn = nextIn;
    // The text and its disc are switched off as components while their nodes stay active.
    // UICoinRegeneration holds these same two components and sits on the bar itself, so it keeps
    // running while they are hidden.
    seconds->SetEnabled(false);
    nextIn->SetEnabled(false);
    // The centre lies 76 left of the tray's end. The gold rim has a radius of 65 and pulses up to
    // 71.5, so even at its widest it stays 4.5 clear of the tray.
    BlastMeter blast = BuildBlastMeter(bottom, {-(SLOTS * SLOT_STEP + 30) / 2 - 76, 10});

    // The cards are built under the HUD's root, so they fade in and out with the rest of it.
    OfferCardsScreen::Build(root);

    // From here on the pieces are only handed over. A new HUD element needs its line here as well,
    // or the pointer in MainHud is never set to it.
    auto* hud = root->AddComponent<MainHud>();
    hud->m_coinText = coins;
    hud->m_gemText = gems;
    hud->m_levelText = level;
    hud->m_expText = exp;
    hud->m_lastEarnText = lastEarn;
    hud->m_lastEarnParticle = earnSparkles;
    hud->m_levelBonus = bonus->GetNode();
    hud->m_levelBonusIcon = bonusIcon;
    hud->m_buttonCoin = coinButton;
    hud->m_buttonGem = gemButton;
    hud->m_buttonSettings = settings.button;
    hud->m_buttonFreeCoin = freeCoin;
    hud->m_buttonFreeGem = freeGem;
    hud->m_buttonMoreSettings = more.button;
    hud->m_buttonSpin = spinButton;
    hud->m_buttonPrizes = prizes.button;
    hud->m_buttonBoosts = boosts.button;
    hud->m_buttonShop = shop.button;
    hud->m_expProgressImage = fill;
    hud->m_coinQueueUI = queue;
    hud->m_lastEarnValue = earnings;
    hud->m_saveWarning = warning->GetNode();
    hud->m_saveWarningText = warningText;
    hud->m_blast = blast.meter;
    hud->m_buttonBlast = blast.hudButton;
    hud->m_blastReady = blast.ready;
    return hud;
}

}  // namespace TavrelGame::GameShuvel
