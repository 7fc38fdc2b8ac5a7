#include "game/content/MainHudScreen.h"
#include "game/content/ScreenLook.h"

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
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CoinQueueRecover.h"
#include "game/economy/CoinQueueUI.h"
#include "game/economy/LimitedTimeValue.h"
#include "game/economy/UICoinRegeneration.h"
#include "game/hud/MainHud.h"
#include "game/hud/MainHudAnimation.h"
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
const Color XP = Color::FromHex(0xb65cff);

const Color BLAST = Color::FromHex(0xff7a1a);
const Color BLAST_BUTTON = Color::FromHex(0xe5372a);

constexpr float TOP_BAR_HEIGHT = 230;
constexpr float BOTTOM_BAR_HEIGHT = 150;
constexpr float SHOW_SECONDS = 0.35f;
constexpr float HIDE_SECONDS = 0.25f;

// A band along the top or bottom edge, as wide as the screen.
RectTransform* Band(Node* parent, const std::string& name, bool top, float height) {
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
    t->SetRaycastTarget(false);
    return t;
}

// A wallet pill: the currency's icon on its left end and the amount.
Text* Wallet(Node* parent, const std::string& name, const char* icon, Vector2 at) {
    UIImage* pill = ScreenLook::Picture(parent, name, SpriteSet::PILL, {250, 64}, INK, at);
    pill->SetPixelsPerUnitMultiplier(1.03f);
    ScreenLook::Picture(pill->GetNode(), "Icon", icon, {80, 80}, Color::White(), {-112, 2});
    return Label(pill->GetNode(), "Amount", "0", 34, {170, 58}, {14, 0});
}

// Slides the bands in from their edges and fades the whole HUD with them.
engine::AnimationClip SlideClip(float seconds, bool showing) {
    engine::AnimationClip clip(seconds);
    clip.SetTimeline([seconds, showing](Node& root, float time) {
        float t = std::clamp(seconds > 0 ? time / seconds : 1.0f, 0.0f, 1.0f);
        float shown = showing ? engine::Easing::Evaluate(engine::Ease::OutBack, t)
                              : 1 - engine::Easing::Evaluate(engine::Ease::InQuad, t);
        if (auto* group = root.GetComponent<engine::CanvasGroup>())
            group->SetAlpha(std::clamp(shown, 0.0f, 1.0f));
        if (RectTransform* top = RectTransform::Of(root.Find("TopBar")))
            top->SetAnchoredPosition({0, (1 - shown) * TOP_BAR_HEIGHT});
        if (RectTransform* bottom = RectTransform::Of(root.Find("BottomBar")))
            bottom->SetAnchoredPosition({0, -(1 - shown) * BOTTOM_BAR_HEIGHT});
    });
    return clip;
}

std::shared_ptr<const engine::AnimatorController> HudController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool(MainHudAnimation::IS_SHOW, false);
        // "Off" until play begins: out of sight at once, not sliding away behind the loading screen.
        c->AddState(engine::AnimatorState("Off", SlideClip(0, false)));
        c->AddState(engine::AnimatorState("Shown", SlideClip(SHOW_SECONDS, true)));
        c->AddState(engine::AnimatorState("Hidden", SlideClip(HIDE_SECONDS, false)));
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
    Node* ready = nullptr;
};

BlastMeter BuildBlastMeter(Node* bottom, Vector2 at) {
    constexpr float RING = 116, FACE = 84;
    BlastMeter b;
    Node* blast = UIFactory::MakeRect(bottom, "Blast", {RING, RING}, at)->GetNode();
    // A gold rim with a glow round it, pulsing.
    UIImage* rim = ScreenLook::Picture(blast, "Ready", SpriteSet::CIRCLE, {RING + 14, RING + 14}, GOLD, {});
    ScreenLook::Picture(rim->GetNode(), "Glow", SpriteSet::GLOW, {RING * 1.7f, RING * 1.7f},
                        GOLD.WithAlpha(0.8f), {});
    b.ready = rim->GetNode();
    engine::Tweens::Scale(b.ready, 1.1f, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    b.ready->SetActive(false);
    ScreenLook::Picture(blast, "Track", SpriteSet::CIRCLE, {RING, RING}, INK.WithAlpha(1), {});
    UIImage* fill = ScreenLook::Picture(blast, "Fill", SpriteSet::CIRCLE, {RING - 6, RING - 6}, BLAST, {});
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
    face->SetSprite(SpriteSet::Default().Get(SpriteSet::CIRCLE));
    face->SetType(UIImage::Type::Simple);
    if (auto* label = b.button->GetNode()->GetComponentInChildren<Text>()) label->SetFontSize(22);
    auto* feel = b.button->GetNode()->AddComponent<UI::UIButton>();
    auto& punch = feel->Entry(UI::UIButtonAnimType::Click, UI::InOut::UIBaseAnimationType::Scale);
    punch.enabled = true;
    punch.targetValue = {0.22f, 0.22f, 0};
    punch.time = 0.3f;
    punch.punchVibrato = 6;
    return b;
}

}  // namespace

MainHud* MainHudScreen::Build() {
    engine::Canvas* canvas = engine::Canvas::Create("HudCanvas", SORT_ORDER);
    Node* root = UIFactory::MakeRect(canvas->GetNode(), "Hud", {})->GetNode();
    RectTransform::Of(root)->Stretch();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);  // hidden until play begins
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(HudController());
    auto* animation = root->AddComponent<MainHudAnimation>();
    animation->m_animator = animator;
    auto* earnings = root->AddComponent<LimitedTimeValue>();

    // --- the top: wallet, recent gain, level and experience ---
    Node* top = Band(root, "TopBar", true, TOP_BAR_HEIGHT)->GetNode();
    Text* coins = Wallet(top, "Coins", SpriteSet::COIN, {-170, 60});
    Text* gems = Wallet(top, "Gems", SpriteSet::GEM, {170, 60});
    Text* lastEarn = Label(top, "LastEarn", "", 36, {220, 50}, {-150, 6}, GOLD);
    lastEarn->SetOutline(Color::FromHex(0x8a4b00), 3);

    UIImage* bar = ScreenLook::Picture(top, "ExpBar", SpriteSet::PILL, {440, 36}, INK, {40, -60});
    bar->SetPixelsPerUnitMultiplier(31.0f / 36);
    UIImage* fill = ScreenLook::Picture(bar->GetNode(), "Fill", SpriteSet::PILL_FILL, {}, XP, {});
    fill->GetRectTransform()->Stretch();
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
    warning->GetNode()->SetActive(false);
    UIImage* badge =
        ScreenLook::Picture(top, "LevelBadge", SpriteSet::STAR_ON, {104, 104}, Color::White(), {-220, -58});
    Text* level = Label(badge->GetNode(), "Level", "1", 34, {90, 60}, {0, -4});
    level->SetOutline(Color::FromHex(0x9a5a00), 3);

    // --- the bottom: the coin queue and the countdown to the next coin ---
    Node* bottom = Band(root, "BottomBar", false, BOTTOM_BAR_HEIGHT)->GetNode();
    constexpr int SLOTS = CoinQueueRecover::SLOT_COUNT;
    constexpr float SLOT_STEP = 62;
    UIImage* tray =
        ScreenLook::Picture(bottom, "CoinQueue", SpriteSet::PILL, {SLOTS * SLOT_STEP + 30, 76}, INK, {0, 8});
    tray->SetPixelsPerUnitMultiplier(1.03f);
    auto* queue = tray->GetNode()->AddComponent<CoinQueueUI>();
    for (int i = 0; i < SLOTS; ++i) {
        float x = (static_cast<float>(i) - (SLOTS - 1) / 2.0f) * SLOT_STEP;
        // An empty socket under every slot, so a used slot still shows where the coin comes back.
        ScreenLook::Picture(tray->GetNode(), "Socket" + std::to_string(i), SpriteSet::CIRCLE, {46, 46},
                            Color::FromHex(0x000000, 0.35f), {x, 0});
        queue->m_coinImages.emplace_back(ScreenLook::Picture(
            tray->GetNode(), "Coin" + std::to_string(i), SpriteSet::COIN, {56, 56}, Color::White(), {x, 1}));
    }
    UIImage* nextIn = ScreenLook::Picture(bottom, "NextCoin", SpriteSet::CIRCLE, {70, 70}, INK,
                                          {(SLOTS * SLOT_STEP + 30) / 2 + 50, 8});
    Text* seconds = Label(nextIn->GetNode(), "Seconds", "", 30, {70, 50}, {0, 0}, GOLD);
    auto* regeneration = bottom->AddComponent<UICoinRegeneration>();
    regeneration->m_text = seconds;
    regeneration->m_imageNextIn = nextIn;
    seconds->SetEnabled(false);
    nextIn->SetEnabled(false);
    BlastMeter blast = BuildBlastMeter(bottom, {-(SLOTS * SLOT_STEP + 30) / 2 - 76, 10});

    auto* hud = root->AddComponent<MainHud>();
    hud->m_coinText = coins;
    hud->m_gemText = gems;
    hud->m_levelText = level;
    hud->m_expText = exp;
    hud->m_lastEarnText = lastEarn;
    hud->m_expProgressImage = fill;
    hud->m_coinQueueUI = queue;
    hud->m_lastEarnValue = earnings;
    hud->m_saveWarning = warning->GetNode();
    hud->m_saveWarningText = warningText;
    hud->m_blast = blast.meter;
    hud->m_buttonBlast = blast.button;
    hud->m_blastReady = blast.ready;
    return hud;
}

}  // namespace TavrelGame::GameShuvel
