// Plays the game as a player would, through the automation protocol: a new
// player, the camera glide, taps until the coin queue refuses, quitting and
// finding everything as it was, and coins coming back by regeneration.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

class GamePlayTest : public ::testing::Test {
protected:
    // Steps until the start-up has ended and touches are accepted; the frame it took.
    static int WaitUntilPlayable(GameProcess& game) {
        for (int frames = 0; frames < 1800; frames += 30) {
            Json state = game.Send(R"({"cmd":"state"})");
            if (state["interactionEnable"] == true) return frames;
            game.Send(R"({"cmd":"step","frames":30})");
        }
        return -1;
    }
    static Json Drop(GameProcess& game, double u, double v) {
        Json answer = game.SendJson(Json{{"cmd", "drop"}, {"at", {u, v}}});
        game.Send(R"({"cmd":"step","frames":7})");  // taps closer than 0.1 s count once
        return answer;
    }
    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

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
        for (int i = 0; i < 7; ++i)
            ASSERT_EQ(Drop(game, 0.15 + 0.1 * i, 0.5)["ok"], true);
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
    EXPECT_NE(ReadText(File("PlayerDB.bin")).find("\"virtualItems\":[" + std::to_string(coinsAtQuit) + ","),
              std::string::npos);
    EXPECT_FALSE(ReadText(File("Scene_Machine3")).empty());

    GameProcess again(dir.Path());
    ASSERT_TRUE(again.Started());
    ASSERT_GE(WaitUntilPlayable(again), 0);
    Json state = again.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["wallet"]["coin"], coinsAtQuit);
    EXPECT_EQ(state["board"]["onBoard"], boardAtQuit["onBoard"]);
    EXPECT_EQ(state["board"]["counts"], boardAtQuit["counts"]);
    EXPECT_EQ(again.Wait(), 0);
}

TEST_F(GamePlayTest, CoinsBelowTheLimitComeBackByRegeneration) {
    {
        GameProcess game(dir.Path());
        ASSERT_TRUE(game.Started());
        ASSERT_GE(WaitUntilPlayable(game), 0);
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }
    // The player comes back with 39 coins, one below the regeneration limit.
    std::string record = ReadText(File("PlayerDB.bin"));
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

}  // namespace
