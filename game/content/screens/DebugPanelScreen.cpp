/*
 * Builds two development tools on one canvas: a debug report with cheat buttons, and a window for
 * tuning the light, anti-aliasing and the daily calendar that also shows the frame rate. The code
 * makes nodes and connects them. On the report's side, clicks call methods of one GameDebugPanel
 * through captured pointers; in the window, small components on the cards and controls are handed
 * the sliders and toggles they work with. Cards and rows are placed by fixed numbers, so changing
 * one size means moving its neighbours by hand.
 */
#include "game/content/screens/DebugPanelScreen.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/ToggleGroup.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/render/Light.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"
#include "game/content/screens/SwitchLook.h"
#include "game/debug/AntiAliasingSettings.h"
#include "game/debug/Dragable.h"
#include "game/debug/Fps.h"
#include "game/debug/GameDebugPanel.h"
#include "game/debug/LightingSettings.h"
#include "game/debug/SliderToRotation.h"
#include "game/debug/SliderToText.h"
#include "game/debug/TuneWindow.h"
#include "game/hud/AlwaysShowDailyReward.h"

namespace TavrelGame::GameShuvel {

namespace {

using DebugBuild::GameDebugPanel;
using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SpriteSet;
using engine::Text;
using engine::UIFactory;
using engine::Vector2;

constexpr Color SLATE = Color::FromHex(0x1c1538, 0.9f);
constexpr Vector2 TUNE_SIZE{640, 820};
constexpr float ROW_WIDTH = 560;

// The text starts at the left edge of its box, but `at` is the box's centre, so callers add half
// the width: a box 170 wide that should start at -280 goes to -280 + 85 = -195.
Text* Caption(Node* parent, const std::string& name, const std::string& text, float size, Vector2 box,
              Vector2 at, Color color = PopupFrame::TEXT_INK) {
    Text* label = PopupFrame::Label(parent, name, text, size, box, at, color);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return label;
}

// --- the debug report and its cheat buttons ---

struct Cheat {
    const char* name;
    const char* label;
    Color tint;
    // A pointer to a member function: the table only names the method, and the listener supplies
    // the panel it runs on. That keeps a new cheat down to one row in the table.
    void (GameDebugPanel::*action)();
};

// Lays the cheats out in two columns on the right half of the panel, with one wide button below
// them. `debug` is kept by the listeners, so it has to live as long as the buttons do.
void BuildCheatButtons(Node* panel, GameDebugPanel* debug) {
    const Color gold = Color::FromHex(0xffb020), gem = PopupFrame::BLUE, drop = PopupFrame::GREEN,
                fx = PopupFrame::PURPLE, board = PopupFrame::ORANGE;
    const std::vector<Cheat> cheats = {
        {"AddCoin", "+100 COINS", gold, &GameDebugPanel::OnAddCoinClick},
        {"AddGem", "+100 GEMS", gem, &GameDebugPanel::OnAddGemClick},
        {"AddSpin", "+10 SPINS", Color::FromHex(0xff5a8a), &GameDebugPanel::OnAddSpinClick},
        {"OpenWall", "OPEN WALL", board, &GameDebugPanel::OnOpenWallBtnClick},
        {"Cannon", "CANNON", board, &GameDebugPanel::OnCannonBtnClick},
        {"CoinAttack", "COIN ATTACK", fx, &GameDebugPanel::OnDropSpecialRewardBtnClick},
        {"Gift", "GIFT", fx, &GameDebugPanel::OnGiftBtnClick},
        {"Giant", "GIANT COIN", drop, &GameDebugPanel::OnDropGiantClick},
        {"WallCoin", "WALL COIN", drop, &GameDebugPanel::OnDropWallOutClick},
        {"Prize", "PRIZE", drop, &GameDebugPanel::OnDropPrize},
        {"SilverBurst", "SILVER BURST", drop, &GameDebugPanel::OnDropCoinShower},
        {"SpinCoin", "SPIN COIN", drop, &GameDebugPanel::OnDropSpinCoin},
    };
    RectTransform* grid = UIFactory::MakeRect(panel, "Buttons", {});
    // Stretches over the right half of the panel at full height; the report's text takes the left
    // half. The negative size then trims 16 from the width and 70 from the height.
    grid->SetAnchors({0.5f, 0}, {1, 1});
    grid->SetSizeDelta({-16, -70});
    grid->SetAnchoredPosition({0, -6});
    Node* g = grid->GetNode();
    constexpr Vector2 SIZE{168, 64};
    constexpr float PITCH_Y = 70;
    for (size_t i = 0; i < cheats.size(); ++i) {
        // Even indexes go left and odd ones right, at -88 and 88. With buttons 168 wide that
        // leaves a gap of 8 between the columns.
        const float x = i % 2 == 0 ? -SIZE.x / 2 - 4 : SIZE.x / 2 + 4;
        // i / 2 divides whole numbers, so a pair shares a row: indexes 10 and 11 both give 200 - 5
        // * 70 = -150. Twelve cheats fill rows 0 to 5; a thirteenth would land in row 6, on top of
        // the wide button below.
        const float y = 200 - float(i / 2) * PITCH_Y;
        engine::Button* b =
            PopupFrame::PunchButton(g, cheats[i].name, cheats[i].label, SIZE, cheats[i].tint, {x, y});
        if (Text* t = b->GetNode()->GetComponentInChildren<Text>()) t->SetFontSize(20);
        // Copied out of the table because the table is a local that is gone by the time of a
        // click; the listener must not refer to it.
        auto action = cheats[i].action;
        b->OnClick().AddListener([debug, action] { (debug->*action)(); });
    }
    // As wide as both columns with their gap, 2 * 168 + 8 = 344. It stands apart from the table
    // because its method takes an argument, the button itself.
    engine::Button* particle = PopupFrame::PunchButton(g, "Particle", "FLY TO WALLET", {344, 64},
                                                       Color::FromHex(0x2ec4b6), {0, 200 - 6 * PITCH_Y});
    if (Text* t = particle->GetNode()->GetComponentInChildren<Text>()) t->SetFontSize(20);
    particle->OnClick().AddListener([debug, particle] { debug->TestParticle(particle); });
}

// The GameDebugPanel component is added before the tab and the cheats, since their listeners
// capture its pointer. Its own two fields are filled in at the end, once the report and the panel
// exist.
void BuildDebugPanel(Node* canvas) {
    RectTransform* frame = UIFactory::MakeRect(canvas, "Debug", {});
    frame->Stretch();
    auto* debug = frame->GetNode()->AddComponent<GameDebugPanel>();

    // The tab that opens and closes the report, at the bottom right beside the coin queue.
    engine::UIImage* tab =
        UIFactory::MakeImage(frame->GetNode(), "Tab", SpriteSet::PILL, {128, 52}, Color::FromHex(0xe53935));
    tab->GetRectTransform()->SetAnchors({1, 0}, {1, 0});
    // The tab is a sibling of the panel, not a child, so it stays in view while the panel is
    // hidden. Its top edge at 34 + 26 = 60 keeps it clear of the panel, which starts at 76.
    tab->GetRectTransform()->SetAnchoredPosition({-76, 34});
    Text* tabText = PopupFrame::Label(tab->GetNode(), "Text", "DEBUG", 24, {120, 40}, {0, 1}, Color::White());
    tabText->SetOutline(Color::FromHex(0x7a0c0c), 3);
    auto* tabButton = tab->GetNode()->AddComponent<engine::Button>();
    tabButton->OnClick().AddListener([debug] { debug->OnToggleClick(); });

    // The report on the left, the buttons on the right, over the lower half of the screen.
    engine::UIImage* panel = UIFactory::MakeImage(frame->GetNode(), "Panel", SpriteSet::PANEL, {}, SLATE);
    RectTransform* rt = panel->GetRectTransform();
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({-16, 640});  // the height becomes half the screen's when the panel starts
    rt->SetAnchoredPosition({0, 76});
    Node* p = panel->GetNode();
    Text* title = PopupFrame::Label(p, "Title", "DEBUG REPORT", 28, {400, 40}, {}, ScreenLook::GOLD);
    title->GetRectTransform()->SetAnchors({0, 1}, {0, 1});
    title->GetRectTransform()->SetAnchoredPosition({214, -32});
    title->SetOutline(Color::FromHex(0x2a1f4f), 3);
    // Tight lines: the whole report fits the half screen.
    Text* report = UIFactory::MakeLabel(p, "Report", "", 13, Color::FromHex(0xe8e4ff), {});
    report->SetLineSpacing(0.85f);
    RectTransform* reportRt = report->GetRectTransform();
    reportRt->SetAnchors({0, 0}, {0.5f, 1});
    // Size and position together set the margins: 14 + 6 = 20 on the left, 14 - 6 = 8 on the
    // right, 31 - 27 = 4 at the bottom and 31 + 27 = 58 at the top. The top one clears the title,
    // which ends 52 below the panel's edge.
    reportRt->SetSizeDelta({-28, -62});
    reportRt->SetAnchoredPosition({6, -27});
    report->SetAlignment(engine::TextAnchor::UpperLeft);
    // The text is there to be read and takes no pointer input.
    report->SetRaycastTarget(false);
    BuildCheatButtons(p, debug);
    p->SetActive(false);  // the tab opens it

    debug->_text = report;
    debug->_panel = p;
}

// --- the tuning window ---

// A named slider with its value beside it.
engine::Slider* SliderRow(Node* parent, const std::string& name, const std::string& word, float lo, float hi,
                          float y) {
    // Across the row the word takes -280 to -110, the slider -105 to 145 and the value 155 to 285,
    // which just fits the card's half width of 292.
    Caption(parent, name + "Name", word, 26, {170, 44}, {-ROW_WIDTH / 2 + 85, y});
    engine::Slider* slider = UIFactory::MakeSlider(parent, name, {250, 40}, PopupFrame::ORANGE, {20, y});
    slider->SetMinValue(lo);
    slider->SetMaxValue(hi);
    // The value is a child of the slider, so 200 counts from the slider's centre, and 20 + 200 =
    // 220 in the row.
    Text* value = Caption(slider->GetNode(), "Value", "", 22, {130, 40}, {200, 0});
    auto* show = value->GetNode()->AddComponent<DebugBuild::SliderToText>();
    show->m_text = value;
    show->m_slider = slider;
    return slider;
}

// A labelled check box in a group of choices.
engine::Toggle* Choice(Node* parent, const std::string& name, const std::string& word,
                       engine::ToggleGroup* group, Vector2 at) {
    // Made switched off, as are its neighbours in the group: no choice is preselected here.
    engine::Toggle* toggle = UIFactory::MakeToggle(parent, name, false, 48, at);
    toggle->SetGroup(group);
    Caption(toggle->GetNode(), "Name", word, 24, {90, 40}, {74, 0});
    return toggle;
}

// Makes one card of the window and returns its node. `y` is the card's centre in the panel, and
// what goes on the card is placed from that centre; the title keeps 20 below the top edge whatever
// the height.
Node* Section(Node* panel, const std::string& name, const std::string& title, float y, float height) {
    engine::UIImage* card = ScreenLook::Picture(panel, name, SpriteSet::PANEL_INSET, {ROW_WIDTH + 24, height},
                                                Color::White(), {0, y});
    Text* t = Caption(card->GetNode(), "Title", title, 22, {300, 30}, {-ROW_WIDTH / 2 + 150, height / 2 - 20},
                      PopupFrame::ORANGE_INK);
    (void)t;
    return card->GetNode();
}

void BuildTuneWindow(Node* canvas, engine::Light* sun) {
    engine::UIImage* shadow =
        UIFactory::MakeImage(canvas, "TuneWindow", SpriteSet::SHADOW, TUNE_SIZE + Vector2{40, 40},
                             Color::FromHex(0x000000, 0.45f));
    // The shadow is the window's root and the body its child, so moving this one node takes
    // everything along.
    Node* root = shadow->GetNode();
    engine::UIImage* body =
        UIFactory::MakeImage(root, "Panel", SpriteSet::PANEL, TUNE_SIZE, PopupFrame::CREAM);
    Node* panel = body->GetNode();
    // The ribbon is the handle the window is dragged by.
    engine::UIImage* ribbon = UIFactory::MakeImage(panel, "Header", SpriteSet::RIBBON, {420, 84},
                                                   PopupFrame::PURPLE, {0, TUNE_SIZE.y / 2});
    Text* title =
        PopupFrame::Label(ribbon->GetNode(), "Title", "TUNING", 40, {380, 60}, {0, 4}, Color::White());
    title->SetOutline(Color::FromHex(0x4a1f8a), 4);
    auto* drag = ribbon->GetNode()->AddComponent<DebugBuild::Dragable>();
    // The drag component sits on the ribbon but is given the root to move; with the ribbon's own
    // transform the header would leave the window behind.
    drag->m_tr = RectTransform::Of(root);
    engine::Button* quit =
        PopupFrame::CloseButton(panel, {TUNE_SIZE.x / 2 - 20, TUNE_SIZE.y / 2 - 20}, false);

    // The sun: its strength and where it shines from.
    Node* sunCard = Section(panel, "Sun", "SUN", 262, 214);
    // The strength goes to the window component at the end, while the two angles go to the
    // rotation component on this card.
    engine::Slider* strength = SliderRow(sunCard, "Intensity", "Strength", 0, 3, 44);
    engine::Slider* pitch = SliderRow(sunCard, "AngleX", "Height", 0, 360, -14);
    engine::Slider* heading = SliderRow(sunCard, "AngleY", "Heading", 0, 360, -72);
    auto* turn = sunCard->AddComponent<DebugBuild::SliderToRotation>();
    // Without a sun the target is null, here and in the window component below; the card and its
    // sliders are built all the same.
    turn->m_targetTr = sun ? sun->GetNode() : nullptr;
    turn->m_sliderX = pitch;
    turn->m_sliderY = heading;

    // The ambient light.
    Node* ambient = Section(panel, "Ambient", "AMBIENT LIGHT", 56, 170);
    // Each card of choices has its own group, so picking an ambient mode doesn't touch the
    // anti-aliasing choice.
    auto* ambientGroup = ambient->AddComponent<engine::ToggleGroup>();
    engine::Toggle* sky = Choice(ambient, "Sky", "Sky", ambientGroup, {-ROW_WIDTH / 2 + 40, 18});
    engine::Toggle* flat = Choice(ambient, "Flat", "Flat", ambientGroup, {-ROW_WIDTH / 2 + 220, 18});
    engine::Slider* level = SliderRow(ambient, "Level", "Level", 0, 5, -44);
    auto* lighting = ambient->AddComponent<DebugBuild::LightingSettings>();
    lighting->m_toggleSky = sky;
    lighting->m_toggleColor = flat;
    lighting->m_slider = level;

    // Anti-aliasing: samples a pixel.
    Node* aa = Section(panel, "AntiAliasing", "ANTI-ALIASING", -108, 120);
    auto* aaGroup = aa->AddComponent<engine::ToggleGroup>();
    auto* aaSettings = aa->AddComponent<DebugBuild::AntiAliasingSettings>();
    const char* words[] = {"Off", "2x", "4x", "8x"};
    // Index i stands for 1 << i samples: index 0 is "Samples1" and reads "Off", index 2 is
    // "Samples4" and reads "4x". The words, the names and the order in m_toggles have to stay in
    // step.
    for (int i = 0; i < 4; ++i)
        aaSettings->m_toggles.push_back(Choice(aa, std::string("Samples") + std::to_string(1 << i), words[i],
                                               aaGroup, {-ROW_WIDTH / 2 + 40 + i * 140.0f, -12}));

    // The testers' switch: the calendar at every start.
    Node* daily = Section(panel, "Daily", "DAILY CALENDAR", -232, 108);
    Caption(daily, "Name", "Show at every start", 26, {330, 44}, {-ROW_WIDTH / 2 + 175, -12});
    // Taking half the switch's width off 280 puts its right edge at the end of the row, whatever
    // size SwitchLook gives it.
    engine::Toggle* always = SwitchLook::Make(daily, "Switch", {ROW_WIDTH / 2 - SwitchLook::SIZE.x / 2, -12});
    auto* alwaysShow = always->GetNode()->AddComponent<Popup::AlwaysShowDailyReward>();
    alwaysShow->m_toggle = always;

    // The frame rate.
    engine::UIImage* pill =
        ScreenLook::Picture(panel, "FpsPill", SpriteSet::PILL, {260, 56}, ScreenLook::INK, {0, -338});
    Text* fps =
        PopupFrame::Label(pill->GetNode(), "Fps", "-- FPS", 30, {240, 48}, {0, 1}, DebugBuild::Fps::SMOOTH);
    fps->SetOutline(Color::FromHex(0x140a2e), 3);
    // Unlike SliderToText this component gets no pointer to a text; it is added to the label's own
    // node.
    fps->GetNode()->AddComponent<DebugBuild::Fps>();

    auto* window = root->AddComponent<DebugBuild::TuneWindow>();
    window->m_sun = sun;
    window->m_sunTr = sun ? sun->GetNode() : nullptr;
    window->m_buttonQuit = quit;
    window->m_sunIntensitySlider = strength;
}

}  // namespace

void DebugPanelScreen::Build(engine::Light* sun) {
    engine::Canvas* canvas = engine::Canvas::Create(CANVAS_NAME, SORT_ORDER);
    // The report is built first, so the tuning window lies over it where the two meet.
    BuildDebugPanel(canvas->GetNode());
    BuildTuneWindow(canvas->GetNode(), sun);
}

}  // namespace TavrelGame::GameShuvel
