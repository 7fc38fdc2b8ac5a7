// Plays the game as a player would, through the automation protocol: a new
// player, the camera glide, taps until the coin queue refuses and what the
// game answers for each tap, quitting and finding everything as it was,
// coins coming back by regeneration, and the same game again from one seed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

class GamePlayTest : public ::testing::Test {
protected:
    static int WaitUntilPlayable(GameProcess& game) { return game.StepUntilPlayable(); }
    // A tap on the drop area (the command runs the frame that hears it), then
    // frames enough for the next tap to count: taps closer than 0.1 s count once.
    static Json Drop(GameProcess& game, double u, double v) {
        Json answer = game.SendJson(Json{{"cmd", "drop"}, {"at", {u, v}}});
        game.Send(R"({"cmd":"step","frames":6})");
        return answer;
    }
    static int Coins(GameProcess& game) {
        return game.Send(R"({"cmd":"state"})")["wallet"]["coin"].get<int>();
    }
    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }

    testing_support::TempDir dir;
};

TEST_F(GamePlayTest, ANewPlayerDropsCoinsUntilTheQueueRefusesAndFindsTheBoardAgainAfterARestart) {
    int coinsAtQuit = 0;
    Json boardAtQuit;
    {
        GameProcess game(dir.Path());
        ASSERT_TRUE(game.Started());
        Json first = game.Send(R"({"cmd":"state"})");
        EXPECT_NE(first["interactionEnable"], true);  // the loading screen and the glide come first

        int frames = WaitUntilPlayable(game);
        ASSERT_GE(frames, 0) << "the game never became playable";
        Json state = game.Send(R"({"cmd":"state"})");
        EXPECT_EQ(state["gameState"]["state"], "Running");
        EXPECT_EQ(state["scenes"], Json::array({"Machine3"}));
        EXPECT_EQ(state["pusher"]["running"], true);
        int start = state["wallet"]["coin"].get<int>();
        int queue = state["coinQueue"]["ready"].get<int>();
        ASSERT_EQ(queue, 6);
        int boardBefore = state["board"]["onBoard"].get<int>();
        int removedBefore = state["board"]["removed"].get<int>();

        // Six slots: the seventh tap within the same second drops nothing and costs nothing.
        for (int i = 0; i < 6; ++i) {
            Json drop = Drop(game, 0.15 + 0.1 * i, 0.5);
            ASSERT_EQ(drop["ok"], true);
            EXPECT_EQ(drop["dropped"], true) << drop;
            EXPECT_EQ(drop["reason"], nullptr) << drop;
        }
        Json refused = Drop(game, 0.85, 0.5);
        EXPECT_EQ(refused["ok"], true);
        EXPECT_EQ(refused["dropped"], false);
        EXPECT_EQ(refused["reason"], "queue empty");
        state = game.Send(R"({"cmd":"state"})");
        EXPECT_EQ(state["wallet"]["coin"], start - 6);
        EXPECT_EQ(state["coinQueue"]["ready"], 0);
        // What the player sees: the HUD's wallet.
        Json coins = game.Send(R"({"cmd":"node","path":"HudCanvas/Hud/TopBar/Coins/Amount"})");
        EXPECT_EQ(coins["text"], std::to_string(start - 6));
        // Six more in the machine, counting any that the pusher has shoved off meanwhile.
        int removed = state["board"]["removed"].get<int>() - removedBefore;
        EXPECT_EQ(state["board"]["dropping"].get<int>() + state["board"]["onBoard"].get<int>() + removed,
                  boardBefore + 6);

        // The queue comes back over time, one slot a second once empty.
        game.Send(R"({"cmd":"advance","seconds":8})");
        state = game.Send(R"({"cmd":"state"})");
        EXPECT_EQ(state["coinQueue"]["ready"], 6);
        EXPECT_EQ(state["board"]["dropping"], 0);

        coinsAtQuit = state["wallet"]["coin"].get<int>();
        boardAtQuit = state["board"];
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }
    EXPECT_NE(GameProcess::ReadText(File("PlayerDB.bin"))
                  .find("\"virtualItems\":[" + std::to_string(coinsAtQuit) + ","),
              std::string::npos);
    EXPECT_FALSE(GameProcess::ReadText(File("Scene_Machine3")).empty());

    GameProcess again(dir.Path());
    ASSERT_TRUE(again.Started());
    ASSERT_GE(WaitUntilPlayable(again), 0);
    Json state = again.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["wallet"]["coin"], coinsAtQuit);
    EXPECT_EQ(state["board"]["onBoard"], boardAtQuit["onBoard"]);
    EXPECT_EQ(state["board"]["counts"], boardAtQuit["counts"]);
    EXPECT_EQ(again.Wait(), 0);
}

TEST_F(GamePlayTest, TheDropAnswerSaysWhetherACoinFellAndWhyNot) {
    // The game's answer must be the truth: a coin is charged exactly when it says one dropped.
    auto expectDrop = [](GameProcess& game, bool dropped, const char* reason, const char* when) {
        int before = Coins(game);
        Json answer = game.Send(R"({"cmd":"drop","at":[0.5,0.5]})");
        EXPECT_EQ(answer["ok"], true) << when;
        EXPECT_EQ(answer["dropped"], dropped) << when << ": " << answer;
        EXPECT_EQ(answer["reason"], reason ? Json(reason) : Json(nullptr)) << when << ": " << answer;
        EXPECT_EQ(Coins(game), before - (dropped ? 1 : 0)) << when;
    };
    {
        GameProcess game(dir.Path());
        ASSERT_TRUE(game.Started());
        expectDrop(game, false, "not running", "before the machine scene");
        game.Send(R"({"cmd":"step","frames":60})");
        ASSERT_NE(game.Send(R"({"cmd":"state"})")["interactionEnable"], true);
        expectDrop(game, false, "not running", "behind the loading screen");
        ASSERT_GE(WaitUntilPlayable(game), 0);
        expectDrop(game, true, nullptr, "once playable");
        expectDrop(game, false, "too soon", "in the next frame");
        game.Send(R"({"cmd":"step","frames":6})");
        expectDrop(game, true, nullptr, "0.1 s later");
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }
    // The player comes back with an empty wallet.
    Json data = Json::parse(GameProcess::ReadText(File("PlayerDB.bin")), nullptr, false);
    ASSERT_TRUE(data.is_object());
    data["virtualItems"][0] = 0;
    std::ofstream(File("PlayerDB.bin")) << data.dump();
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(WaitUntilPlayable(game), 0);
    ASSERT_EQ(Coins(game), 0);
    expectDrop(game, false, "wallet empty", "with no coins");
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["coinQueue"]["ready"], 6) << "the refused tap used a slot";
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(GamePlayTest, CoinsBelowTheLimitComeBackByRegeneration) {
    GameProcess::WriteEveryPuzzlePiece(dir.Path());  // no piece lands on the heap and pays out coins
    {
        GameProcess game(dir.Path());
        ASSERT_TRUE(game.Started());
        ASSERT_GE(WaitUntilPlayable(game), 0);
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }
    // The player comes back with 39 coins, one below the regeneration limit.
    std::string record = GameProcess::ReadText(File("PlayerDB.bin"));
    Json data = Json::parse(record, nullptr, false);
    ASSERT_TRUE(data.is_object()) << record;
    data["virtualItems"][0] = 39;
    std::ofstream(File("PlayerDB.bin")) << data.dump();

    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(WaitUntilPlayable(game), 0);
    Json state = game.Send(R"({"cmd":"state"})");
    // No time passed on the wall clock between the two runs, so no offline coins either.
    ASSERT_EQ(state["wallet"]["coin"], 39);
    EXPECT_EQ(state["regeneration"]["running"], true);
    game.Send(R"({"cmd":"advance","seconds":31})");
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["wallet"]["coin"], 40);
    EXPECT_EQ(state["regeneration"]["running"], false);  // the limit is reached: it stops
    EXPECT_EQ(game.Wait(), 0);
}

// The same taps on a fresh game from the same seed end on the same heap and
// the same wallet; another seed plays another game.
TEST_F(GamePlayTest, TwoRunsFromOneSeedPlayTheSameGame) {
    auto play = [](const std::string& folder, uint32_t seed) {
        GameProcess::Launch launch;
        launch.dataDir = folder;
        launch.seed = seed;
        GameProcess game(launch);
        EXPECT_TRUE(game.Started());
        EXPECT_GE(game.StepUntilPlayable(), 0);
        for (int i = 0; i < 8; ++i)
            Drop(game, 0.2 + 0.08 * i, 0.5);
        // A coin whose bonus rains coins where chance puts them.
        game.SendJson(Json{{"cmd", "queue"}, {"place", "RainCoin"}});
        game.Send(R"({"cmd":"step","frames":900})");
        Json state = game.Send(R"({"cmd":"state"})");
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        return Json{{"board", state["board"]}, {"wallet", state["wallet"]}};
    };
    Json first = play(File("first"), 3), again = play(File("again"), 3), other = play(File("other"), 4);
    EXPECT_GT(first["board"]["counts"]["GoldCoin"].get<int>(), 0);
    EXPECT_EQ(first, again);
    EXPECT_NE(first["board"]["height"], other["board"]["height"]);
}

}  // namespace
