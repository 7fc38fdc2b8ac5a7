/*
 * Builds a how-to-play popup as an object template. Registration only hands the template registry
 * a path and a builder function. When run, the builder has PopupFrame set up the frame, then
 * passes the resulting panel to small helpers that fill it with a coin, a hint, three steps and a
 * button. Each helper creates its nodes and sets the entrance motions on them itself, so layout
 * and timing sit side by side. The same set of parts then goes on to be finished and made a popup,
 * and the root is reported to the HUD last.
 */
#include "game/content/SamplePopup.h"
#include "game/content/ScreenLook.h"

#include <array>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/UIFactory.h"
#include "engine/io/Templates.h"
#include "game/content/screens/PopupFrame.h"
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
using engine::UIFactory;
using engine::Vector2;
using UI::UIButton;
using UI::UIButtonAnimType;
using UI::InOut::MoveType;
using UI::InOut::UIAnimationType;
using UI::InOut::UIBaseAnimationType;
using UI::InOut::UIInOutAnimation;

constexpr Color INK = ScreenLook::INK;
constexpr Color GOLD = ScreenLook::GOLD;
// The helpers' offsets are worked out against this size, from the panel's centre. The button, 100
// high at y -262, ends at -312, which is 28 inside the lower edge at -340; a lower panel needs new
// offsets.
constexpr Vector2 PANEL_SIZE{600, 680};

// The coin spins in from nothing in its glow.
void BuildCoin(Node* panel) {
    // The glow is made before the coin at the same centre and twice its width, so it lies behind
    // and shows all round.
    ScreenLook::Picture(panel, "Glow", SpriteSet::GLOW, {340, 340}, GOLD.WithAlpha(0.6f), {0, 165});
    auto* coin = ScreenLook::Picture(panel, "Coin", SpriteSet::COIN, {170, 170}, Color::White(), {0, 165});
    auto* spin = coin->GetNode()->AddComponent<UIInOutAnimation>();
    // Growth and turn start together after 0.2 seconds. The coin reaches full size 0.4 seconds
    // later and goes on turning for another 0.2.
    PopupFrame::Motion(spin, UIAnimationType::In, UIBaseAnimationType::Scale, {0, 0, 1}, Ease::OutBack, 0.4f,
                       0.2f);
    PopupFrame::Motion(spin, UIAnimationType::In, UIBaseAnimationType::Rotate, {0, 0, 180}, Ease::OutCubic,
                       0.6f, 0.2f);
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
        // Gives x = -170, 0 and 170; with rects 150 wide that leaves gaps of 20. The cast must
        // come before the subtraction, as an unsigned 0 - 1 would wrap round.
        float x = (static_cast<float>(i) - 1) * 170;
        engine::RectTransform* step = UIFactory::MakeRect(panel, steps[i].name, {150, 150}, {x, -118});
        ScreenLook::Picture(step->GetNode(), "Badge", SpriteSet::CIRCLE, {112, 112}, INK, {0, 18});
        ScreenLook::Picture(step->GetNode(), "Icon", steps[i].icon, {72, 72}, steps[i].tint, {0, 18});
        PopupFrame::Label(step->GetNode(), "Word", steps[i].word, 26, {150, 36}, {0, -58},
                          PopupFrame::TEXT_INK);
        // The delays fall as the index grows: 0.41 seconds for the left badge, 0.33 for the middle
        // one, 0.25 for the right one.
        auto* slide = step->GetNode()->AddComponent<UIInOutAnimation>();
        // The one that goes furthest leads, so that they never overlap on the way.
        auto& move =
            PopupFrame::Motion(slide, UIAnimationType::In, UIBaseAnimationType::Move, {}, Ease::OutCubic,
                               0.4f, 0.25f + 0.08f * static_cast<float>(steps.size() - 1 - i));
        // The motion above is given an empty vector, because the start of the slide comes from the
        // screen's edge chosen here.
        move.moveType = MoveType::LeftScreenEdge;
    }
}

// The pulsing button that closes the popup once its press punch has played.
void BuildOkButton(Node* panel) {
    engine::Button* ok = PopupFrame::PunchButton(panel, "Ok", "GOT IT!", {300, 100}, PopupFrame::GREEN,
                                                 {0, -262}, nullptr, true);
    // Depends on PunchButton having put a UIButton on the button's own node.
    auto* feel = ok->GetNode()->GetComponent<UIButton>();
    feel->m_animOnStart = true;
    auto& pulse = feel->Entry(UIButtonAnimType::Normal, UIBaseAnimationType::Scale);
    pulse.enabled = true;
    pulse.targetValue = {1, 1, 1};
    // At its widest the 300 by 100 button measures 318 by 106.
    pulse.targetValueAdjust = {1.06f, 1.06f, 1};
    pulse.easeType = Ease::InOutSine;
    pulse.time = 0.6f;
    pulse.delay = 0.6f;
}

void Build(Node& root) {
    // The content hangs under the panel made here, so this call has to come before the helpers.
    PopupFrame::Parts parts = PopupFrame::Begin(root, SamplePopup::SORT_ORDER, PANEL_SIZE, {0, 30});
    BuildCoin(parts.panel);
    PopupFrame::Label(parts.panel, "Hint", "Tap the table to drop a coin.\nPush them over the edge to win!",
                      28, {540, 84}, {0, 12}, PopupFrame::TEXT_INK);
    BuildSteps(parts.panel);
    BuildOkButton(parts.panel);
    PopupFrame::Finish(parts, "HOW TO PLAY", true);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::Other);
    // The table holds back (the pusher, the drop queue) while the popup is open.
    MainHud::RegisterUIInFront(&root);
}

}  // namespace

void SamplePopup::Register() {
    // The lookup by path makes repeat calls harmless: the first registration stays.
    if (!engine::Templates::Find(TEMPLATE_PATH)) engine::Templates::Register(TEMPLATE_PATH, &Build);
}

}  // namespace TavrelGame::GameShuvel
