// Puzzle pieces in the running game, through the automation protocol: the
// first piece drops ten seconds into play, and a player tapping coins in
// pushes it over the front edge into the inventory, which keeps it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

class PuzzleTest : public ::testing::Test {
protected:
    static Json Puzzle(GameProcess& game) { return game.Send(R"({"cmd":"state"})")["puzzle"]; }
    testing_support::TempDir dir;
};

TEST_F(PuzzleTest, APiecePushedOverTheFrontGoesIntoTheInventoryAndTheNextIsTargeted) {
    // Coins enough for as long as the heap takes to give the piece up.
    std::ofstream(dir.Path() + "/PlayerDB.bin") << R"({"level":1,"virtualItems":[5000,0,0,0]})";
    {
        GameProcess game(dir.Path());
        ASSERT_TRUE(game.Started());
        ASSERT_GE(game.StepUntilPlayable(), 0);
        Json puzzle = Puzzle(game);
        EXPECT_EQ(puzzle["target"], "Episode_1");
        EXPECT_EQ(puzzle["missing"].size(), 10u);
        EXPECT_EQ(puzzle["complete"], Json::array());
        EXPECT_EQ(puzzle["onBoard"], Json::array());
        ASSERT_TRUE(puzzle["nextDropIn"].is_number());

        game.Send(R"({"cmd":"advance","seconds":11})");
        puzzle = Puzzle(game);
        EXPECT_EQ(puzzle["onBoard"], Json::array({"PuzzleItem_1_1"}));
        EXPECT_TRUE(puzzle["nextDropIn"].is_null()) << "no second piece while one lies on the table";

        // Tapping coins in behind it, as fast as the coin queue allows, until the heap gives it up
        // (about two and a half minutes of play); one lost over a side comes again.
        for (int round = 0; round < 600 && puzzle["held"].empty(); ++round) {
            for (int tap = 0; tap < 5; ++tap) {
                game.Send(R"({"cmd":"drop","at":[0.5,0.5]})");
                game.Send(R"({"cmd":"step","frames":11})");
            }
            // A draw coin paid on the way opens the lucky wheel over the table: leave it.
            if (game.Send(R"({"cmd":"state"})")["spin"]["open"] == true) {
                game.Send(R"({"cmd":"click","path":"SpinCanvas/SpinMachine/TopBar/Back"})");
                game.Send(R"({"cmd":"step","frames":60})");
            }
            puzzle = Puzzle(game);
        }
        ASSERT_EQ(puzzle["held"], Json::array({"PuzzleItem_1_1"}));
        EXPECT_EQ(puzzle["missing"].size(), 9u);
        EXPECT_EQ(puzzle["missing"][0], "PuzzleItem_1_2");
        EXPECT_TRUE(puzzle["nextDropIn"].is_number()) << "the next piece is on its way";
        game.Send(R"({"cmd":"quit"})");
        EXPECT_EQ(game.Wait(), 0);
    }
    Json inventory = Json::parse(GameProcess::ReadText(dir.Path() + "/inventory.bin"));
    EXPECT_EQ(inventory["PuzzleItem_1_1"], 1);

    GameProcess again(dir.Path());
    ASSERT_TRUE(again.Started());
    ASSERT_GE(again.StepUntilPlayable(), 0);
    Json puzzle = Puzzle(again);
    EXPECT_EQ(puzzle["held"], Json::array({"PuzzleItem_1_1"}));
    EXPECT_EQ(puzzle["missing"][0], "PuzzleItem_1_2");
}

}  // namespace
