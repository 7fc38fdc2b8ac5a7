// The development tools end to end: a game started with them cheats coins
// through the debug panel as a tester does; one started without them shows
// no panel, no tab and no tuning button.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using testing_support::GameProcess;
using Json = GameProcess::Json;

// Hands back the whole answer, so one test can expect the click to succeed and the other to be
// refused.
Json Click(GameProcess& game, const std::string& path) {
    return game.SendJson(Json{{"cmd", "click"}, {"path", path}});
}

TEST(DebugToolsTest, AGameWithTheToolsCheatsCoinsThroughTheDebugPanel) {
    testing_support::TempDir dir;
    GameProcess game(dir.Path(), {"--headless", "--debug-tools"});
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["debug"]["flag"], true);
    EXPECT_EQ(state["debug"]["tab"], true);
    // The flag and the tab are there from the start, but the panel must wait for the click below.
    EXPECT_EQ(state["debug"]["panel"], false) << "closed until the tab is pressed";
    EXPECT_EQ(state["hud"]["buttons"]["moreSettings"]["shown"], true);
    const int coins = state["wallet"]["coin"].get<int>();

    EXPECT_EQ(Click(game, "DebugCanvas/Debug/Tab")["ok"], true);
    EXPECT_EQ(Click(game, "DebugCanvas/Debug/Panel/Buttons/AddCoin")["ok"], true);
    // Gives the clicks 60 frames to take effect before the state is read again.
    game.Send(R"({"cmd":"step","frames":60})");
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["debug"]["panel"], true);
    // One press adds 100, measured against the wallet read before the tab was opened.
    EXPECT_EQ(state["wallet"]["coin"], coins + 100);
    const std::string report = state["debug"]["report"].get<std::string>();
    EXPECT_NE(report.find("Player:\n  Level = "), std::string::npos) << report;

    EXPECT_EQ(Click(game, "HudCanvas/Hud/LeftColumn/MoreSettings")["ok"], true);
    game.Send(R"({"cmd":"step","frames":60})");
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["debug"]["tuneWindow"], true);
    // The rate depends on the run, so only its type is checked, not its value.
    EXPECT_TRUE(state["debug"]["fps"].is_number()) << state["debug"].dump();
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST(DebugToolsTest, AGameWithoutTheToolsShowsNoneOfThem) {
    testing_support::TempDir dir;
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    // The checks below expect things to be absent. Before the game is playable they could pass
    // merely because the HUD had not been built yet.
    ASSERT_GE(game.StepUntilPlayable(), 0);
    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["debug"]["flag"], false);
    EXPECT_EQ(state["debug"]["tab"], false);
    EXPECT_EQ(state["hud"]["buttons"]["moreSettings"]["shown"], false);
    const int coins = state["wallet"]["coin"].get<int>();
    // Compared with true rather than false, so an answer without an "ok" counts as a refusal too.
    EXPECT_NE(Click(game, "DebugCanvas/Debug/Tab")["ok"], true);
    // The button is tried by its full path even though the tab click failed: the cheat must be out
    // of reach, not just hidden behind a closed panel.
    EXPECT_NE(Click(game, "DebugCanvas/Debug/Panel/Buttons/AddCoin")["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["wallet"]["coin"], coins);
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
