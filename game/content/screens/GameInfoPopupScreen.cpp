/*
 * Builds the help popup: a scrolling list of cards over a button, in the common popup frame. The
 * words and icons sit in one table, and Build makes a card from each entry in the table's order,
 * so a new topic needs a new entry and no layout work. Each card measures its own text first and
 * takes its height from that, then places its icon and heading from its top edge.
 */
#include "game/content/screens/GameInfoPopupScreen.h"

#include <algorithm>
#include <array>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/hud/UIGameInfoPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteSet;
using engine::Vector2;

constexpr Vector2 PANEL_SIZE{640, 1040};
constexpr Vector2 LIST_SIZE{580, 790};
// 580 - 16 = 564, which leaves 8 units free on each side of a card in the list.
constexpr float CARD_WIDTH = LIST_SIZE.x - 16;
// 564 - 150 = 414. Centred 60 to the right of the card's middle, the text runs from -147 to 267,
// clear of the badge, whose right edge is at -166, and 15 short of the card's edge at 282.
constexpr float TEXT_WIDTH = CARD_WIDTH - 150;

// The pointers are to string literals, so a page owns nothing and copies freely. `name` becomes
// the card's node name, so keep it different from the others.
struct Page {
    const char* name;
    const char* icon;
    Color tint;  // for the icons drawn in grey
    const char* heading;
    const char* body;
};

// The size is part of the type: an entry too many does not compile, but one too few leaves a last
// page of null pointers, so change the 7 with the table.
const std::array<Page, 7>& Pages() {
    static const std::array<Page, 7> pages = {{
        {"Drop", SpriteSet::COIN, Color::White(), "Drop a coin",
         "Tap the glowing strip at the back of the table to drop a coin there. Every drop costs one coin "
         "from "
         "your wallet."},
        {"Push", SpriteSet::ARROW, ScreenLook::GOLD, "Push it over the edge",
         "The pusher slides back and forth and shoves the heap forward. Whatever falls over the front edge "
         "is "
         "yours: coins, experience and prizes. What slips off the sides is lost."},
        {"Queue", SpriteSet::CLOCK, Color::White(), "Coins come back",
         "The six slots at the bottom hold your next drops and refill one by one. An empty wallet fills up "
         "again by itself over time, even while the game is closed."},
        {"Special", SpriteSet::GEM, Color::White(), "Special coins",
         "Giant gold coins, wall coins, gift coins, gem coins and more start a bonus when you win them. Keep "
         "an eye on the table!"},
        {"Levels", SpriteSet::STAR_ON, Color::White(), "Level up",
         "Everything you win brings experience. Fill the purple bar to reach the next level and its reward."},
        {"Prizes", SpriteSet::TROPHY, Color::White(), "Collect the toys",
         "Every toy comes in four colours. Hold all four to complete a set: each set adds a star and makes "
         "the "
         "toy's power stronger, up to nine stars. Spare toys sell for 10 coins each."},
        {"Settings", SpriteSet::MUSIC, ScreenLook::GOLD, "Music and sound",
         "Switch the music and the sounds on or off in the settings. The game remembers your choice."},
    }};
    return pages;
}

// One card: the icon in its badge, the heading and the text, as tall as the text needs.
void Card(Node* content, const Page& page) {
    // The height starts at 0 because it depends on the text, which is measured below.
    engine::UIImage* card =
        ScreenLook::Picture(content, page.name, SpriteSet::PANEL_INSET, {CARD_WIDTH, 0}, Color::White(), {});
    Node* n = card->GetNode();
    engine::Text* body =
        PopupFrame::Label(n, "Body", page.body, 25, {TEXT_WIDTH, 10}, {}, PopupFrame::TEXT_INK);
    body->SetFontStyle(engine::Text::FontStyle::Normal);
    body->SetAlignment(engine::TextAnchor::UpperLeft);
    // The height needed once the text is wrapped at TEXT_WIDTH. The width and the font style must
    // be set before this, as both change where lines break; the height of 10 given above is only a
    // filler.
    float bodyHeight = body->GetPreferredHeight();
    // The 84 is 62 above the text for the heading and 22 below it. A text 100 high gives a card of
    // 184, with the text from 30 down to -70 and the card's bottom at -92. A text 40 high would
    // give 124, so the minimum of 140 applies, which leaves room for the badge.
    float height = std::max(140.0f, bodyHeight + 84);
    card->GetRectTransform()->SetSizeDelta({CARD_WIDTH, height});
    float top = height / 2;
    body->GetRectTransform()->SetSizeDelta({TEXT_WIDTH, bodyHeight});
    body->GetRectTransform()->SetAnchoredPosition({60, top - 62 - bodyHeight / 2});
    // Badge and icon share a centre measured from the card's top, so they stay beside the heading
    // however tall the card grows. The icon comes second to lie over the badge.
    ScreenLook::Picture(n, "Badge", SpriteSet::CIRCLE, {96, 96}, ScreenLook::INK,
                        {-CARD_WIDTH / 2 + 68, top - 70});
    ScreenLook::Picture(n, "Icon", page.icon, {64, 64}, page.tint, {-CARD_WIDTH / 2 + 68, top - 70});
    engine::Text* heading = PopupFrame::Label(n, "Heading", page.heading, 32, {TEXT_WIDTH, 44},
                                              {60, top - 36}, PopupFrame::TEXT_INK);
    heading->SetAlignment(engine::TextAnchor::MiddleLeft);
}

}  // namespace

Popup::UIGameInfoPopup* GameInfoPopupScreen::Build() {
    Node* root = Node::Create(NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, PANEL_SIZE, {0, 0});
    Node* panel = parts.panel;
    engine::UIFactory::ScrollList list =
        engine::UIFactory::MakeScrollList(panel, "Pages", LIST_SIZE, 12, 8, {0, 20});
    for (const Page& page : Pages())
        Card(list.content->GetNode(), page);
    // The button's centre is at -520 + 80 = -440 and its top at -390, 15 below the list's lower
    // edge at -375. A taller list or button would make them overlap.
    PopupFrame::PunchButton(panel, "Ok", "GOT IT!", {300, 100}, PopupFrame::GREEN,
                            {0, -PANEL_SIZE.y / 2 + 80}, nullptr, true);
    PopupFrame::Finish(parts, "HOW TO PLAY", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::GameInfo);
    auto* info = root->AddComponent<Popup::UIGameInfoPopup>();
    info->m_buttonQuit = parts.close;
    return info;
}

}  // namespace TavrelGame::GameShuvel
