/*
 * Builds the popup that offers free gems or free coins for watching a video, one popup for each
 * call. The flag isGem runs through the whole build: it picks the root's name, the reward's
 * picture and amount, the words, the colours and the popup's kind, and is stored in the popup
 * component at the end. RewardShow draws the animated prize; Build adds the frame, the hint and
 * the button around it.
 */
#include "game/content/screens/FreeAdPopupScreen.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/tween/Tweens.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/hud/UIFreeAdPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteSet;
using engine::Vector2;

constexpr Vector2 PANEL_SIZE{600, 700};

// The reward under a slowly turning burst and a breathing glow, as a prize is shown.
void RewardShow(Node* panel, bool isGem) {
    // Everything in the show is placed from this node's centre, 70 above the panel's. It is filled
    // from back to front: well, burst, glow, coins or gem, sparkles, amount.
    Node* show = engine::UIFactory::MakeRect(panel, "Reward", {420, 340}, {0, 70})->GetNode();
    Color light = isGem ? Color::FromHex(0xb58cff) : ScreenLook::GOLD;
    ScreenLook::Picture(show, "Well", SpriteSet::PANEL_INSET, {500, 360}, Color::FromHex(0xffe3b0), {});
    PopupFrame::LightBurst(show, {360, 360}, light, {});
    engine::UIImage* glow = ScreenLook::Picture(show, "Glow", SpriteSet::GLOW, {300, 300}, light, {});
    engine::Tweens::Scale(glow->GetNode(), 1.1f, 0.8f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
    const char* icon = isGem ? SpriteSet::GEM : SpriteSet::COIN;
    // A gem stands alone. The two back coins are smaller, 120 against 170, and 20 lower, so they
    // peep out on both sides of the front one.
    if (!isGem) {
        // A small stack behind the front coin.
        ScreenLook::Picture(show, "Back1", icon, {120, 120}, Color::White(), {-70, -20});
        ScreenLook::Picture(show, "Back2", icon, {120, 120}, Color::White(), {70, -20});
    }
    engine::UIImage* front = ScreenLook::Picture(show, "Icon", icon, {170, 170}, Color::White(), {0, 0});
    // The icon's beat differs from the glow's on purpose of variety: there and back takes 1.2
    // against 1.6, so the two fall together only every 4.8.
    engine::Tweens::Scale(front->GetNode(), 1.06f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
    for (int i = 0; i < 3; ++i) {
        static constexpr Vector2 SPOTS[3] = {{-150, 110}, {160, 80}, {-120, -120}};
        ScreenLook::Picture(show, "Star" + std::to_string(i), SpriteSet::SPARKLE, {46, 46}, Color::White(),
                            SPOTS[i]);
    }
    // The amount comes from the popup class, so the number shown follows its constants.
    int amount = isGem ? Popup::UIFreeAdPopup::GEMS : Popup::UIFreeAdPopup::COINS;
    engine::Text* text = PopupFrame::Label(show, "Amount", "x" + std::to_string(amount), 72, {260, 90},
                                           {110, -130}, Color::White());
    text->SetOutline(isGem ? Color::FromHex(0x4a1f9a) : PopupFrame::ORANGE_INK, 4);
    text->SetShadow(Color(0, 0, 0, 0.35f), {0, -4});
}

}  // namespace

// The two kinds have different root names, so both popups can stand in one scene and still be told
// apart.
Popup::UIFreeAdPopup* FreeAdPopupScreen::Build(bool isGem) {
    Node* root = Node::Create(isGem ? GEM_NAME : COIN_NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, PANEL_SIZE, {0, 20});
    Node* panel = parts.panel;
    RewardShow(panel, isGem);
    PopupFrame::Label(panel, "Hint", isGem ? "Watch a video for free gems!" : "Watch a video for free coins!",
                      30, {540, 44}, {0, -160}, PopupFrame::TEXT_INK);
    engine::Button* collect = PopupFrame::PunchButton(panel, "Collect", "WATCH", {340, 110},
                                                      PopupFrame::GREEN, {0, -266}, SpriteSet::VIDEO);
    PopupFrame::Finish(parts, isGem ? "FREE GEMS" : "FREE COINS", false,
                       isGem ? PopupFrame::PURPLE : PopupFrame::ORANGE,
                       isGem ? Color::FromHex(0x4a1f9a) : PopupFrame::ORANGE_INK);
    // The kind registered here and m_isGem below must come from the same flag, or a popup of one
    // kind would carry the other's reward.
    PopupFrame::MakePopup(parts, isGem ? UI::UIPopupNameType::FreeGem : UI::UIPopupNameType::FreeCoin);
    auto* popup = root->AddComponent<Popup::UIFreeAdPopup>();
    popup->m_buttonQuit = parts.close;
    popup->m_buttonCollect = collect;
    popup->m_isGem = isGem;
    return popup;
}

}  // namespace TavrelGame::GameShuvel
