/*
 * Builds a column of three offer cards for the HUD and returns the component that manages their
 * slots. The icons are painted in code and put in the shared sprite set first, because the cards
 * then look them up by name. Each card is nested the same way: a slot keeps its place in the
 * column, the card's node carries the push component, and a container inside it is what starts
 * beyond the screen's edge. The title, tag and timings are then filled in card by card, and the
 * slots are handed to the manager last.
 */
#include "game/content/screens/OfferCardsScreen.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/render/ImageCanvas.h"
#include "engine/tween/Tweens.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/features/PushSlot.h"
#include "game/features/RandomPushManager.h"
#include "game/hud/AppPush.h"
#include "game/hud/BeginnerKitPush.h"
#include "game/hud/GameItemPush.h"
#include "game/ui/UIButton.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Node;
using engine::Paint;
using engine::RectTransform;
using engine::SpriteSet;
using engine::Vector2;

constexpr Vector2 CARD{240, 104};
constexpr float EDGE_MARGIN = 10;
// The slots' places, from the top, under the free-video buttons (and a development build's tune button).
constexpr float FIRST_Y = -150;
// A card is 104 high, so 14 units stay free between neighbours; the three places come out at -150,
// -268 and -386.
constexpr float STEP_Y = 118;
// Works out to -280: the card's 240, both margins and 20 to spare, so that the shadow, which
// reaches 3 units past the plate, is hidden too.
constexpr float HIDDEN_X = -(CARD.x + 2 * EDGE_MARGIN + 20);  // beyond the screen's left edge
constexpr float SLIDE_SPEED = 700;  // canvas units a second: a card is in within a third of a second

constexpr const char* GIANT_ICON = "OfferGiantCoin";
constexpr const char* WALL_ICON = "OfferWall";
constexpr const char* APP_ICON = "OfferApp";

// A big gold coin with a crown of rays: the giant gold coin.
engine::Image DrawGiantCoin() {
    ImageCanvas c(128, 128);
    const Vector2 o{64, 66};
    // The rays' inner radius of 46 is less than the coin's 48, so the coin painted after them
    // covers their roots and leaves just the tips showing. Order matters here: later shapes lie on
    // top.
    c.FillStar(o, 12, 62, 46, Color::FromHex(0xfff3b0, 0.9f));
    c.FillCircle({64, 70}, 48, Color(0, 0, 0, 0.25f));
    c.FillCircle(o, 48, Color::FromHex(0xb87800));
    c.FillCircle(o, 43, Paint::Linear({0, 24}, Color::FromHex(0xfff0a0), {0, 110}, Color::FromHex(0xf0a800)));
    c.StrokeCircle(o, 34, 3, Color::FromHex(0xb87800, 0.55f));
    c.FillStar(o, 5, 28, 12, Color::FromHex(0xc98a00));
    c.FillStar({64, 63}, 5, 26, 11, Color::FromHex(0xfffbe0));
    c.FillCircle({46, 44}, 8, Color(1, 1, 1, 0.6f));
    return c.TakeImage();
}

// A brick wall with an arrow up: the side walls raised.
engine::Image DrawWall() {
    ImageCanvas c(128, 128);
    c.FillRoundedRect({12, 58}, {104, 62}, 8, Color(0, 0, 0, 0.25f));
    c.FillRoundedRect({10, 52}, {108, 62}, 8, Color::FromHex(0x0d3f8f));
    Paint brick = Paint::Linear({0, 52}, Color::FromHex(0x8fd3ff), {0, 114}, Color::FromHex(0x2f7bea));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            float shift = row % 2 ? -12 : 0;
            float x = 15 + shift + col * 25.0f, w = 22;
            // Row 1 is shifted by 12 to stagger the joints. Its first brick would start at 3, so
            // 12 is cut from its width and a piece 10 wide is drawn from 15, flush with the rows
            // above and below.
            if (x < 15) {
                w -= 15 - x;
                x = 15;
            }
            if (x + w > 113) w = 113 - x;
            c.FillRoundedRect({x, 57 + row * 19.0f}, {w, 15}, 3, brick);
        }
    c.FillPolygon({{64, 6}, {92, 36}, {74, 36}, {74, 48}, {54, 48}, {54, 36}, {36, 36}},
                  Color::FromHex(0x3ccf63));
    c.StrokePolygon({{64, 6}, {92, 36}, {74, 36}, {74, 48}, {54, 48}, {54, 36}, {36, 36}}, 3,
                    Color::FromHex(0x1b7a35));
    return c.TakeImage();
}

// An app tile with a joystick: another game to try.
engine::Image DrawApp() {
    ImageCanvas c(128, 128);
    c.FillRoundedRect({14, 18}, {100, 100}, 24, Color(0, 0, 0, 0.25f));
    c.FillRoundedRect({12, 12}, {104, 104}, 24,
                      Paint::Linear({0, 12}, Color::FromHex(0xff7ab6), {0, 116}, Color::FromHex(0x8e3fd6)));
    c.FillRoundedRect({30, 74}, {68, 24}, 10, Color::FromHex(0x2a1f4f));
    c.FillRect({60, 46}, {8, 32}, Color::FromHex(0xdcdcf0));
    c.FillCircle({64, 42}, 15, Color::FromHex(0xe53935));
    c.FillCircle({59, 37}, 5, Color(1, 1, 1, 0.7f));
    c.FillCircle({86, 86}, 6, Color::FromHex(0xffd75a));
    c.FillStar({100, 28}, 4, 10, 3, Color(1, 1, 1, 0.9f));
    return c.TakeImage();
}

// Draws a picture just when its name is not in the set yet, so building the HUD again reuses the
// sprites already there. Must run before a card is made or a sprite is fetched by these names.
void AddIcons() {
    SpriteSet& set = SpriteSet::Default();
    if (!set.Has(GIANT_ICON)) set.Add(GIANT_ICON, SpriteSet::FromImage(GIANT_ICON, DrawGiantCoin()));
    if (!set.Has(WALL_ICON)) set.Add(WALL_ICON, SpriteSet::FromImage(WALL_ICON, DrawWall()));
    if (!set.Has(APP_ICON)) set.Add(APP_ICON, SpriteSet::FromImage(APP_ICON, DrawApp()));
}

// What every card shares: the slot's node, the card's node, and the plate that slides, with its
// picture in a round frame on the left and room for a title and a tag on the right.
struct Card {
    PushSlot* slot = nullptr;
    Node* node = nullptr;
    RectTransform* container = nullptr;
    engine::Button* button = nullptr;
    engine::UIImage* icon = nullptr;
    Node* plate = nullptr;
};

// `place` counts from 0 at the top: place 2 gives -150 - 2 * 118 = -386. Siblings are made from
// back to front, the shadow before the plate and the glow before the icon; another order would
// hide one behind the other.
Card MakeCard(Node* column, const std::string& name, int place, Color tint, const char* icon) {
    Card card;
    RectTransform* slotRect =
        engine::UIFactory::MakeRect(column, name + "Slot", CARD, {0, FIRST_Y - place * STEP_Y});
    card.node = engine::UIFactory::MakeRect(slotRect->GetNode(), name, CARD)->GetNode();
    card.container = engine::UIFactory::MakeRect(card.node, "Container", CARD);
    ScreenLook::Picture(card.container->GetNode(), "Shadow", SpriteSet::PANEL, CARD, Color(0, 0, 0, 0.35f),
                        {3, -6});
    engine::UIImage* plate =
        engine::UIFactory::MakeImage(card.container->GetNode(), "Plate", SpriteSet::BUTTON, CARD, tint);
    plate->SetPixelsPerUnitMultiplier(1.4f);
    card.plate = plate->GetNode();
    card.button = card.plate->AddComponent<engine::Button>();
    card.button->SetTargetGraphic(plate);
    auto* feel = card.plate->AddComponent<UI::UIButton>();
    auto& punch = feel->Entry(UI::UIButtonAnimType::Click, UI::InOut::UIBaseAnimationType::Scale);
    punch.enabled = true;
    punch.targetValue = {0.12f, 0.12f, 0};
    punch.time = 0.3f;
    punch.punchVibrato = 6;
    engine::UIImage* frame = ScreenLook::Picture(card.plate, "Frame", SpriteSet::CIRCLE, {84, 84},
                                                 ScreenLook::INK.WithAlpha(0.9f), {-CARD.x / 2 + 52, 3});
    engine::UIImage* glow = ScreenLook::Picture(frame->GetNode(), "Glow", SpriteSet::GLOW, {110, 110},
                                                ScreenLook::GOLD.WithAlpha(0.55f), {});
    // Endless: each pass takes 0.6 seconds and Yoyo runs the next one backwards, so the glow
    // breathes without a jump.
    engine::Tweens::Scale(glow->GetNode(), 1.12f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    card.icon = ScreenLook::Picture(frame->GetNode(), "Icon", icon, {78, 78}, Color::White(), {});
    card.slot = slotRect->GetNode()->AddComponent<PushSlot>();
    return card;
}

// The name "Title" is relied on: Build finds this label by it to give it to the item offer.
engine::Text* Title(Node* plate, const std::string& text, Color outline) {
    engine::Text* title =
        PopupFrame::Label(plate, "Title", text, 22, {150, 30}, {CARD.x / 2 - 72, 22}, Color::White());
    title->SetOutline(outline, 3);
    return title;
}

// A small pill under the title: the price, or what the tap does.
Node* Tag(Node* plate, const std::string& text, Color tint, const char* icon) {
    engine::UIImage* pill =
        ScreenLook::Picture(plate, "Tag", SpriteSet::PILL, {124, 40}, tint, {CARD.x / 2 - 74, -20});
    pill->SetPixelsPerUnitMultiplier(1.8f);
    // With an icon the text shifts 14 left and gets a narrower box, which leaves the pill's right
    // end to a picture centred at 36; without one the text keeps the middle.
    float textX = icon ? -14 : 0;
    engine::Text* label = PopupFrame::Label(pill->GetNode(), "Text", text, icon ? 26.0f : 23.0f,
                                            {icon ? 90.0f : 120.0f, 36}, {textX, 1}, Color::White());
    label->SetOutline(Color::FromHex(0x1b5e2a), 2.5f);
    if (icon) ScreenLook::Picture(pill->GetNode(), "Icon", icon, {40, 40}, Color::White(), {36, 2});
    return pill->GetNode();
}

// T can be any push component that has these six members; the compiler checks it at each use. The
// visible time is not set here, so the caller has to.
template <typename T>
T* CardKind(const Card& card) {
    T* item = card.node->AddComponent<T>();
    item->m_containerTransform = card.container;
    item->m_buttonOk = card.button;
    item->m_imageIcon = card.icon;
    item->m_hiddenX = HIDDEN_X;
    item->m_showSpeed = SLIDE_SPEED;
    item->m_hideSpeed = SLIDE_SPEED;
    card.container->SetAnchoredPosition({HIDDEN_X, 0});
    return item;
}

}  // namespace

RandomPushManager* OfferCardsScreen::Build(Node* hudRoot) {
    AddIcons();
    RectTransform* column = engine::UIFactory::MakeRect(hudRoot, NAME, {CARD.x + 2 * EDGE_MARGIN, 0});
    // The column has no height and hangs on the middle of the left edge, so the slots' negative
    // offsets count down from the HUD's mid-height.
    column->SetAnchors({0, 0.5f}, {0, 0.5f});
    column->SetPivot({0, 0.5f});
    column->SetAnchoredPosition({0, 0});

    // The kit first: while it is on offer its card comes at once and stays until the kit is withdrawn or
    // taken.
    Card kitCard =
        MakeCard(column->GetNode(), "BeginnerKitPush", 0, Color::FromHex(0x9b5cf0), SpriteSet::BAG);
    Title(kitCard.plate, "STARTER", Color::FromHex(0x4a1f8a));
    Node* countdown = Tag(kitCard.plate, "00:00:00", Color::FromHex(0xe5372a), nullptr);
    auto* kit = kitCard.node->AddComponent<BeginnerKitPush>();
    kit->m_containerTransform = kitCard.container;
    kit->m_buttonOk = kitCard.button;
    // Tag names its label "Text", and this lookup depends on that name.
    kit->m_textTime = countdown->Find("Text")->GetComponent<engine::Text>();
    kit->m_hiddenX = HIDDEN_X;
    kit->m_showSpeed = kit->m_hideSpeed = SLIDE_SPEED;
    kit->m_visibleTime = 0;
    kit->m_excludeFromPush = true;  // until the kit is found available
    kitCard.container->SetAnchoredPosition({HIDDEN_X, 0});
    // Both ends are 30, so the range holds a single value, unlike the spreads of the two slots
    // below.
    kitCard.slot->m_delayRangeMin = kitCard.slot->m_delayRangeMax = 30;

    Card special = MakeCard(column->GetNode(), "GameItemPush", 1, Color::FromHex(0xff8a2a), GIANT_ICON);
    Title(special.plate, "GIANT", PopupFrame::ORANGE_INK);
    Tag(special.plate, std::to_string(GameItemPush::GEM_PRICE), Color::FromHex(0x3ccf63), SpriteSet::GEM);
    auto* offer = CardKind<GameItemPush>(special);
    offer->m_textName = special.plate->Find("Title")->GetComponent<engine::Text>();
    // Each entry pairs an item with its own sprite, so AddIcons must have run. The card starts out
    // with the first entry's picture.
    offer->m_dataList = {
        {EntityName::GiantGoldCoin, SpriteSet::Default().Get(GIANT_ICON), 2},
        {EntityName::WallCoin, SpriteSet::Default().Get(WALL_ICON), 1},
    };
    offer->m_visibleTime = 12;
    special.slot->m_delayRangeMin = 40;
    special.slot->m_delayRangeMax = 70;

    Card app = MakeCard(column->GetNode(), "AppPush", 2, Color::FromHex(0x3d8bff), APP_ICON);
    Title(app.plate, "NEW GAME", Color::FromHex(0x1a3f8a));
    Tag(app.plate, "PLAY", Color::FromHex(0x3ccf63), nullptr);
    auto* promoted = CardKind<AppPush>(app);
    promoted->m_visibleTime = 10;
    promoted->m_excludeFromPush = true;  // until the plugin says it has an app to show
    app.slot->m_delayRangeMin = 80;
    app.slot->m_delayRangeMax = 120;

    auto* manager = column->GetNode()->AddComponent<RandomPushManager>();
    // In the same order as the places from the top; a new card needs its slot here as well,
    // besides its own place number.
    manager->m_slotList = {kitCard.slot, special.slot, app.slot};
    return manager;
}

}  // namespace TavrelGame::GameShuvel
