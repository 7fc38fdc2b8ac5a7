/*
 * Builds the spin shop as a node tree with two pages of equal size on one panel: the package
 * cards, and a page for too few gems that starts hidden. Build opens the popup frame, fills both
 * pages, finishes the frame and then hands the pages, buttons and start callback to the
 * UIBuySpinsPopup component on the root. PackageCard makes one row and wires up that row's own
 * UISpinsItem.
 */
#include "game/content/screens/SpinShopPopupScreen.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/features/UIBuySpinsPopup.h"
#include "game/features/UISpinsItem.h"
#include "game/hud/MainHud.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteSet;
using engine::Vector2;

constexpr Vector2 PANEL_SIZE{620, 760};
constexpr Vector2 CARD_SIZE{540, 150};

// A card: the spins with their count and note, and the price on the buy button.
Spin::UISpinsItem* PackageCard(Node* page, int index, const SpinShopPopupScreen::Package& package, float y) {
    // Node names count from 1 while `index` counts from 0, so the first card is "Package1".
    engine::UIImage* card = ScreenLook::Picture(page, "Package" + std::to_string(index + 1),
                                                SpriteSet::PANEL_INSET, CARD_SIZE, Color::White(), {0, y});
    Node* n = card->GetNode();
    // Badge and buy button are placed from the card's edges: with a width of 540 they land at -270
    // + 78 = -192 and 270 - 105 = 165. A new CARD_SIZE.x moves them along, but not the two texts,
    // whose x is fixed at -40.
    ScreenLook::Picture(n, "Badge", SpriteSet::CIRCLE, {112, 112}, ScreenLook::INK,
                        {-CARD_SIZE.x / 2 + 78, 0});
    ScreenLook::Picture(n, "Icon", SpriteSet::SPIN, {92, 92}, Color::White(), {-CARD_SIZE.x / 2 + 78, 2});
    auto* item = n->AddComponent<Spin::UISpinsItem>();
    // The numbers the item holds and the captions drawn below come from the same package, so they
    // agree from the start.
    item->m_defSpinCount = package.spins;
    item->m_defGemsCount = package.gems;
    item->m_spinsCountText = PopupFrame::Label(n, "Spins", "x" + std::to_string(package.spins), 44, {180, 60},
                                               {-40, 18}, PopupFrame::TEXT_INK);
    item->m_spinInfoText = PopupFrame::Label(n, "Info", package.info, 26, {180, 40}, {-40, -30},
                                             PopupFrame::TEXT_INK.WithAlpha(0.65f));
    engine::Button* buy =
        PopupFrame::PunchButton(n, "Buy", std::to_string(package.gems), {170, 92}, PopupFrame::GREEN,
                                {CARD_SIZE.x / 2 - 105, 0}, SpriteSet::GEM);
    item->m_buttonBuy = buy;
    // The price text is looked up by node name; without a "Label" child, m_gemsCountText stays
    // unset.
    if (Node* label = buy->GetNode()->Find("Label"))
        item->m_gemsCountText = label->GetComponent<engine::Text>();
    return item;
}

}  // namespace

Spin::UIBuySpinsPopup* SpinShopPopupScreen::Build(MainHud* hud) {
    Node* root = Node::Create(NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, PANEL_SIZE, {0, 20});
    Node* normal = engine::UIFactory::MakeRect(parts.panel, "Packages", PANEL_SIZE)->GetNode();
    auto* shop = root->AddComponent<Spin::UIBuySpinsPopup>();
    PopupFrame::Label(normal, "Lead", "More spins, more prizes!", 32, {540, 50}, {0, 250},
                      PopupFrame::TEXT_INK);
    // Rows step down by 150 + 22 = 172, giving 140, -32 and -204. The third card ends at -279,
    // inside the panel's half height of 380; a fourth would reach -451 and stick out below.
    float y = 140;
    int index = 0;
    for (const Package& package : PACKAGES) {
        shop->m_spinItems.emplace_back(PackageCard(normal, index++, package, y));
        y -= CARD_SIZE.y + 22;
    }
    Node* notEnough = engine::UIFactory::MakeRect(parts.panel, "NotEnough", PANEL_SIZE)->GetNode();
    ScreenLook::Picture(notEnough, "Gem", SpriteSet::GEM, {200, 200}, Color::White(), {0, 120});
    PopupFrame::Label(notEnough, "Text", "Not enough gems!", 44, {540, 70}, {0, -40}, PopupFrame::TEXT_INK);
    shop->m_buttonBuyGem = PopupFrame::PunchButton(notEnough, "GetGems", "GET GEMS", {360, 110},
                                                   PopupFrame::BLUE, {0, -190}, SpriteSet::GEM);
    // Both pages cover the same area of the panel, so only one may be active at a time.
    notEnough->SetActive(false);
    PopupFrame::Finish(parts, "SPIN SHOP", false, PopupFrame::PURPLE, Color::FromHex(0x4a2390));
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::SpinShop);
    shop->m_buttonQuit = parts.close;
    shop->m_normalPanel = normal;
    shop->m_notEnoughPanel = notEnough;
    // The callback outlives this call, so it holds a Ref and asks it again on each use; when the
    // HUD is gone, the call does nothing.
    engine::Ref<MainHud> owner(hud);
    shop->m_startSpin = [owner] {
        if (MainHud* h = owner.Get()) h->StartSpin();
    };
    return shop;
}

}  // namespace TavrelGame::GameShuvel
