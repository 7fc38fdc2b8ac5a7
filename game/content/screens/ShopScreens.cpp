/*
 * Builds the two shop panels and the shop's four popups. Build makes the panels through one
 * template, ShopPanel, which lays out the top bar and calls Cards, which in turn places a Card for
 * each product in the list; the banners to the other shop are added once the panels exist. The
 * popups each get a root of their own and follow one order: open the frame, fill its panel, finish
 * it, mark its kind, add the component and hand it the parts. Text that changes while the game
 * runs starts as a placeholder here, and its label is passed to the component.
 */
#include "game/content/screens/ShopScreens.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/features/ShopDataDef.h"
#include "game/hud/MainHud.h"
#include "game/hud/ShopItem.h"
#include "game/hud/UIActivateCoinPopup.h"
#include "game/hud/UIBeginnerKitPopup.h"
#include "game/hud/UIBoostsPopup.h"
#include "game/hud/UICoinShopPanel.h"
#include "game/hud/UIGemShopPanel.h"
#include "game/hud/UINoMoreCoinPopup.h"
#include "game/hud/UIPanelShareBackground.h"
#include "game/hud/UIVirtureItemText.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SpriteSet;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;
using Shop::ProductDescType;

// Higher than the 20 of the prize and settings popups, so these open in front of them.
constexpr int POPUP_SORT_ORDER = 30;
constexpr float TOP_BAR_HEIGHT = 170;  // as the prize panel's
// Two cards and the gap make 300 * 2 + 26 = 626 units. The cards' area and the ad strip are both
// computed from this sum, so a new card width or gap carries through to them.
constexpr Vector2 CARD_SIZE{300, 330};
constexpr float STRIP_HEIGHT = 150;
constexpr float CARD_GAP = 26;
const Color COIN_GLOW = Color::FromHex(0xffc23a, 0.55f);
const Color GEM_GLOW = Color::FromHex(0x5ad1ff, 0.55f);

// A pile of the currency's icons, more for a bigger pack.
void Pile(Node* parent, const char* sprite, int size, Vector2 at) {
    // Six places, so size must stay within 0 to 5. The lists in this file reach 3 at most for a
    // pile, which gives four icons.
    static const Vector2 SPOTS[] = {{0, 0}, {-46, -18}, {46, -18}, {-24, 30}, {26, 30}, {0, 56}};
    int count = 1 + size;
    // Counts down so that icon 0, the one in the centre, is made last and lies in front of the
    // others.
    for (int i = count - 1; i >= 0; --i)
        ScreenLook::Picture(parent, "Icon" + std::to_string(i), sprite, {96, 96}, Color::White(),
                            {at.x + SPOTS[i].x, at.y + SPOTS[i].y});
}

// One product's card: its picture, its count, its name and the button that buys it.
Shop::ShopItem* Card(Node* parent, ProductDescType type, int size, Vector2 at) {
    // May be null when there is no description for the type; the name then falls back to the
    // type's own name and the ad strip's description to an empty text, so the card is still built.
    const Shop::ProductDesc* product = Shop::DataDef::Product(type);
    std::string name = Shop::ProductDescTypeName(type);
    Vector2 cardSize =
        type == ProductDescType::NoAd ? Vector2{CARD_SIZE.x * 2 + CARD_GAP, STRIP_HEIGHT} : CARD_SIZE;
    UIImage* card = ScreenLook::Picture(parent, name, SpriteSet::PANEL, cardSize, PopupFrame::CREAM, at);
    Node* n = card->GetNode();
    bool gem = Shop::DataDef::ProductVirtuelItemType(type) == VirtualItemType::Gem;
    bool noAd = type == ProductDescType::NoAd;
    engine::Text* count = nullptr;
    engine::Button* buy = nullptr;
    engine::Text* note = nullptr;
    if (noAd) {
        // A wide strip: the crossed-out ad, what it is, and its button.
        float left = -CARD_SIZE.x - CARD_GAP / 2 + 90;
        // The strip is 626 wide, so its left edge is at -313 and left comes to -223, which is 90
        // units in. The screen, its letters and the slash share that point.
        ScreenLook::Picture(n, "Screen", SpriteSet::PANEL_INSET, {130, 96}, ScreenLook::INK, {left, 0});
        PopupFrame::Label(n, "Ad", "AD", 44, {120, 70}, {left, 2}, Color::White())
            ->SetOutline(ScreenLook::INK, 3);
        // Made after the letters so that it crosses over them; the turn of 32 degrees is set on
        // its node, since the picture itself is a level pill.
        UIImage* slash =
            ScreenLook::Picture(n, "Slash", SpriteSet::PILL, {150, 18}, Color::FromHex(0xff4d5e), {left, 0});
        slash->GetNode()->SetLocalEulerAngles({0, 0, 32});
        PopupFrame::Label(n, "Name", product ? product->name : name, 34, {240, 50}, {-40, 22},
                          PopupFrame::TEXT_INK);
        PopupFrame::Label(n, "Desc", product ? product->desc : "", 20, {260, 50}, {-40, -22},
                          PopupFrame::TEXT_INK);
        buy = PopupFrame::PunchButton(n, "Buy", "REMOVE", {190, 80}, PopupFrame::GREEN, {200, 10});
        note = PopupFrame::Label(n, "Note", "", 16, {230, 26}, {200, -50}, Color::White().WithAlpha(0.95f));
    } else {
        ScreenLook::Picture(n, "Glow", SpriteSet::GLOW, {260, 220}, gem ? GEM_GLOW : COIN_GLOW, {0, 75});
        Pile(n, gem ? SpriteSet::GEM : SpriteSet::COIN, size, {0, 66});
        count = PopupFrame::Label(n, "Count", "0", 52, {260, 70}, {0, -8}, Color::White());
        count->SetOutline(gem ? Color::FromHex(0x1f5fa8) : PopupFrame::ORANGE_INK, 4);
        count->SetShadow(Color(0, 0, 0, 0.35f), {0, -4});
        PopupFrame::Label(n, "Name", product ? product->name : name, 24, {270, 40}, {0, -54},
                          PopupFrame::TEXT_INK);
        buy = PopupFrame::PunchButton(n, "Buy", "BUY", {210, 74}, PopupFrame::GREEN, {0, -102});
        note = PopupFrame::Label(n, "Note", "", 16, {270, 24}, {0, -146}, Color::White().WithAlpha(0.95f));
    }
    // Both branches have set note by now, so it needs no check; count does not have that
    // guarantee.
    note->SetOutline(ScreenLook::INK, 2.5f);
    auto* item = n->AddComponent<Shop::ShopItem>();
    // The ad strip has no amount to show, so its m_countText is null. Code in ShopItem that
    // touches the count has to allow for that.
    item->m_button = buy;
    item->m_countText = count;
    item->m_noteText = note;
    item->m_productDescType = type;
    return item;
}

// Two cards a row under the top bar, from the top; the ads' removal as a strip under them.
void Cards(Node* panel, const std::vector<ProductDescType>& types) {
    RectTransform* area = UIFactory::MakeRect(panel, "Cards", {CARD_SIZE.x * 2 + CARD_GAP, 900});
    // The area hangs from the middle of the panel's top edge, with its pivot on its own top edge,
    // so the cards start 190 units down (the bar's 170 and 20 more) on a panel of any height.
    area->SetAnchors({0.5f, 1}, {0.5f, 1});
    area->SetPivot({0.5f, 1});
    area->SetAnchoredPosition({0, -TOP_BAR_HEIGHT - 20});
    for (size_t i = 0; i < types.size(); ++i) {
        // Columns sit at -163 and 163, half of card plus gap on either side of the middle.
        float x = (i % 2 == 0 ? -1.0f : 1.0f) * (CARD_SIZE.x + CARD_GAP) / 2;
        // Card positions count from the area's centre, and the area is 900 high, so 450 is its
        // top. Rows have their centres at 285, then -71, then -427, a step of 356. The division i
        // / 2 is on whole numbers and gives the row.
        float y = 450 - CARD_SIZE.y / 2 - static_cast<float>(i / 2) * (CARD_SIZE.y + CARD_GAP);
        if (i + 1 == types.size() && i % 2 == 0) x = 0;  // a last card alone sits in the middle
        // The strip is lower than a card, so it is raised by 90 to keep the usual gap: in the coin
        // shop it moves from -427 to -337, its top at -262, which is 26 below the second row's
        // bottom at -236. This and its width fit when NoAd comes last and alone in its row, as it
        // does there.
        if (types[i] == ProductDescType::NoAd) y += (CARD_SIZE.y - STRIP_HEIGHT) / 2;
        // The pile's size follows the place in the list and not the amount sold, so packs should
        // be listed from small to large. Places 0 to 3 give sizes 0 to 3, and place 4 gives 2.
        Card(area->GetNode(), types[i], static_cast<int>(i % 4) + (static_cast<int>(i) / 4) * 2, {x, y});
    }
}

// The banner at the bottom that leads to the other shop.
engine::Button* OtherShopBanner(Node* panel, const std::string& label, const char* icon, Color tint) {
    engine::Button* button =
        PopupFrame::PunchButton(panel, "OtherShop", label, {560, 110}, tint, {0, 0}, icon);
    // The button is made at the panel's centre and then tied to the bottom edge, so the 110 units
    // are measured up from there and the banner keeps its distance on a taller screen.
    RectTransform* rt = RectTransform::Of(button->GetNode());
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, 110});
    return button;
}

// Shared by both shops. Panel must be a component with the fields m_canvasGroup,
// m_panelShareBackground and m_backButton; what differs between the shops, the button to the other
// one, is left for the caller to set.
template <typename Panel>
Panel* ShopPanel(Node* canvas, UIPanel::UIPanelShareBackground* background, const std::string& name,
                 const std::string& title, VirtualItemType wallet,
                 const std::vector<ProductDescType>& types) {
    RectTransform* frame = UIFactory::MakeRect(canvas, name, {});
    // The frame is made without a size and takes the canvas's by stretching, so the anchors of the
    // cards and the banner refer to the edges of the whole canvas.
    frame->Stretch();
    Node* node = frame->GetNode();
    auto* group = node->AddComponent<engine::CanvasGroup>();
    bool gems = wallet == VirtualItemType::Gem;
    PopupFrame::TopBar bar = PopupFrame::PanelTopBar(
        node, TOP_BAR_HEIGHT, title, 330, gems ? "Gems" : "Coins", gems ? SpriteSet::GEM : SpriteSet::COIN);
    // The bar's amount label gets a component of its own that is told which currency it stands
    // for, so the panel is not handed the wallet text.
    bar.amount->GetNode()->AddComponent<UIVirtureItemText>()->m_itemType = wallet;
    engine::Button* back = bar.back;
    Cards(node, types);
    auto* panel = node->AddComponent<Panel>();
    panel->m_canvasGroup = group;
    panel->m_panelShareBackground = background;
    panel->m_backButton = back;
    return panel;
}

// Returns nothing, like the other popup builders here: the kind given to MakePopup is what marks
// the window for the rest of the game.
void BuildBoosts() {
    Node* root = Node::Create("BoostsPopup");
    PopupFrame::Parts parts = PopupFrame::Begin(*root, POPUP_SORT_ORDER, {600, 720}, {0, 10});
    Node* panel = parts.panel;
    PopupFrame::Label(panel, "Lead", "Spend gems for a boost!", 30, {520, 50}, {0, 250},
                      PopupFrame::TEXT_INK);
    // Builds one offer row and returns its buy button, the one part of it the popup needs. Rows
    // are 150 high, so the centres at 110 and -60 leave 20 units between them.
    auto row = [panel](const std::string& name, const std::string& what, const char* icon, float y) {
        UIImage* plate = ScreenLook::Picture(panel, name, SpriteSet::PANEL_INSET, {520, 150},
                                             Color::FromHex(0xf3e3c8), {0, y});
        ScreenLook::Picture(plate->GetNode(), "Glow", SpriteSet::GLOW, {170, 150}, COIN_GLOW, {-180, 0});
        ScreenLook::Picture(plate->GetNode(), "Icon", icon, {96, 96}, Color::White(), {-180, 0});
        PopupFrame::Label(plate->GetNode(), "What", what, 28, {230, 90}, {-30, 0}, PopupFrame::TEXT_INK);
        return PopupFrame::PunchButton(plate->GetNode(), "Buy",
                                       std::to_string(Shop::UIBoostsPopup::PRIZE_DROPS * 2), {150, 84},
                                       PopupFrame::PURPLE, {165, 0}, SpriteSet::GEM);
    };
    engine::Button* prize = row("Prizes", "3 prizes dropped", SpriteSet::STAR_ON, 110);
    engine::Button* wall = row("Wall", "Side walls up", SpriteSet::LOCK, -60);
    engine::Button* toGems = PopupFrame::PunchButton(panel, "GemShop", "GET GEMS", {300, 92},
                                                     PopupFrame::BLUE, {0, -240}, SpriteSet::GEM);
    PopupFrame::Finish(parts, "BOOSTS", false, PopupFrame::PURPLE, Color::FromHex(0x4a1f8a));
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::Boosts);
    auto* popup = root->AddComponent<Shop::UIBoostsPopup>();
    popup->m_buttonQuit = parts.close;
    popup->m_buttonPrize = prize;
    popup->m_buttonWall = wall;
    popup->m_buttonGotoGemShop = toGems;
}

void BuildActivateCoin() {
    Node* root = Node::Create("ActivateCoinPopup");
    PopupFrame::Parts parts = PopupFrame::Begin(*root, POPUP_SORT_ORDER, {560, 560}, {0, 10});
    Node* panel = parts.panel;
    ScreenLook::Picture(panel, "Glow", SpriteSet::GLOW, {300, 260}, COIN_GLOW, {0, 110});
    UIImage* image =
        ScreenLook::Picture(panel, "Image", SpriteSet::COIN, {170, 170}, Color::White(), {0, 110});
    engine::Text* title =
        PopupFrame::Label(panel, "What", "GIANT COIN", 40, {480, 60}, {0, -20}, PopupFrame::TEXT_INK);
    engine::Button* ok =
        PopupFrame::PunchButton(panel, "Ok", "6", {220, 96}, PopupFrame::PURPLE, {0, -160}, SpriteSet::GEM);
    PopupFrame::Finish(parts, "SPECIAL COIN", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::ActivateCoin);
    auto* popup = root->AddComponent<Shop::UIActivateCoinPopup>();
    popup->m_buttonQuit = parts.close;
    popup->m_buttonOk = ok;
    popup->m_textTitle = title;
    popup->m_image = image;
    // The popup gets the image together with two sprite names, so the same window can show either
    // the coin or the wall. It is built showing the coin.
    popup->m_spriteCoin = SpriteSet::COIN;
    popup->m_spriteWall = SpriteSet::LOCK;
}

void BuildNoMoreCoin() {
    Node* root = Node::Create("NoMoreCoinPopup");
    PopupFrame::Parts parts = PopupFrame::Begin(*root, POPUP_SORT_ORDER, {560, 600}, {0, 10});
    Node* panel = parts.panel;
    ScreenLook::Picture(panel, "Glow", SpriteSet::GLOW, {280, 240}, COIN_GLOW, {0, 140});
    ScreenLook::Picture(panel, "Coin", SpriteSet::COIN_OFF, {150, 150}, Color::White(), {0, 140});
    // The line break is deliberate in the layout: the second line reads on into the timer pill
    // placed right below it.
    PopupFrame::Label(panel, "Lead", "Out of coins!\nA free coin comes in", 30, {480, 100}, {0, 10},
                      PopupFrame::TEXT_INK);
    UIImage* pill =
        ScreenLook::Picture(panel, "Timer", SpriteSet::PILL, {230, 70}, ScreenLook::INK, {0, -78});
    ScreenLook::Picture(pill->GetNode(), "Clock", SpriteSet::CLOCK, {56, 56}, Color::White(), {-76, 0});
    engine::Text* time =
        PopupFrame::Label(pill->GetNode(), "Time", "00:00", 36, {140, 60}, {22, 0}, ScreenLook::GOLD);
    engine::Button* ok = PopupFrame::PunchButton(panel, "Ok", "GET COINS", {300, 96}, PopupFrame::GREEN,
                                                 {0, -190}, SpriteSet::COIN);
    PopupFrame::Finish(parts, "NO COINS", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::NoMoreCoin);
    auto* popup = root->AddComponent<Shop::UINoMoreCoinPopup>();
    popup->m_buttonQuit = parts.close;
    popup->m_buttonOk = ok;
    popup->m_textTime = time;
}

void BuildBeginnerKit() {
    Node* root = Node::Create("BeginnerKitPopup");
    PopupFrame::Parts parts = PopupFrame::Begin(*root, POPUP_SORT_ORDER, {600, 680}, {0, 10});
    Node* panel = parts.panel;
    PopupFrame::Label(panel, "Lead", "A one-time welcome bundle!", 28, {520, 50}, {0, 250},
                      PopupFrame::TEXT_INK);
    // Makes one amount with its glow and icon, and returns the label that will hold the number.
    // Node names are formed from the given name, so the coins' and gems' nodes stay distinct under
    // the same panel.
    auto count = [panel](const std::string& name, const char* icon, Color glow, float x) {
        ScreenLook::Picture(panel, name + "Glow", SpriteSet::GLOW, {230, 210}, glow, {x, 120});
        ScreenLook::Picture(panel, name + "Icon", icon, {130, 130}, Color::White(), {x, 130});
        engine::Text* text = PopupFrame::Label(panel, name, "0", 46, {220, 64}, {x, 30}, Color::White());
        text->SetOutline(PopupFrame::ORANGE_INK, 4);
        return text;
    };
    engine::Text* coins = count("Coins", SpriteSet::COIN, COIN_GLOW, -130);
    engine::Text* gems = count("Gems", SpriteSet::GEM, GEM_GLOW, 130);
    UIImage* pill =
        ScreenLook::Picture(panel, "Timer", SpriteSet::PILL, {300, 70}, ScreenLook::INK, {0, -70});
    ScreenLook::Picture(pill->GetNode(), "Clock", SpriteSet::CLOCK, {56, 56}, Color::White(), {-108, 0});
    engine::Text* time =
        PopupFrame::Label(pill->GetNode(), "Time", "00:00:00", 36, {210, 60}, {24, 0}, ScreenLook::GOLD);
    engine::Button* ok =
        PopupFrame::PunchButton(panel, "Ok", "GET IT", {300, 96}, PopupFrame::GREEN, {0, -180});
    engine::Text* note = PopupFrame::Label(panel, "Note", "", 20, {400, 30}, {0, -250}, PopupFrame::TEXT_INK);
    PopupFrame::Finish(parts, "BEGINNER KIT", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::BeginnerKit);
    auto* popup = root->AddComponent<Shop::UIBeginnerKitPopup>();
    popup->m_buttonQuit = parts.close;
    popup->m_buttonOk = ok;
    popup->m_textTime = time;
    popup->m_textCoinCount = coins;
    popup->m_textGemCount = gems;
    popup->m_textNote = note;
}

}  // namespace

void ShopScreens::Build(MainHud* hud, engine::Node* panelCanvas,
                        UIPanel::UIPanelShareBackground* background) {
    // Without a canvas the panels are skipped and the HUD's fields are left as they were, but the
    // popups are built all the same, since they have their own roots.
    if (panelCanvas) {
        auto* coins = ShopPanel<UIPanel::UICoinShopPanel>(
            panelCanvas, background, "CoinShopPanel", "COIN SHOP", VirtualItemType::Coin,
            {ProductDescType::Coin50, ProductDescType::Coin300, ProductDescType::Coin750,
             ProductDescType::Coin1800, ProductDescType::NoAd});
        coins->m_buttonGetMore =
            OtherShopBanner(coins->GetNode(), "MORE GEMS", SpriteSet::GEM, PopupFrame::PURPLE);
        auto* gems = ShopPanel<UIPanel::UIGemShopPanel>(
            panelCanvas, background, "GemShopPanel", "GEM SHOP", VirtualItemType::Gem,
            {ProductDescType::Gem20, ProductDescType::Gem120, ProductDescType::Gem400});
        gems->m_buttonGetCoin =
            OtherShopBanner(gems->GetNode(), "MORE COINS", SpriteSet::COIN, PopupFrame::ORANGE);
        // The HUD may be null; the panels then exist under the canvas without the HUD knowing
        // them.
        if (hud) {
            hud->m_coinShopPanel = coins;
            hud->m_gemShopPanel = gems;
        }
    }
    BuildBoosts();
    BuildActivateCoin();
    BuildNoMoreCoin();
    BuildBeginnerKit();
}

}  // namespace TavrelGame::GameShuvel
