/*
 * Builds the settings window and hands its controls to the component that runs it. SwitchCard
 * makes a switch row and returns just the toggle; Build stacks two of them over the buttons,
 * finishes the frame, marks the popup's kind and then copies the collected pointers into the
 * component. No stored setting is read here.
 */
#include "game/content/screens/SettingsPopupScreen.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/content/screens/SwitchLook.h"
#include "game/hud/UISettingsPopup.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteSet;
using engine::Vector2;

constexpr Vector2 PANEL_SIZE{600, 700};
constexpr Vector2 CARD_SIZE{520, 112};

// A card with the switch's icon in its badge, its name and the switch at the right.
engine::Toggle* SwitchCard(Node* panel, const char* name, const char* word, const char* icon, float y) {
    engine::UIImage* card =
        ScreenLook::Picture(panel, name, SpriteSet::PANEL_INSET, CARD_SIZE, Color::White(), {0, y});
    Node* n = card->GetNode();
    // Positions count from the card's centre, and half the card is 260: -260 + 62 puts the badge
    // at -198, 20 units in from the card's edge. The icon shares that centre and is made second so
    // that it lies on the badge.
    ScreenLook::Picture(n, "Badge", SpriteSet::CIRCLE, {84, 84}, ScreenLook::INK, {-CARD_SIZE.x / 2 + 62, 0});
    ScreenLook::Picture(n, "Icon", icon, {56, 56}, ScreenLook::GOLD, {-CARD_SIZE.x / 2 + 62, 0});
    engine::Text* label = PopupFrame::Label(n, "Name", word, 38, {220, 60}, {-40, 0}, PopupFrame::TEXT_INK);
    // The label is 220 wide around -40, so with left alignment both words start at -150 whatever
    // their length.
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Half the switch's width is taken off as well, so its right edge stays 22 units inside the
    // card if SwitchLook::SIZE changes.
    return SwitchLook::Make(n, "Switch", {CARD_SIZE.x / 2 - SwitchLook::SIZE.x / 2 - 22, 0});
}

}  // namespace

Popup::UISettingsPopup* SettingsPopupScreen::Build() {
    Node* root = Node::Create(NAME);
    PopupFrame::Parts parts = PopupFrame::Begin(*root, SORT_ORDER, PANEL_SIZE, {0, 20});
    Node* panel = parts.panel;
    engine::Toggle* music = SwitchCard(panel, "Music", "Music", SpriteSet::MUSIC, 190);
    engine::Toggle* sound = SwitchCard(panel, "Sound", "Sound", SpriteSet::SOUND, 62);
    engine::Button* help = PopupFrame::PunchButton(panel, "HowToPlay", "HOW TO PLAY", {520, 104},
                                                   PopupFrame::BLUE, {0, -72}, SpriteSet::INFO);
    engine::Button* rate = PopupFrame::PunchButton(panel, "Rate", "RATE", {252, 104}, PopupFrame::ORANGE,
                                                   {-134, -196}, SpriteSet::STAR_ON);
    // Two buttons 252 wide at -134 and 134 leave 16 units between them, and their outer edges fall
    // at -260 and 260, in line with the cards above.
    engine::Button* rank = PopupFrame::PunchButton(panel, "Leaderboard", "RANKS", {252, 104},
                                                   PopupFrame::PURPLE, {134, -196}, SpriteSet::TROPHY);
    PopupFrame::Label(panel, "Thanks", "Thanks for playing!", 24, {520, 40}, {0, -292},
                      PopupFrame::TEXT_INK.WithAlpha(0.6f));
    PopupFrame::Finish(parts, "SETTINGS", false);
    PopupFrame::MakePopup(parts, UI::UIPopupNameType::Settings);
    auto* settings = root->AddComponent<Popup::UISettingsPopup>();
    settings->m_quitButton = parts.close;
    settings->m_musicToggle = music;
    settings->m_soundToggle = sound;
    settings->m_specificationButton = help;
    settings->m_rateButton = rate;
    settings->m_rankButton = rank;
    return settings;
}

}  // namespace TavrelGame::GameShuvel
