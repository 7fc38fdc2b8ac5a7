// The bonus effects in the running game, through the automation protocol:
// coins lost over the sides fill the blast meter (kept between runs), the
// HUD's blast button does nothing below the first stage and, once the meter
// has a stage, shakes the heap with the rumble; each special coin paid at the
// front starts its bonus on the table; the queue tool's tasks show in the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

constexpr const char* BLAST_BUTTON = "HudCanvas/Hud/BottomBar/Blast/Button";

class BoardEffectsTest : public ::testing::Test {
protected:
    static Json State(GameProcess& game) { return game.Send(R"({"cmd":"state"})"); }
    static size_t Posted(const Json& state, const std::string& name) {
        const Json& posted = state["audio"]["posted"];
        return posted.contains(name) ? posted[name].get<size_t>() : 0;
    }
    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }
    static int OnBoard(const Json& state, const char* type) {
        return state["board"]["counts"][type].get<int>();
    }
    static bool Idle(const Json& state) {
        return state["dropQueue"]["tasks"].empty() && state["dropQueue"]["running"].empty() &&
               state["effects"]["shakeQueue"].empty() && state["effects"]["running"].empty();
    }
    // Lets `coin` fall past the front edge, then samples the state every 3 frames until the queues are idle
    // again after its bonus (at most `limit` frames); `sample` sees each state. The last state.
    template <typename F>
    static Json CollectAndRun(GameProcess& game, const char* coin, F sample, int limit = 1800) {
        EXPECT_EQ(game.SendJson(Json{{"cmd", "queue"}, {"place", coin}})["placed"], coin);
        Json state;
        bool started = false;
        for (int frames = 0; frames < limit; frames += 3) {
            game.Send(R"({"cmd":"step","frames":3})");
            state = State(game);
            sample(state);
            started = started || !Idle(state);
            if (started && Idle(state) && state["board"]["dropping"].get<int>() == 0) return state;
        }
        ADD_FAILURE() << coin << ": its bonus did not end in " << limit << " frames";
        return state;
    }

    testing_support::TempDir dir;
};

TEST_F(BoardEffectsTest, SideLossesFillTheBlastMeterAndTheBlastButtonShakesTheHeap) {
    float kept = 0;
    {
        GameProcess game(dir.Path());
        ASSERT_TRUE(game.Started());
        ASSERT_GE(game.StepUntilPlayable(), 0);
        Json state = State(game);
        EXPECT_EQ(state["blast"]["level"], 0.0);
        EXPECT_EQ(state["blast"]["stage"], 0);
        EXPECT_EQ(state["hud"]["blastFill"], 0.0);

        // Below the first stage the button does nothing.
        EXPECT_EQ(game.SendJson(Json{{"cmd", "click"}, {"path", BLAST_BUTTON}})["ok"], true);
        game.Send(R"({"cmd":"step","frames":30})");
        state = State(game);
        EXPECT_EQ(state["effects"]["shakeQueue"], Json::array());
        EXPECT_EQ(state["effects"]["running"], Json::array());
        EXPECT_EQ(Posted(state, "Earthquake"), 0u);

        // Coins at the sides and the middle until the heap gives some up over a side.
        const double spots[] = {0.0, 1.0, 0.5};
        for (int i = 0; i < 240 && state["blast"]["level"].get<double>() == 0; ++i) {
            game.SendJson(Json{{"cmd", "drop"}, {"at", {spots[i % 3], 0.5}}});
            game.Send(R"({"cmd":"step","frames":29})");
            state = State(game);
        }
        ASSERT_GT(state["blast"]["level"].get<double>(), 0) << "no coin fell over a side in two minutes";
        EXPECT_GT(Posted(state, "Splash"), 0u);
        // The meter shows what the record holds; a lost gold coin is a ninetieth of it.
        kept = state["blast"]["level"].get<float>();
        EXPECT_FLOAT_EQ(state["hud"]["blastFill"].get<float>(), kept);
        EXPECT_NEAR(kept * 90, std::round(kept * 90), 1e-3);
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }
    // Kept between runs, in the player's file; a returning player comes back with more of it.
    Json record = Json::parse(GameProcess::ReadText(File("PlayerDB.bin")), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_FLOAT_EQ(record["blastLevel"].get<float>(), kept);
    record["blastLevel"] = 0.6;
    {
        std::ofstream out(File("PlayerDB.bin"), std::ios::trunc);
        out << record.dump();
    }

    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    Json state = State(game);
    // The heap left by the last run may lose a coin or two over a side while the game starts, or a prize
    // that a coin attack brought (a prize fills six ninetieths).
    double before = state["blast"]["level"].get<double>();
    EXPECT_GE(before, 0.6 - 1e-6);
    EXPECT_LT(before, 0.7);
    EXPECT_EQ(state["blast"]["stage"], 2);
    EXPECT_FLOAT_EQ(state["hud"]["blastFill"].get<float>(), static_cast<float>(before));
    EXPECT_EQ(state["hud"]["blastReady"], true);
    double restingMean = state["board"]["height"]["mean"].get<double>();

    EXPECT_EQ(game.SendJson(Json{{"cmd", "click"}, {"path", BLAST_BUTTON}})["ok"], true);
    state = State(game);
    // Spent at once: the second stage's threshold is taken off.
    EXPECT_NEAR(state["blast"]["level"].get<double>(), before - 0.5, 1e-5);
    EXPECT_EQ(state["blast"]["stage"], 0);
    EXPECT_NEAR(state["hud"]["blastFill"].get<double>(), before - 0.5, 1e-5);
    EXPECT_EQ(state["hud"]["blastReady"], false);

    // The wave runs through the heap: it rises as it goes, then settles.
    double highestMean = restingMean;
    bool ran = false;
    for (int i = 0; i < 30; ++i) {
        game.Send(R"({"cmd":"step","frames":3})");
        state = State(game);
        ran = ran || state["effects"]["running"] == Json::array({"Earthquake"});
        highestMean = std::max(highestMean, state["board"]["height"]["mean"].get<double>());
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(Posted(state, "Earthquake"), 1u);
    EXPECT_EQ(state["effects"]["cameraShaking"], false) << "a second's shake, long over";
    // The whole heap's mean height rises by about half a coin's thickness (the tallest item may lie on the
    // pusher, out of the wave's reach, so the mean is what tells).
    EXPECT_GT(highestMean - restingMean, 0.03) << "the heap did not jump";
    EXPECT_EQ(state["effects"]["running"], Json::array());
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(BoardEffectsTest, EachSpecialCoinPaidAtTheFrontStartsItsBonusOnTheTable) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    Json state = State(game);
    // The first level-up's reward was drawn as the game started.
    ASSERT_TRUE(state["rewards"]["nextLevelReward"].is_object());
    EXPECT_FALSE(state["rewards"]["nextLevelReward"]["name"].get<std::string>().empty());

    // The rain coin: eight gold coins rain onto the table, with their sound.
    int gold = OnBoard(state, "GoldCoin");
    bool rained = false;
    state = CollectAndRun(game, "RainCoin", [&](const Json& s) {
        rained = rained || s["dropQueue"]["running"] == Json::array({"CoinShowerEffect"});
    });
    EXPECT_TRUE(rained);
    EXPECT_EQ(Posted(state, "CoinShower"), 1u);
    // The pusher may shove a coin or two of the old heap off meanwhile.
    EXPECT_GE(OnBoard(state, "GoldCoin") - gold, 6);

    // The silver burst: four gold coins on the table turn silver, one after another, each in the focus ring.
    int silver = OnBoard(state, "SilverCoin");
    gold = OnBoard(state, "GoldCoin");
    int rings = 0;
    state = CollectAndRun(game, "SilverBurstCoin", [&](const Json& s) {
        const Json& live = s["effects"]["particles"];
        rings = std::max(rings, live.contains("FocusEffect") ? live["FocusEffect"].get<int>() : 0);
    });
    EXPECT_GE(OnBoard(state, "SilverCoin") - silver, 3);
    EXPECT_GE(gold - OnBoard(state, "GoldCoin"), 3);
    EXPECT_GE(rings, 3);

    // The gift: two silver coins, then two gifts from the list: at this level a shower, a burst or a wall
    // coin. A shower or a burst shows as its task, a wall coin lands on the table.
    silver = OnBoard(state, "SilverCoin");
    int walls = OnBoard(state, "WallCoin");
    int bonuses = 0, giftRings = 0;
    Json lastRunning = Json::array();
    state = CollectAndRun(game, "GiftCoin", [&](const Json& s) {
        const Json& running = s["dropQueue"]["running"];
        if (running != lastRunning &&
            (running == Json::array({"CoinShowerEffect"}) || running == Json::array({"SilverBurstEffect"})))
            ++bonuses;
        lastRunning = running;
        const Json& live = s["effects"]["particles"];
        giftRings = std::max(giftRings, live.contains("FocusEffect") ? live["FocusEffect"].get<int>() : 0);
    });
    EXPECT_GE(giftRings, 2);
    EXPECT_EQ(bonuses + OnBoard(state, "WallCoin") - walls, 2);
    // Its own two silver coins at least (a burst among the gifts turns more).
    EXPECT_GE(OnBoard(state, "SilverCoin") - silver, 2);

    // The red coin: a giant gold coin falls and, once it lies, shakes the heap.
    bool giant = false, quake = false;
    state = CollectAndRun(game, "RedCoin", [&](const Json& s) {
        giant = giant || OnBoard(s, "GiantGoldCoin") > 0;
        quake = quake || s["effects"]["running"] == Json::array({"Earthquake"});
    });
    EXPECT_TRUE(giant);
    EXPECT_TRUE(quake);
    EXPECT_EQ(Posted(state, "Earthquake"), 1u);
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(BoardEffectsTest, TheQueueToolsTasksShowInTheStateUntilTheyHaveRun) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    EXPECT_EQ(game.Send(R"({"cmd":"queue","drop":"BonusBox"})")["queued"], "DropBonusBox");
    EXPECT_EQ(game.Send(R"({"cmd":"queue","drop":"WallCoin"})")["queued"], "DropCoin");
    EXPECT_EQ(game.Send(R"({"cmd":"queue","earthquake":1})")["queued"], "Earthquake");
    EXPECT_EQ(game.Send(R"({"cmd":"queue","effect":"SilverBurst"})")["queued"], "SilverBurstEffect");
    Json state = State(game);
    EXPECT_EQ(state["dropQueue"]["tasks"], Json::array({"DropBonusBox", "DropCoin", "SilverBurstEffect"}));
    EXPECT_EQ(state["dropQueue"]["waiting"], 3);
    EXPECT_EQ(state["effects"]["shakeQueue"], Json::array({"Earthquake"}));
    // A drop task waiting holds the player's taps.
    Json drop = game.Send(R"({"cmd":"drop","at":[0.5,0.5]})");
    EXPECT_EQ(drop["reason"], "drop task waiting");
    game.Send(R"({"cmd":"step","frames":360})");
    state = State(game);
    EXPECT_EQ(state["dropQueue"]["tasks"], Json::array());
    EXPECT_EQ(state["effects"]["shakeQueue"], Json::array());
    EXPECT_EQ(state["board"]["counts"]["BonusBox"], 1);
    EXPECT_EQ(state["board"]["counts"]["WallCoin"], 1);
    for (const char* bad :
         {R"({"cmd":"queue"})", R"({"cmd":"queue","earthquake":4})", R"({"cmd":"queue","drop":"Nothing"})",
          R"({"cmd":"queue","earthquake":1,"drop":"BonusBox"})", R"({"cmd":"queue","convert":7})",
          R"({"cmd":"queue","effect":"Rain"})", R"({"cmd":"queue","place":"Nothing"})",
          R"({"cmd":"queue","place":"ParticleSplash"})"}) {
        Json refused = game.Send(bad);
        EXPECT_EQ(refused["ok"], false) << bad;
        EXPECT_TRUE(refused["error"].is_string()) << bad;
    }
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
