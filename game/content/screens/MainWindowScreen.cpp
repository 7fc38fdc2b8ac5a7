/*
 * Builds the collection window, with its treasure, prize and puzzle tabs, and the canvas and
 * manager that hold windows. Register files the private Build function as a template under the
 * window's name, and each time it runs on a root node it fills that node with a new window. Build
 * makes the backdrop, the title bar and the tab buttons, then one board with three tabs on it.
 * Each tab builder creates the nodes, puts pointers to the changeable ones into the tab's
 * component and returns the tab's node for the window to keep. The texts written here are starting
 * values.
 */
#include "game/content/screens/MainWindowScreen.h"

#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/io/Templates.h"
#include "engine/render/Material.h"
#include "game/audio/ButtonSound.h"
#include "game/content/PuzzleEpisodes.h"
#include "game/content/ScreenLook.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/screens/PopupFrame.h"
#include "game/framework/KindName.h"
#include "game/hud/MainWindow.h"
#include "game/hud/PrizeSetTab.h"
#include "game/hud/PuzzleTab.h"
#include "game/hud/TreasureTab.h"
#include "game/prizes/PrizeDataDef.h"
#include "game/ui/WindowManager.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SpriteSet;
using engine::Text;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;
using UIPanel::MainWindow;

// Used for the board and for each tab on it, so a tab covers the board exactly. Positions inside a
// tab count from its centre, from -330 to 330 across and from -440 to 440 up.
constexpr Vector2 BOARD_SIZE{660, 880};
const Color BACKDROP = Color::FromHex(0x3b2384);
const Color TAB_ON = Color::FromHex(0xff8a2a);
const Color TAB_OFF = Color::FromHex(0x7a6aa8);
// A reference to the shared prize colours, not a copy. BuildPrizes reads four of them by index, in
// the order a prize's colours are shown.
constexpr const std::array<Color, 4>& COLOR_TINTS = ScreenLook::PRIZE_COLORS;

// A label in the dark ink used on the light boards, centred unless told otherwise.
Text* Ink(Node* parent, const std::string& name, const std::string& text, float size, Vector2 box, Vector2 at,
          engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    Text* t = PopupFrame::Label(parent, name, text, size, box, at, PopupFrame::TEXT_INK);
    t->SetAlignment(align);
    return t;
}

// A big tile of the treasure tab: the currency's icon, its amount and its name.
Text* WalletTile(Node* tab, const char* name, const char* icon, const char* word, float x) {
    // Tiles are 196 wide and their centres 208 apart, which leaves gaps of 12.
    UIImage* tile =
        ScreenLook::Picture(tab, name, SpriteSet::PANEL_INSET, {196, 220}, Color::White(), {x, 300});
    ScreenLook::Picture(tile->GetNode(), "Glow", SpriteSet::GLOW, {170, 170},
                        ScreenLook::GOLD.WithAlpha(0.45f), {0, 40});
    ScreenLook::Picture(tile->GetNode(), "Icon", icon, {104, 104}, Color::White(), {0, 40});
    Ink(tile->GetNode(), "Word", word, 24, {180, 34}, {0, -36});
    Text* amount = Ink(tile->GetNode(), "Amount", "0", 36, {180, 46}, {0, -74});
    return amount;
}

// A line of the records: what is counted and the count.
Text* RecordLine(Node* tab, const char* name, const char* word, float y) {
    UIImage* line = ScreenLook::Picture(tab, name, SpriteSet::PILL, {600, 66}, ScreenLook::INK, {0, y});
    // The divisor is half the line's height, 66 / 2 = 33, which fits the pill's round ends to it.
    // The pills 64 high further down use 32 for the same reason, so change the number along with
    // the height.
    line->SetPixelsPerUnitMultiplier(31.0f / 33);
    PopupFrame::Label(line->GetNode(), "Word", word, 28, {400, 60}, {-70, 1}, Color::White())
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    Text* value = PopupFrame::Label(line->GetNode(), "Value", "0", 32, {200, 60}, {170, 1}, ScreenLook::GOLD);
    value->SetAlignment(engine::TextAnchor::MiddleRight);
    return value;
}

// The component's fields are the link between this layout and the numbers shown in it: a text that
// is not stored in one stays as written here.
Node* BuildTreasure(Node* board) {
    Node* tab = UIFactory::MakeRect(board, "Treasure", BOARD_SIZE)->GetNode();
    auto* treasure = tab->AddComponent<UIPanel::TreasureTab>();
    treasure->m_coinText = WalletTile(tab, "Coins", SpriteSet::COIN, "COINS", -208);
    treasure->m_gemText = WalletTile(tab, "Gems", SpriteSet::GEM, "GEMS", 0);
    treasure->m_spinText = WalletTile(tab, "Spins", SpriteSet::SPIN, "SPINS", 208);
    UIImage* badge =
        ScreenLook::Picture(tab, "Level", SpriteSet::STAR_ON, {150, 150}, Color::White(), {-220, 96});
    Text* level = PopupFrame::Label(badge->GetNode(), "Value", "1", 44, {120, 70}, {0, -6}, Color::White());
    level->SetOutline(Color::FromHex(0x9a5a00), 3);
    treasure->m_levelText = level;
    Ink(tab, "LevelWord", "YOUR LEVEL", 36, {420, 56}, {90, 118}, engine::TextAnchor::MiddleLeft);
    Ink(tab, "LevelHint", "Every win brings experience.\nFill the bar to reach the next level!", 23,
        {420, 64}, {90, 66}, engine::TextAnchor::MiddleLeft)
        ->SetFontStyle(Text::FontStyle::Normal);
    Ink(tab, "Records", "RECORDS", 30, {600, 44}, {0, -36});
    // The lines are 66 high and 78 apart, so 12 units show between them. The last one ends at
    // -367, which leaves 73 above the board's lower edge.
    treasure->m_coinsWonText = RecordLine(tab, "CoinsWon", "Coins won", -100);
    treasure->m_gemsWonText = RecordLine(tab, "GemsWon", "Gems won", -178);
    treasure->m_prizesCollectedText = RecordLine(tab, "PrizesWon", "Prizes won", -256);
    treasure->m_lostText = RecordLine(tab, "Lost", "Lost over the sides", -334);
    return tab;
}

// Lays out one card for each prize in two columns and gives the tab an entry for each, in the
// order of the prizes' numbers.
Node* BuildPrizes(Node* board) {
    Node* tab = UIFactory::MakeRect(board, "Prizes", BOARD_SIZE)->GetNode();
    auto* sets = tab->AddComponent<UIPanel::PrizeSetTab>();
    UIImage* total = ScreenLook::Picture(tab, "Total", SpriteSet::PILL, {420, 64}, ScreenLook::INK, {0, 380});
    total->SetPixelsPerUnitMultiplier(31.0f / 32);
    PopupFrame::Label(total->GetNode(), "Word", "Complete sets", 28, {300, 56}, {-40, 1}, Color::White());
    // The tab gets both star pictures so that it can swap them; the cards below start with the
    // unlit one.
    sets->m_spriteStarOn = SpriteSet::Default().Get(SpriteSet::STAR_ON);
    sets->m_spriteStarOff = SpriteSet::Default().Get(SpriteSet::STAR_OFF);
    sets->m_textTotal =
        PopupFrame::Label(total->GetNode(), "Value", "0", 32, {80, 56}, {150, 1}, ScreenLook::GOLD);
    for (int i = 0; i < Prize::DataDef::m_prizeCount; ++i) {
        float x = i % 2 == 0 ? -160.0f : 160.0f;
        // The whole-number division gives two cards in a row the same height. Card 0 is at {-160,
        // 280}, card 1 at {160, 280} and card 3 at {160, 130}. Rows are 150 apart for cards 134
        // high.
        float y = 280 - static_cast<float>(i / 2) * 150;
        UIImage* card = ScreenLook::Picture(tab, "Prize" + std::to_string(i + 1), SpriteSet::PANEL_INSET,
                                            {306, 134}, Color::White(), {x, y});
        Node* n = card->GetNode();
        UIPanel::PrizeSetTab::Entry entry;
        // The loop's number is taken as the prize itself, so the enum's values must run from 0
        // without gaps up to the prize count.
        entry.m_prizeName = static_cast<PrizeName>(i);
        entry.m_textTitle = Ink(n, "Title", "", 26, {280, 40}, {0, 36});
        // The four dots sit at x -110, -70, -30 and 10, which leaves room for the star at 80 and
        // the count at 122. A fifth would run into the star.
        for (int c = 0; c < 4; ++c)
            entry.m_colors[static_cast<size_t>(c)] = ScreenLook::Picture(
                n, "Color" + std::to_string(c), SpriteSet::CIRCLE, {34, 34},
                COLOR_TINTS[static_cast<size_t>(c)], {-110 + 40.0f * static_cast<float>(c), -20});
        entry.m_star =
            ScreenLook::Picture(n, "Star", SpriteSet::STAR_OFF, {50, 50}, Color::White(), {80, -20});
        entry.m_textSets = Ink(n, "Sets", "0", 30, {50, 40}, {122, -20});
        // The entry is copied into the list, so its fields must be filled before this line.
        sets->m_entries.push_back(entry);
    }
    return tab;
}

// Lays out the picture as a grid of pieces, the count under it and a row of badges for the
// episodes. Columns and rows come from BoardItemLooks, so the window is cut up by the same grid
// numbers as defined there.
Node* BuildPuzzle(Node* board) {
    constexpr int COLUMNS = Content::BoardItemLooks::PUZZLE_COLUMNS,
                  ROWS = Content::BoardItemLooks::PUZZLE_ROWS;
    constexpr float CELL = 116;
    Node* tab = UIFactory::MakeRect(board, "Puzzle", BOARD_SIZE)->GetNode();
    auto* puzzle = tab->AddComponent<UIPanel::PuzzleTab>();
    // Pictures and titles are filed under the episode's name, so the tab can look up both for
    // whichever episode it shows.
    for (const PuzzleEpisodes::Look& look : PuzzleEpisodes::Looks()) {
        puzzle->m_pictures[look.episodeName] = Content::BoardItemLooks::PuzzlePicture(look.picture);
        puzzle->m_titles[look.episodeName] = look.title;
    }
    puzzle->m_textTitle = Ink(tab, "Heading", "PUZZLE", 40, {600, 60}, {0, 350});
    puzzle->m_textEpisode =
        Ink(tab, "Episode", "", 24, {600, 36}, {0, 306}, engine::TextAnchor::MiddleCenter);
    puzzle->m_textEpisode->SetColor(ScreenLook::INK);
    UIImage* frame =
        ScreenLook::Picture(tab, "Frame", SpriteSet::PANEL_INSET, {COLUMNS * CELL + 36, ROWS * CELL + 36},
                            Color::FromHex(0x2a1f4f), {0, 160});
    // The grid starts with picture 1 and the matching names PuzzleItem_1_1, PuzzleItem_1_2 and so
    // on; change the two together.
    auto picture = Content::BoardItemLooks::PuzzlePicture(1);
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        int col = i % COLUMNS, row = i / COLUMNS;
        // Centres the grid on the frame. The halves are taken as floats so that an even number of
        // columns works too: with 4 columns the first is at -1.5 cells, or -174, and with 5 it is
        // at -2 cells, or -232. The row is subtracted because y points up while rows count down.
        Vector2 at{(static_cast<float>(col) - (COLUMNS - 1) / 2.0f) * CELL,
                   ((ROWS - 1) / 2.0f - static_cast<float>(row)) * CELL};
        auto* piece =
            UIFactory::MakeRect(frame->GetNode(), "Piece" + std::to_string(i + 1), {CELL - 4, CELL - 4}, at)
                ->GetNode()
                ->AddComponent<engine::RawImage>();
        // The pieces are only looked at, so they let taps through to what lies behind them.
        piece->SetRaycastTarget(false);
        piece->SetTexture(picture);
        // Row 0 is the top of the picture, where v is highest.
        piece->SetUVRect({static_cast<float>(col) / COLUMNS, static_cast<float>(ROWS - 1 - row) / ROWS,
                          1.0f / COLUMNS, 1.0f / ROWS});
        // Pieces, names and covers each gain one element per turn of the loop, so one index means
        // the same piece in all three. Skipping one of them for some piece would shift those after
        // it.
        puzzle->m_pieces.emplace_back(piece);
        puzzle->m_pieceNames.push_back("PuzzleItem_1_" + std::to_string(i + 1));
        // The padlock is a child of its piece, so it stays in the middle of it. The tab keeps the
        // cover's node, apart from the piece, so either can be shown or hidden alone.
        UIImage* cover =
            ScreenLook::Picture(piece->GetNode(), "Cover", SpriteSet::LOCK, {52, 52}, Color::White(), {});
        puzzle->m_covers.emplace_back(cover->GetNode());
    }
    UIImage* count = ScreenLook::Picture(tab, "Count", SpriteSet::PILL, {300, 64}, ScreenLook::INK, {0, -40});
    count->SetPixelsPerUnitMultiplier(31.0f / 32);
    puzzle->m_textCount =
        PopupFrame::Label(count->GetNode(), "Value", "0 / 10", 32, {280, 56}, {0, 1}, ScreenLook::GOLD);
    // The episodes in play order: done ones ticked, the one being collected bright, later ones locked.
    Node* episodes = UIFactory::MakeRect(tab, "Episodes", {600, 130}, {0, -170})->GetNode();
    const auto& looks = PuzzleEpisodes::Looks();
    for (size_t i = 0; i < looks.size(); ++i) {
        // Centres the row whatever the number of episodes: three of them sit at -196, 0 and 196,
        // with 16 between slots 180 wide. Both numbers become floats before the subtraction, since
        // unsigned ones would wrap below zero.
        float x = (static_cast<float>(i) - static_cast<float>(looks.size() - 1) / 2.0f) * 196;
        UIImage* slot =
            ScreenLook::Picture(episodes, "Episode" + std::to_string(i + 1), SpriteSet::PANEL_INSET,
                                {180, 92}, Color::FromHex(0x2a1f4f), {x, 0});
        auto* thumb = UIFactory::MakeRect(slot->GetNode(), "Picture", {164, 76})
                          ->GetNode()
                          ->AddComponent<engine::RawImage>();
        thumb->SetRaycastTarget(false);
        thumb->SetTexture(Content::BoardItemLooks::PuzzlePicture(looks[i].picture));
        // A badge holds the small picture and the nodes of its star and padlock. Both marks are
        // made here for each episode, and the badges follow the order of Looks.
        UIPanel::PuzzleTab::Badge badge;
        badge.m_picture = thumb;
        badge.m_done = ScreenLook::Picture(slot->GetNode(), "Done", SpriteSet::STAR_ON, {56, 56},
                                           Color::White(), {70, 30})
                           ->GetNode();
        badge.m_locked =
            ScreenLook::Picture(slot->GetNode(), "Locked", SpriteSet::LOCK, {44, 44}, Color::White(), {})
                ->GetNode();
        puzzle->m_badges.push_back(badge);
    }
    Ink(tab, "Hint",
        "Push puzzle pieces over the edge to collect them.\nFinish a picture to start the next one.", 24,
        {600, 90}, {0, -300})
        ->SetFontStyle(Text::FontStyle::Normal);
    return tab;
}

// Fills the root it is given with a whole window. Children are drawn in the order they are made,
// so the backdrop has to come first.
void Build(Node& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->Stretch();
    // Adding the component is the point; the pointer is not used here.
    auto* group = root.AddComponent<engine::CanvasGroup>();
    (void)group;
    UIImage* backdrop = UIFactory::MakeImage(&root, "Backdrop", SpriteSet::GRADIENT, {}, BACKDROP);
    backdrop->GetRectTransform()->Stretch();
    backdrop->SetType(UIImage::Type::Simple);
    backdrop->SetPreserveAspect(false);  // it also catches the taps meant for the table under it
    ScreenLook::Picture(backdrop->GetNode(), "Glow", SpriteSet::GLOW, {900, 900},
                        Color::FromHex(0xff7ad9, 0.3f), {260, 520});

    auto* window = root.AddComponent<MainWindow>();
    // The click handlers below hold this reference instead of the bare pointer and ask it for the
    // window at each click. If the window is gone by then they get null and do nothing.
    engine::Ref<MainWindow> self(window);

    // The top: the back button and the title.
    engine::Button* back = UIFactory::MakeButton(&root, "Back", "", {104, 104}, PopupFrame::BLUE);
    RectTransform* backRt = RectTransform::Of(back->GetNode());
    // Tied to the top left corner, 78 in and 90 down, so the button stays in its corner on screens
    // of other shapes. The ribbon is tied to the middle of the top edge in the same way.
    backRt->SetAnchors({0, 1}, {0, 1});
    backRt->SetAnchoredPosition({78, -90});
    ScreenLook::Picture(back->GetNode(), "Arrow", SpriteSet::ARROW, {64, 64}, Color::White(), {0, 4})
        ->GetNode()
        ->SetLocalEulerAngles({0, 0, 180});
    back->GetNode()->AddComponent<Audio::ButtonSound>();
    back->OnClick().AddListener([self] {
        if (MainWindow* w = self.Get()) w->OnBackBtnClick();
    });
    UIImage* ribbon =
        ScreenLook::Picture(&root, "Ribbon", SpriteSet::RIBBON, {440, 110}, PopupFrame::ORANGE, {});
    ribbon->GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    ribbon->GetRectTransform()->SetAnchoredPosition({30, -88});
    Text* title = PopupFrame::Label(ribbon->GetNode(), "Title", "MY COLLECTION", 40, {380, 70}, {0, 10},
                                    Color::White());
    title->SetOutline(PopupFrame::ORANGE_INK, 3.5f);

    // The tabs and the board under them.
    RectTransform* tabs = UIFactory::MakeRect(&root, "Tabs", {660, 96});
    tabs->SetAnchoredPosition({0, 436});
    // These names, the words below, the stored images and the number given to OnPanelClick go by
    // one index: 0 treasure, 1 prizes, 2 puzzle. Reorder one and the others must follow.
    const std::array<const char*, MainWindow::PANEL_COUNT> names = {"TabTreasure", "TabPrizes", "TabPuzzle"};
    const std::array<const char*, MainWindow::PANEL_COUNT> words = {"TREASURE", "PRIZES", "PUZZLE"};
    for (int i = 0; i < MainWindow::PANEL_COUNT; ++i) {
        auto at = static_cast<size_t>(i);
        // (i - 1) * 222 puts the three tabs at -222, 0 and 222, with 10 between buttons 212 wide.
        // The 1 is the middle index of three, so another number of tabs needs a new one.
        engine::Button* tab = UIFactory::MakeButton(tabs->GetNode(), names[at], words[at], {212, 88},
                                                    Color::White(), {(static_cast<float>(i) - 1) * 222, 0});
        tab->GetNode()->AddComponent<Audio::ButtonSound>();
        if (Node* label = tab->GetNode()->Find("Label"))
            if (auto* text = label->GetComponent<Text>()) text->SetFontSize(30);
        window->m_tabImages[at] = tab->GetNode()->GetComponent<UIImage>();
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        tab->OnClick().AddListener([self, i] {
            if (MainWindow* w = self.Get()) w->OnPanelClick(i);
        });
    }
    // The board's top is at -74 + 440 = 366, just under the tab buttons, which end at 392.
    UIImage* board =
        UIFactory::MakeImage(&root, "Board", SpriteSet::PANEL, BOARD_SIZE, PopupFrame::CREAM, {0, -74});
    // The three tabs lie on the same area of the board. None is hidden here; the window is given
    // each one's node.
    window->m_treasurePanel = BuildTreasure(board->GetNode());
    window->m_prizePanel = BuildPrizes(board->GetNode());
    window->m_puzzlePanel = BuildPuzzle(board->GetNode());
    // The buttons are made white, and the window gets the two colours that tell the chosen tab
    // from the others.
    window->m_tabOnColor = TAB_ON;
    window->m_tabOffColor = TAB_OFF;
}

}  // namespace

// The path is the manager's template folder followed by the window type's name, so it changes if
// the type is renamed. The check makes a second call harmless: the first template stays.
void MainWindowScreen::Register() {
    const std::string path = std::string(UI::WindowManager::TEMPLATE_FOLDER) + KindName<MainWindow>();
    if (!engine::Templates::Find(path)) engine::Templates::Register(path, &Build);
}

// Makes the canvas for windows with an empty container stretched over it, and puts the manager on
// the canvas node. No window is made here; the container is where the manager has them go.
UI::WindowManager* MainWindowScreen::BuildManager() {
    engine::Canvas* canvas = engine::Canvas::Create(CANVAS_NAME, SORT_ORDER);
    RectTransform* container = UIFactory::MakeRect(canvas->GetNode(), "Windows", {});
    container->Stretch();
    auto* manager = canvas->GetNode()->AddComponent<UI::WindowManager>();
    manager->m_windowContainerTr = container->GetNode();
    return manager;
}

}  // namespace TavrelGame::GameShuvel
