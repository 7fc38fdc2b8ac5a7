// The main window in the whole game: made from its template on demand, its
// three tabs, what they show of the player's collection, and its way out.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "game/framework/TableCover.h"
#include "game/hud/MainWindow.h"
#include "game/ui/WindowManager.h"
#include "tests/game/content/ScreensFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using UIPanel::MainWindow;

// Everything below hangs under the window's own node, which exists only while the window is open.
const std::string WINDOW = "WindowCanvas/Windows/MainWindow/";

class MainWindowTest : public screens_test::ScreensTest {
protected:
    // Returns null when there is no manager or no window, so callers assert on the result before
    // using it. The check inside is an EXPECT because gtest's ASSERT macros work only in functions
    // that return void.
    MainWindow* Open() {
        auto* manager = Finder::FindObjectInCached<UI::WindowManager>();
        EXPECT_NE(manager, nullptr);
        MainWindow* window = manager ? manager->ShowWindow<MainWindow>() : nullptr;
        Seconds(0.4);
        return window;
    }
    // A missing node yields "(none)", so a wrong path fails as a readable text mismatch and not as
    // a crash. A node that is found must carry a Text.
    static std::string TextAt(const std::string& path) {
        engine::Node* node = NodeAt(WINDOW + path);
        return node ? node->GetComponent<engine::Text>()->GetText() : "(none)";
    }
    // A missing node counts as not shown. The first test expects each of the three tabs to be
    // shown at some point, which proves the paths right.
    static bool Shown(const char* tab) {
        engine::Node* node = NodeAt(WINDOW + "Board/" + tab);
        return node && node->ActiveInHierarchy();
    }
};

TEST_F(MainWindowTest, ItOpensOnTheTreasureAndItsTabsSwitchOneAtATime) {
    StartGame();
    MainWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_curPanelType, MainWindow::PanelType::Treasure);
    EXPECT_TRUE(Shown("Treasure"));
    EXPECT_FALSE(Shown("Prizes"));
    EXPECT_FALSE(Shown("Puzzle"));
    EXPECT_EQ(TextAt("Board/Treasure/Coins/Amount"),
              std::to_string(TheInventory()->GetVirtualItem(VirtualItemType::Coin)));
    // The tab images follow the order of the panels: 0 is the treasure, 1 the prizes. Both are
    // checked so that the old tab is seen to lose its highlight when the new one gains it.
    EXPECT_EQ(window->m_tabImages[0]->GetColor(), window->m_tabOnColor);
    EXPECT_EQ(window->m_tabImages[1]->GetColor(), window->m_tabOffColor);

    ASSERT_TRUE(Click(WINDOW + "Tabs/TabPrizes"));
    EXPECT_EQ(window->m_curPanelType, MainWindow::PanelType::Prize);
    EXPECT_FALSE(Shown("Treasure"));
    EXPECT_TRUE(Shown("Prizes"));
    EXPECT_EQ(window->m_tabImages[1]->GetColor(), window->m_tabOnColor);
    EXPECT_EQ(window->m_tabImages[0]->GetColor(), window->m_tabOffColor);
    ASSERT_TRUE(Click(WINDOW + "Tabs/TabPrizes"));  // the current one: nothing changes
    EXPECT_TRUE(Shown("Prizes"));
    // The valid tabs are 0 to 2, so 3 and -1 are the nearest values outside at either end; both
    // must leave the current tab alone.
    window->OnPanelClick(3);  // no such tab
    window->OnPanelClick(-1);
    EXPECT_EQ(window->m_curPanelType, MainWindow::PanelType::Prize);
    ASSERT_TRUE(Click(WINDOW + "Tabs/TabPuzzle"));
    EXPECT_FALSE(Shown("Prizes"));
    EXPECT_TRUE(Shown("Puzzle"));
}

TEST_F(MainWindowTest, TheTabsShowTheSetsAndThePiecesThePlayerHolds) {
    // Keys read as prize number, then colour after the "#". A set needs one of each of the four
    // colours, so prize 3 with 2, 1, 1 and 5 makes min = 1 set, and prize 7 with a single colour
    // makes none. The total is 1 + 0 = 1.
    WriteInventory(R"({"Prize_3#0":2,"Prize_3#1":1,"Prize_3#2":1,"Prize_3#3":5,"Prize_7#2":1,)"
                   R"("PuzzleItem_1_2":1,"PuzzleItem_1_9":3,"PuzzleItem_1_4":0})");
    StartGame();
    MainWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnPanelClick(static_cast<int>(MainWindow::PanelType::Prize));
    EXPECT_EQ(TextAt("Board/Prizes/Total/Value"), "1");
    EXPECT_EQ(TextAt("Board/Prizes/Prize3/Sets"), "1");
    EXPECT_EQ(TextAt("Board/Prizes/Prize3/Title"), "Teddy Bear");
    EXPECT_EQ(TextAt("Board/Prizes/Prize7/Sets"), "0");
    // The dot's alpha tells whether a colour is held: full for colour 2 of prize 7, faded below a
    // half for colour 0, which the player lacks.
    auto dot = [](const std::string& path) {
        return NodeAt(WINDOW + "Board/Prizes/" + path)->GetComponent<engine::UIImage>()->GetColor().a;
    };
    EXPECT_FLOAT_EQ(dot("Prize7/Color2"), 1);
    EXPECT_LT(dot("Prize7/Color0"), 0.5f);

    window->OnPanelClick(static_cast<int>(MainWindow::PanelType::Puzzle));
    // Counts different pieces, not copies: piece 2 once and piece 9 three times make 2, and piece
    // 4 with a stored zero adds nothing.
    EXPECT_EQ(TextAt("Board/Puzzle/Count/Value"), "2 / 10");
    // A cover lies over a piece the player lacks, so active means missing. ActiveSelf reads the
    // cover's own switch, whatever its parents do.
    auto covered = [](int piece) {
        return NodeAt(WINDOW + "Board/Puzzle/Frame/Piece" + std::to_string(piece) + "/Cover")->ActiveSelf();
    };
    EXPECT_FALSE(covered(2));
    EXPECT_FALSE(covered(9));
    EXPECT_TRUE(covered(4)) << "a piece held once and spent is missing again";
    EXPECT_TRUE(covered(1));
}

TEST_F(MainWindowTest, ThePuzzleTabShowsTheEpisodeBeingCollectedAndTheEpisodesDone) {
    struct Case {
        const char* what;
        std::string inventory;
        const char* title;
        const char* episode;
        const char* count;
        bool done[3], locked[3];
    };
    // Both strings end in a comma. The second case goes on with more keys after it, and the third
    // cuts it off, since JSON allows no comma before the closing brace.
    std::string firstDone, allDone;
    for (int p = 1; p <= 10; ++p)
        firstDone += "\"PuzzleItem_1_" + std::to_string(p) + "\":1,";
    allDone = firstDone;
    for (int e = 2; e <= 3; ++e)
        for (int p = 1; p <= 10; ++p)
            allDone += "\"PuzzleItem_" + std::to_string(e) + "_" + std::to_string(p) + "\":1,";
    // The episode being collected is neither done nor locked, those before it are done and those
    // after it locked. With all 30 pieces held there is no next episode, so the tab stays on the
    // third with 10 / 10.
    const Case cases[] = {
        {"a new player",
         "{}",
         "Sunny Meadow",
         "EPISODE 1 OF 3",
         "0 / 10",
         {false, false, false},
         {false, true, true}},
        {"the first done, three of the second held",
         "{" + firstDone + R"("PuzzleItem_2_3":1,"PuzzleItem_2_4":1,"PuzzleItem_2_10":2})",
         "Night Harbour",
         "EPISODE 2 OF 3",
         "3 / 10",
         {true, false, false},
         {false, false, true}},
        {"every one done",
         "{" + allDone.substr(0, allDone.size() - 1) + "}",
         "Candy Land",
         "EPISODE 3 OF 3",
         "10 / 10",
         {true, true, true},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a new game, because the inventory has to be written before the start.
        // The first pass discards the set-up gtest made, and gtest's own TearDown ends the last
        // one.
        TearDown();
        SetUp();
        WriteInventory(c.inventory);
        StartGame();
        MainWindow* window = Open();
        ASSERT_NE(window, nullptr);
        window->OnPanelClick(static_cast<int>(MainWindow::PanelType::Puzzle));
        EXPECT_EQ(TextAt("Board/Puzzle/Heading"), c.title);
        EXPECT_EQ(TextAt("Board/Puzzle/Episode"), c.episode);
        EXPECT_EQ(TextAt("Board/Puzzle/Count/Value"), c.count);
        for (int e = 0; e < 3; ++e) {
            // Badges are numbered from 1 and the arrays from 0, so e = 0 looks at Episode1.
            std::string badge = WINDOW + "Board/Puzzle/Episodes/Episode" + std::to_string(e + 1);
            EXPECT_EQ(NodeAt(badge + "/Done")->ActiveSelf(), c.done[e]) << e;
            EXPECT_EQ(NodeAt(badge + "/Locked")->ActiveSelf(), c.locked[e]) << e;
        }
    }
}

TEST_F(MainWindowTest, WhileItIsOpenTheTableHoldsAndItsBackButtonTakesItAway) {
    StartGame();
    auto* manager = Finder::FindObjectInCached<UI::WindowManager>();
    ASSERT_NE(manager, nullptr);
    int opened = 0, closed = 0;
    // Subscribed before the first opening, so that one is counted as well.
    manager->m_onHasWindowOpenEvent.Subscribe(nullptr, [&opened] { ++opened; });
    manager->m_onAllWindowClosedEvent.Subscribe(nullptr, [&closed] { ++closed; });
    MainWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(TableCover::IsTableCovered());
    ASSERT_TRUE(Click(WINDOW + "Back"));
    // Checked with no time stepped since the click: the window still exists and is on its way out,
    // yet it takes no input and the closing event has already been raised.
    EXPECT_FALSE(window->m_canvasGroup->IsInteractable()) << "no second tap on the way out";
    EXPECT_EQ(closed, 1);
    Seconds(0.5);
    // The window's node is gone by now, so the window pointer must not be used from here on.
    EXPECT_EQ(NodeAt("WindowCanvas/Windows/MainWindow"), nullptr);
    EXPECT_TRUE(manager->m_windows.empty());
    EXPECT_FALSE(TableCover::IsTableCovered());
    // A new one can be made at once.
    EXPECT_NE(Open(), nullptr);
    // The event came again because the table had been free of windows in between.
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
