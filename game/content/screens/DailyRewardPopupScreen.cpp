/*
 * Assembles the daily reward calendar as a tree of nodes and connects it to the components that
 * run it. Build registers the sprites, opens a popup frame, fills its panel with seven tiles taken
 * in order from the popup's reward table, adds the spark and the claim button, and last puts the
 * popup component on the root and hands it the controls. The tiles start out alike, with the today
 * mark and the claimed tick switched off, so this code settles the look and not which day it is.
 * Later children lie over earlier ones, so the order of creation matters.
 */
#include "game/content/screens/DailyRewardPopupScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/math/Mathf.h"
#include "engine/render/ImageCanvas.h"
#include "engine/tween/Tweens.h"
#include "game/content/ScreenLook.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/screens/PopupFrame.h"
#include "game/hud/DailyItem.h"
#include "game/hud/DailyRewardFocusEffect.h"
#include "game/hud/UIDailyRewardPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Node;
using engine::Paint;
using engine::SpriteSet;
using engine::Vector2;
using Reward = Popup::UIDailyRewardPopup::TileReward;

constexpr Vector2 PANEL_SIZE{640, 900};
constexpr Vector2 TILE_SIZE{176, 212};
// Three small tiles and the two gaps of 16 between them make 3 * 176 + 2 * 16 = 560, so the wide
// tile lines up with both ends of the rows above it. Change one of these widths and the other has
// to follow.
constexpr Vector2 WIDE_TILE_SIZE{560, 176};
constexpr Color TILE_FACE = Color::FromHex(0xdff1ff);
constexpr Color WIDE_FACE = Color::FromHex(0xffe6a8);
constexpr Color DAY_INK = Color::FromHex(0x2a5cb8);

constexpr const char* PRIZE_BOX = "DailyPrizeBox";

// A present: the mystery prize.
engine::Image DrawPrizeBox() {
    // y grows downwards on this canvas. The shadow goes first, 2 to the right of the box and 6
    // below it, then the box, the lid, and the ribbon over both: it runs from the lid's top at 36
    // to the box's bottom at 50 + 66 = 116.
    ImageCanvas c(128, 128);
    Color ribbon = Color::FromHex(0xffd75a), ribbonInk = Color::FromHex(0xc98a00);
    c.FillRoundedRect({18, 56}, {92, 64}, 10, Color(0, 0, 0, 0.25f));
    c.FillRoundedRect({16, 50}, {96, 66}, 10,
                      Paint::Linear({0, 50}, Color::FromHex(0xb26bff), {0, 116}, Color::FromHex(0x7a2fd0)));
    c.FillRoundedRect({10, 36}, {108, 26}, 8, Color::FromHex(0xc58cff));
    c.FillRect({56, 36}, {16, 80}, ribbon);
    c.FillPolygon({{64, 38}, {34, 14}, {28, 34}}, ribbon);
    c.FillPolygon({{64, 38}, {94, 14}, {100, 34}}, ribbon);
    c.FillCircle({64, 36}, 9, ribbonInk);
    c.FillStar({96, 88}, 4, 12, 3, Color(1, 1, 1, 0.9f));
    return c.TakeImage();
}

void AddIcons() {
    Content::BoardItemLooks::AddCoinIcons();
    SpriteSet& set = SpriteSet::Default();
    // The set is shared, so a second build finds the box already there and doesn't draw it again.
    if (!set.Has(PRIZE_BOX)) set.Add(PRIZE_BOX, SpriteSet::FromImage(PRIZE_BOX, DrawPrizeBox()));
}

// The dropped coin as the table shows it; gold coins as the wallet's coin.
std::string CoinSprite(EntityName coin) {
    using Look = Content::BoardItemLooks::CoinLook;
    // Three coins have a look of their own. The default takes every other name, so a new kind of
    // coin shows as the wallet's coin until it gets a case here.
    switch (coin) {
        case EntityName::WallCoin:
            return Content::BoardItemLooks::CoinIconName(Look::Wall);
        case EntityName::SilverBurstCoin:
            return Content::BoardItemLooks::CoinIconName(Look::SilverBurst);
        case EntityName::RedCoin:
            return Content::BoardItemLooks::CoinIconName(Look::Red);
        default:
            return SpriteSet::COIN;
    }
}

// Kind::Coins is an amount and shows its number, "x50" for 50; Kind::Coin is a single special coin
// and falls through to "x1".
std::string AmountText(const Reward& reward) {
    if (reward.kind == Reward::Kind::Coins) return "x" + std::to_string(reward.coins);
    if (reward.kind == Reward::Kind::Prize) return "PRIZE";
    return "x1";
}

// The reward's picture: a pile that grows with the coins, or the dropped item.
void RewardPicture(Node* bg, const Reward& reward, Vector2 at, float size) {
    if (reward.kind == Reward::Kind::Prize) {
        ScreenLook::Picture(bg, "Icon", PRIZE_BOX, {size, size}, Color::White(), at);
        return;
    }
    if (reward.kind == Reward::Kind::Coin) {
        ScreenLook::Picture(bg, "Icon", CoinSprite(reward.coin).c_str(), {size, size}, Color::White(), at);
        return;
    }
    // Back coins first, the front one last, so that it lies over the others.
    static constexpr Vector2 SPOTS[5] = {
        {-0.5f, -0.2f}, {0.5f, -0.2f}, {-0.28f, -0.1f}, {0.28f, -0.1f}, {0, 0}};
    // The pile grows in steps: 14 coins show one, 15 show three, 50 or more show five. An amount
    // of 0 would still draw one coin.
    int coins = reward.coins >= 50 ? 5 : reward.coins >= 15 ? 3 : 1;
    Node* pile = engine::UIFactory::MakeRect(bg, "Icon", {size, size}, at)->GetNode();
    // A lone coin fills the whole space; in a pile each shrinks to 78 percent to make room for the
    // offsets, about 75 wide at size 96.
    float coin = coins == 1 ? size : size * 0.78f;
    // Starting at 5 - coins takes the last spots of the list, so the front coin at index 4 is in
    // every pile: three coins use indexes 2 to 4, one uses 4 alone. The spots are fractions of the
    // size; at 96, index 2 lands at {-26.88, -9.6}.
    for (int i = 5 - coins; i < 5; ++i)
        ScreenLook::Picture(pile, "Coin" + std::to_string(i), SpriteSet::COIN, {coin, coin}, Color::White(),
                            {SPOTS[i].x * size, SPOTS[i].y * size});
}

// Builds the tile of day index + 1. The today mark and the face lie side by side under the content
// node, and the banner, picture, amount and tick hang on the face. The mark is made first, so it
// shows only where it reaches past the face.
Popup::DailyItem* Tile(Node* panel, int index, Vector2 size, Vector2 at, const Reward& reward) {
    // The width alone picks the layout: a tile wider than 176 puts its picture on the left, its
    // amount on the right, and takes the warmer colours.
    bool wide = size.x > TILE_SIZE.x;
    Node* tile = engine::UIFactory::MakeRect(panel, "Day" + std::to_string(index + 1), size, at)->GetNode();
    Node* content = engine::UIFactory::MakeRect(tile, Popup::DailyItem::CONTENT, size, {})->GetNode();
    // Today's tile stands in a gold frame with a glow behind it that breathes.
    Node* today = engine::UIFactory::MakeRect(content, "Today", size, {})->GetNode();
    engine::UIImage* glow =
        ScreenLook::Picture(today, "Glow", SpriteSet::GLOW, size + Vector2{90, 90}, ScreenLook::GOLD, {});
    engine::Tweens::Scale(glow->GetNode(), 1.08f, 0.7f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
    // 16 more than the face in each direction leaves a gold border of 8 on every side once the
    // face covers the middle.
    ScreenLook::Picture(today, "Frame", SpriteSet::PANEL_INSET, size + Vector2{16, 16},
                        Color::FromHex(0xffb300), {});
    engine::UIImage* face = engine::UIFactory::MakeImage(content, "Bg", SpriteSet::PANEL_INSET, size,
                                                         wide ? WIDE_FACE : TILE_FACE);
    Node* bg = face->GetNode();
    auto* button = tile->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // The tiles keep their colours: the frame, the tick and the spark tell which is which.
    button->SetTransition(engine::Selectable::Transition::None);
    // The day on a small banner at the top.
    engine::UIImage* banner =
        ScreenLook::Picture(bg, "Banner", SpriteSet::PILL, {wide ? 220.0f : 140.0f, 44},
                            wide ? PopupFrame::ORANGE : PopupFrame::BLUE, {0, size.y / 2 - 30});
    engine::Text* day = PopupFrame::Label(banner->GetNode(), "Day", "DAY " + std::to_string(index + 1), 26,
                                          {200, 40}, {0, 1}, Color::White());
    day->SetOutline(wide ? PopupFrame::ORANGE_INK : DAY_INK, 2.5f);
    float icon = wide ? 112 : 96;
    Vector2 iconAt = wide ? Vector2{-110, -14} : Vector2{0, 4};
    RewardPicture(bg, reward, iconAt, icon);
    // On a small tile the amount's centre stays 30 above the lower edge: -106 + 30 = -76, the
    // mirror of the banner at 76.
    Vector2 amountAt = wide ? Vector2{80, -14} : Vector2{0, -size.y / 2 + 30};
    engine::Text* amount = PopupFrame::Label(bg, "Amount", AmountText(reward), wide ? 54.0f : 34.0f,
                                             {wide ? 240.0f : 160.0f, 56}, amountAt, Color::White());
    amount->SetOutline(PopupFrame::TEXT_INK, 3);
    // A claimed tile: dimmed, with the big tick on it.
    engine::UIImage* check =
        ScreenLook::Picture(bg, "Check", SpriteSet::PANEL_INSET, size, Color::FromHex(0x1d1440, 0.55f), {});
    ScreenLook::Picture(check->GetNode(), "Tick", SpriteSet::CHECK, {110, 110}, Color::White(), {0, 6});
    // The tick is a child of the dimming plate, so this one switch hides both.
    check->GetNode()->SetActive(false);
    auto* item = tile->AddComponent<Popup::DailyItem>();
    item->m_todayMark = today;
    today->SetActive(false);
    return item;
}

// The spark that runs round today's tile.
Popup::DailyRewardFocusEffect* FocusEffect(Node* panel) {
    Node* focus = engine::UIFactory::MakeRect(panel, "Focus", TILE_SIZE, {})->GetNode();
    Node* spark = engine::UIFactory::MakeRect(focus, "Spark", {60, 60}, {})->GetNode();
    engine::RectTransform* sparkRect = engine::RectTransform::Of(spark);
    // The spark rides the corner the path moves, not the centre of the border's rectangle.
    sparkRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ScreenLook::Picture(spark, "Glow", SpriteSet::GLOW, {64, 64}, Color::FromHex(0xfff3b0), {});
    engine::UIImage* star =
        ScreenLook::Picture(spark, "Star", SpriteSet::STAR_ON, {34, 34}, Color::White(), {});
    // Only the star turns, not the spark node that the effect is given, so the spin and the path
    // don't disturb each other. A full turn at linear speed ends where it began, which hides the
    // seam between loops.
    engine::Tweens::RotateLocal(star->GetNode(), {0, 0, 360}, 1.2f, engine::RotateMode::FullBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
    auto* effect = focus->AddComponent<Popup::DailyRewardFocusEffect>();
    effect->m_particle = spark;
    effect->m_duration = 2.4f;
    return effect;
}

}  // namespace

Popup::UIDailyRewardPopup* DailyRewardPopupScreen::Build() {
    // Comes before the tiles, so that the sprite names they pass for coins and the prize are
    // already in the set.
    AddIcons();
    Node* root = Node::Create(NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, PANEL_SIZE, {0, 10});
    Node* panel = parts.panel;
    PopupFrame::Label(panel, "Hint", "Come back every day for bigger rewards!", 25, {600, 40}, {0, 340},
                      PopupFrame::TEXT_INK.WithAlpha(0.75f));
    const auto& rewards = Popup::UIDailyRewardPopup::Rewards();
    // This loop and the wide tile after it read indexes 0 to 6, so the table must hold at least
    // seven rewards.
    for (int i = 0; i < 6; ++i) {
        // i / 3 is a whole-number division and gives the row, i % 3 the column. Day 5 has i = 4,
        // so the middle column and the second row: x = 0, y = 200 - 230 = -30.
        float x = (i % 3 - 1) * (TILE_SIZE.x + 16), y = 200 - (i / 3) * (TILE_SIZE.y + 18);
        Tile(panel, i, TILE_SIZE, {x, y}, rewards[static_cast<size_t>(i)]);
    }
    // The top edge is at -228 + 88 = -140, only 4 under the second row's bottom at -30 - 106 =
    // -136, so taller tiles would run into it.
    Tile(panel, 6, WIDE_TILE_SIZE, {0, -228}, rewards[6]);
    // Made after the tiles, so that the spark passes over them and not behind.
    auto* effect = FocusEffect(panel);
    engine::Button* claim = PopupFrame::PunchButton(panel, "Claim", "CLAIM", {340, 108}, PopupFrame::GREEN,
                                                    {0, -380}, SpriteSet::CHECK);
    PopupFrame::Finish(parts, "DAILY REWARD", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::DailyReward);
    auto* popup = root->AddComponent<Popup::UIDailyRewardPopup>();
    popup->m_buttonQuit = parts.close;
    popup->m_claimButton = claim;
    popup->m_effect = effect;
    return popup;
}

}  // namespace TavrelGame::GameShuvel
