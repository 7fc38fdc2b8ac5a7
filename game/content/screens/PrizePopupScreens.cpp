/*
 * Builds two popup windows node by node and returns the component that drives each. Both builders
 * take the same path: make a root, open a frame on it, place pictures and labels on the frame's
 * panel, finish the frame, mark the root with its popup kind, then add the popup's component and
 * give it the parts it works on. Nothing is kept here between calls, so a second call builds a
 * second window.
 */
#include "game/content/screens/PrizePopupScreens.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/hud/UIPrizeInfoPopup.h"
#include "game/hud/UISellPrizePopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteSet;
using engine::UIFactory;
using engine::Vector2;

constexpr Vector2 SELL_SIZE{580, 680};
constexpr Vector2 INFO_SIZE{600, 620};
// The row's picture at the size it has in the row's neighbour spacing the popup uses (a stand every 125
// units).
constexpr Vector2 PICTURE_SIZE{500, 156.25f};
// The window measures 150 by 156.25 before scaling, so at 1.6 it covers 240 by 250 units of the
// panel. The picture is its child and grows with it, so offsets inside the window stay in the
// picture's own units.
constexpr float WINDOW_SCALE = 1.6f;

}  // namespace

Popup::UISellPrizePopup* PrizePopupScreens::BuildSell() {
    Node* root = Node::Create(SELL_NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, SELL_SIZE, {0, 10});
    Node* panel = parts.panel;
    ScreenLook::Picture(panel, "Glow", SpriteSet::GLOW, {360, 300}, ScreenLook::GOLD.WithAlpha(0.55f),
                        {0, 140});
    // The window shows one stand of the row's picture: the picture slides so the colour's model is in it.
    engine::RectTransform* window =
        UIFactory::MakeRect(panel, "ModelWindow", {150, PICTURE_SIZE.y}, {0, 130});
    window->GetNode()->AddComponent<engine::RectMask>();
    window->GetNode()->SetLocalScale({WINDOW_SCALE, WINDOW_SCALE, 1});
    // Four stands of 125 units make the width of 500, and 156.25 keeps the 1024 by 320 shape of
    // the prize texture, so the models are not stretched. The stands' centres lie at -187.5,
    // -62.5, 62.5 and 187.5. With the picture at x 0 the window falls between the second and
    // third, so the picture has to be slid before one model stands in the middle.
    auto* raw = UIFactory::MakeRect(window->GetNode(), "Model", PICTURE_SIZE)
                    ->GetNode()
                    ->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    engine::Text* title =
        PopupFrame::Label(panel, "Offer", "", 30, {530, 90}, {0, -42}, PopupFrame::TEXT_INK);
    engine::UIImage* pill =
        ScreenLook::Picture(panel, "Held", SpriteSet::PILL, {240, 56}, ScreenLook::INK, {0, -128});
    pill->SetPixelsPerUnitMultiplier(31.0f / 28);
    PopupFrame::Label(pill->GetNode(), "Caption", "You have", 26, {140, 50}, {-40, 1},
                      Color::White().WithAlpha(0.8f));
    engine::Text* count =
        PopupFrame::Label(pill->GetNode(), "Count", "x0", 30, {80, 50}, {72, 1}, ScreenLook::GOLD);
    engine::Button* sell = PopupFrame::PunchButton(panel, "Sell", "SELL", {300, 104}, PopupFrame::GREEN,
                                                   {0, -240}, SpriteSet::COIN);
    PopupFrame::Finish(parts, "SELL PRIZE", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::SellPrize);
    // The component goes on the root after the frame is finished, and its fields are assigned once
    // AddComponent has returned.
    auto* popup = root->AddComponent<Popup::UISellPrizePopup>();
    popup->m_textCount = count;
    popup->m_rawImage = raw;
    popup->m_buttonQuit = parts.close;
    popup->m_buttonSell = sell;
    popup->m_textTitle = title;
    return popup;
}

Popup::UIPrizeInfoPopup* PrizePopupScreens::BuildInfo() {
    Node* root = Node::Create(INFO_NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, INFO_SIZE, {0, 10});
    Node* panel = parts.panel;
    ScreenLook::Picture(panel, "Glow", SpriteSet::GLOW, {260, 260}, ScreenLook::GOLD.WithAlpha(0.6f),
                        {0, 170});
    ScreenLook::Picture(panel, "Star", SpriteSet::STAR_ON, {150, 150}, Color::White(), {0, 170});
    engine::Text* text =
        PopupFrame::Label(panel, "Description", "", 28, {520, 130}, {0, 20}, PopupFrame::TEXT_INK);
    text->SetFontStyle(engine::Text::FontStyle::Normal);
    engine::UIImage* card =
        ScreenLook::Picture(panel, "Sets", SpriteSet::PANEL_INSET, {520, 130}, Color::White(), {0, -124});
    engine::Text* ability =
        PopupFrame::Label(card->GetNode(), "Ability", "", 26, {480, 110}, {0, 0}, Color::FromHex(0x6b3fb0));
    PopupFrame::PunchButton(panel, "Ok", "OK", {240, 96}, PopupFrame::GREEN, {0, -248}, nullptr, true);
    PopupFrame::Finish(parts, "", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::PrizeInfo);
    auto* popup = root->AddComponent<Popup::UIPrizeInfoPopup>();
    // Here m_textTitle is the frame's own title, while in the sell popup it is the offer line
    // inside the panel.
    popup->m_textTitle = parts.title;
    popup->m_textInfo = text;
    popup->m_buttonQuit = parts.close;
    popup->m_textAbility = ability;
    return popup;
}

}  // namespace TavrelGame::GameShuvel
