// The development tools in the whole game, used as a tester uses them: the
// DEBUG tab, the report it opens, every cheat button, the tuning button; and
// a build without the tools, which shows none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/content/DebugCommands.h"
#include "game/debug/BuildDebugDB.h"
#include "game/debug/GameDebugPanel.h"
#include "game/debug/TuneWindow.h"
#include "game/economy/LimitedTimeValue.h"
#include "game/effects/DropCoinTask.h"
#include "game/effects/DropGiantGoldCoinTask.h"
#include "game/effects/DropPrizeTask.h"
#include "game/effects/GemCoinCollectEffect.h"
#include "game/effects/ItemDropQueue.h"
#include "game/effects/SilverBurstEffectTask.h"
#include "game/framework/PanelState.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Wall.h"
#include "tests/game/content/ScreensFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using DebugBuild::BuildDebugDB;
using DebugBuild::GameDebugPanel;
using Json = engine::AutomationServer::Json;

// Node paths in the form that Click and NodeAt take. The trailing slash lets a child's name be
// appended directly. BUTTONS is built from DEBUG, so it has to stay below it: constants in one
// file are initialised in the order they are written.
const std::string DEBUG = "DebugCanvas/Debug/";
const std::string BUTTONS = DEBUG + "Panel/Buttons/";

// Each test chooses the flag first and starts the game second, because the game is built with the
// flag already in place. The helpers then look up live game objects through Finder, so they are
// meant for use after StartGame.
class DebugPanelTest : public screens_test::ScreensTest {
protected:
    // The flag sits in a static instance that outlives the test, so it is cleared here or the next
    // test would inherit it. The base goes first, so whatever it takes down can still read the
    // flag.
    void TearDown() override {
        ScreensTest::TearDown();
        BuildDebugDB::SetInstance(nullptr);
    }
    static void Tools(bool on) {
        auto flag = std::make_shared<BuildDebugDB>();
        flag->m_isDebug = on;
        BuildDebugDB::SetInstance(flag);
    }
    // Leaves the panel open: it starts hidden and one click on the tab shows it, so a further
    // click on the tab hides it again. The function returns void because the ASSERT macros need
    // that.
    void StartWithTools() {
        Tools(true);
        StartGame();
        ASSERT_TRUE(Click(DEBUG + "Tab"));
        ASSERT_TRUE(NodeAt(DEBUG + "Panel")->ActiveInHierarchy());
    }
    static GameDebugPanel* Panel() { return Finder::FindObjectInCached<GameDebugPanel>(); }
    // Returns the text as the panel last wrote it and forces no refresh, so the numbers in it can
    // be older than the game's state.
    static std::string Report() { return Panel()->_text->GetText(); }
    // A reference to the live record: writing through it changes the running game, and a before
    // picture has to be a copy.
    static PlayerData& Record() { return *Player::Instance()->m_playerData(); }
    static int Wallet(VirtualItemType type) { return TheInventory()->GetVirtualItem(type); }
    // The drop tasks waiting and running, by name.
    static std::vector<std::string> Queued() {
        // Both lists are read because a task can move from waiting to running within the frames
        // between a click and its check.
        Json q = engine::AutomationServer::State()["dropQueue"];
        std::vector<std::string> names;
        for (const Json& n : q["tasks"])
            names.push_back(n.get<std::string>());
        for (const Json& n : q["running"])
            names.push_back(n.get<std::string>());
        return names;
    }
    static bool Holds(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Adds the items in the manager's list to those still falling, so a coin counts whether or not
    // it has come to rest by the time of the check.
    static int ItemsOfType(GameItemType type) {
        ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        int n = items->GetItemListByItemType(type).Count();
        // A reference in the dropping list can give null, so it is tested before the item's type
        // is read.
        for (const auto& ref : items->m_droppingList())
            if (const GameItem* item = ref.Get(); item && item->m_itemType() == type) ++n;
        return n;
    }
};

TEST_F(DebugPanelTest, TheReportTellsTheGameAndRefreshesTwiceASecond) {
    Tools(true);
    StartGame();
    // Slightly more than one refresh interval, so the report has been written at least once since
    // the start.
    Seconds(0.55);
    // One copy serves the checks that follow, so they all judge the same refresh.
    const std::string report = Report();
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    // The closing newline makes the number match as a whole: without it a count of 1 would also be
    // found in "gameItem count = 12".
    EXPECT_NE(report.find("gameItem count = " + std::to_string(items->GetOnBoardItemList().Count()) + "\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Player:\n  Level = " + std::to_string(Record().level) + "\n"), std::string::npos);
    // One unbroken text pins the order of the lines as well as their values, and that the wall's
    // section follows directly on the combo's.
    EXPECT_NE(report.find(
                  "Combo:\n  Time Left = 0\n  Coin Attack Sum = 0\n  Is Coin Attack = False\n  Combo count = "
                  "0\nWall:\n  State = Closed\n  Stay Time = 0\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  IsVideoAdAvailable = False\n"), std::string::npos);

    // A change shows at the next refresh, half a second after the last, not before.
    const engine::TimerHandle timer = Panel()->m_refreshTimer();
    // Lines the test up with the timer. From here the time to the next refresh is known, and the
    // two waits below can fall on either side of it.
    Seconds(engine::TimerManager::Main().TimeUntilNext(timer));
    Frames(1);  // just after a refresh
    // The tolerance leaves room for the frame that has just run.
    EXPECT_NEAR(engine::TimerManager::Main().TimeUntilNext(timer), GameDebugPanel::REFRESH_INTERVAL, 0.02f);
    // Written straight into the record, with no call that could announce it, so the new number has
    // to reach the report through the periodic refresh.
    Record().coinEarn += 1234;
    const std::string earned = "    Coin earned = " + std::to_string(Record().coinEarn) + "\n";
    // 0.4 s still lies inside the half second, so the old text must stand. The 0.15 s that follow
    // bring the total to 0.55 s, just past the refresh.
    Seconds(0.4);
    EXPECT_EQ(Report().find(earned), std::string::npos) << "no refresh between two ticks";
    Seconds(0.15);
    EXPECT_NE(Report().find(earned), std::string::npos) << Report();
}

TEST_F(DebugPanelTest, ThePanelTakesHalfTheScreenAndTheTabShowsAndHidesIt) {
    StartWithTools();
    engine::Node* panel = NodeAt(DEBUG + "Panel");
    auto* canvas = panel->GetComponentInParent<engine::Canvas>();
    // Measured against the canvas instead of a fixed number, so the check holds at whatever size
    // the canvas has.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel)->GetHeight(), canvas->GetSize().y / 2);
    Json state = DebugCommands::State();
    EXPECT_EQ(state["flag"], true);
    EXPECT_EQ(state["panel"], true);
    ASSERT_TRUE(Click(DEBUG + "Tab"));
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_EQ(DebugCommands::State()["panel"], false);
    // The tab has to outlive the panel, or there would be nothing left to open it with again.
    EXPECT_EQ(DebugCommands::State()["tab"], true);
}

// A case works in two stages. Calling expect before the click records the state and returns a
// second function, and calling that one after the click compares.
struct CheatCase {
    const char* button;
    std::function<std::function<void()>()> expect;  // takes the "before" picture, returns the check
};

TEST_F(DebugPanelTest, EveryCheatButtonDoesItsWork) {
    StartWithTools();
    // Builds the expect function for a button that adds to one wallet. The inner functions capture
    // by value because they run after this lambda has returned.
    auto wallet = [](VirtualItemType type, int gain) {
        return [type, gain] {
            const int before = Wallet(type);
            // A copy on purpose: a reference would follow the live record and the comparison below
            // would hold whatever the button did.
            const PlayerData stats = Record();
            const float earned = Finder::FindObjectInCached<LimitedTimeValue>()->m_value();
            return std::function<void()>([=] {
                EXPECT_EQ(Wallet(type), before + gain);
                EXPECT_EQ(Record().coinEarn, stats.coinEarn) << "a cheat is no earning";
                EXPECT_EQ(Record().gemEarn, stats.gemEarn);
                EXPECT_EQ(Finder::FindObjectInCached<LimitedTimeValue>()->m_value(), earned)
                    << "nor does it fill the recent-gain meter";
            });
        };
    };
    // Takes no before picture. It looks for the task's name after the click and leans on the wait
    // before each case to clear earlier tasks.
    auto queues = [](const char* task) {
        return
            [task] { return std::function<void()>([task] { EXPECT_TRUE(Holds(Queued(), task)) << task; }); };
    };
    // The check itself lets four seconds pass, so the coin has time to be released, and then asks
    // for exactly one more item of the type. Two coins from one click would fail as well.
    auto lands = [this](GameItemType type) {
        return [this, type] {
            const int before = ItemsOfType(type);
            return std::function<void()>([this, type, before] {
                Seconds(4);
                EXPECT_EQ(ItemsOfType(type), before + 1) << int(type);
            });
        };
    };
    // Something is paid: a drop queued or the wallet or the inventory changed.
    auto pays = [] {
        // The queue has to have grown, while for the wallets and the inventory a change in either
        // direction is enough.
        const size_t queued = Queued().size();
        const int coins = Wallet(VirtualItemType::Coin), gems = Wallet(VirtualItemType::Gem),
                  spins = Wallet(VirtualItemType::Spin);
        const auto items = TheInventory()->Items();
        return std::function<void()>([=] {
            EXPECT_TRUE(Queued().size() > queued || Wallet(VirtualItemType::Coin) != coins ||
                        Wallet(VirtualItemType::Gem) != gems || Wallet(VirtualItemType::Spin) != spins ||
                        TheInventory()->Items() != items);
        });
    };
    // The names are appended to BUTTONS, so they must equal the names of the button nodes.
    // Building the table reads nothing from the game, which happens only when the loop calls
    // expect.
    const std::vector<CheatCase> cases = {
        {"AddCoin", wallet(VirtualItemType::Coin, GameDebugPanel::CHEAT_AMOUNT)},
        {"AddGem", wallet(VirtualItemType::Gem, GameDebugPanel::CHEAT_AMOUNT)},
        {"AddSpin", wallet(VirtualItemType::Spin, GameDebugPanel::CHEAT_SPINS)},
        {"OpenWall",
         [] {
             // Two frames after the click the wall may still be on its way, so the check asks for
             // any state but Closed.
             return std::function<void()>([] {
                 Wall* wall = Finder::FindObjectInCached<Wall>();
                 EXPECT_NE(wall->m_state(), PanelState::Closed);
                 EXPECT_GT(wall->m_wallStayTime(), 0) << "the abilities' stay time";
             });
         }},
        {"Cannon",
         [] {
             return std::function<void()>(
                 [] { EXPECT_TRUE(Finder::FindObjectInCached<CoinCannon>()->m_isShooting()); });
         }},
        {"CoinAttack", pays},
        {"Gift", pays},
        {"Giant", queues(DropGiantGoldCoinTask::TASK_NAME)},
        {"Prize", queues(DropPrizeTask::TASK_NAME)},
        {"SilverBurst", queues(SilverBurstEffectTask::TASK_NAME)},
        {"WallCoin", lands(GameItemType::WallCoin)},
        {"SpinCoin", lands(GameItemType::DrawCoin)},
    };
    // All cases share one running game, so each has to cope with what the ones before it left
    // behind.
    for (const CheatCase& c : cases) {
        SCOPED_TRACE(c.button);
        Seconds(8);  // the queue and the board calm down from the last case
        // The picture is taken after the wait and right before the click. Taken earlier, coins
        // gained during the eight seconds would be put down to the button.
        std::function<void()> check = c.expect();
        ASSERT_TRUE(Click(BUTTONS + c.button));
        Frames(2);
        check();
    }
}

TEST_F(DebugPanelTest, TheTestParticleFliesToTheCoinsThenToTheGems) {
    StartWithTools();
    // Two clicks with no frame between them, so that both particles are in flight when they are
    // looked up.
    ASSERT_TRUE(Click(BUTTONS + "Particle"));
    ASSERT_TRUE(Click(BUTTONS + "Particle"));
    Frames(1);
    std::vector<GemCoinCollectEffect*> flights =
        engine::Engine::Get().Scenes().FindObjectsOfType<GemCoinCollectEffect>();
    ASSERT_EQ(flights.size(), 2u);
    // Compares the two with each other and not with fixed values, so the order in which the scene
    // lists them does not matter.
    EXPECT_NE(flights[0]->m_targetIsGem(), flights[1]->m_targetIsGem()) << "one to each counter";
    // Every click flips the value, so after two of them it is back at false.
    EXPECT_FALSE(Panel()->toogle) << "the third goes to the coins again";
}

TEST_F(DebugPanelTest, TheTuningButtonOpensTheTuningWindowAndItsCrossClosesIt) {
    StartWithTools();
    // The window exists from the start and is merely inactive, which is why its node is asked and
    // not the instance.
    EXPECT_FALSE(DebugBuild::TuneWindow::Instance()->GetNode()->ActiveSelf());
    ASSERT_TRUE(Click("HudCanvas/Hud/LeftColumn/MoreSettings"));
    Seconds(0.6);
    EXPECT_TRUE(DebugBuild::TuneWindow::Instance()->GetNode()->ActiveSelf());
    Json state = DebugCommands::State();
    EXPECT_EQ(state["tuneWindow"], true);
    // The frame rate depends on the run, so only the kind of value is checked.
    EXPECT_TRUE(state["fps"].is_number()) << state.dump();
    ASSERT_TRUE(Click("DebugCanvas/TuneWindow/Panel/Close"));
    EXPECT_FALSE(DebugBuild::TuneWindow::Instance()->GetNode()->ActiveSelf());
    EXPECT_EQ(DebugCommands::State()["tuneWindow"], false);
}

TEST_F(DebugPanelTest, WithoutTheToolsNeitherTheTabNorThePanelNorTheTuningButtonShows) {
    Tools(false);
    StartGame();
    Seconds(1);
    EXPECT_FALSE(NodeAt("DebugCanvas/Debug")->ActiveInHierarchy());
    // Click reports false when nothing at the path takes the tap, and here that refusal is the
    // expected result.
    EXPECT_FALSE(Click(DEBUG + "Tab"));
    EXPECT_FALSE(Click("HudCanvas/Hud/LeftColumn/MoreSettings"));
    Json state = DebugCommands::State();
    EXPECT_EQ(state["flag"], false);
    EXPECT_EQ(state["tab"], false);
    EXPECT_EQ(state["panel"], false);
    EXPECT_EQ(state["tuneWindow"], false);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
