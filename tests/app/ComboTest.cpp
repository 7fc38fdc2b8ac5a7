// Combos in the running game, through the automation protocol: a player
// drops coins until four are paid inside the window, the coin attack comes
// once for that run, its reward lands on the table, the combo banner tells
// it with its sound, and the run ends when its window runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

size_t Posted(const Json& state, const std::string& name) {
    const Json& posted = state["audio"]["posted"];
    return posted.contains(name) ? posted[name].get<size_t>() : 0;
}

TEST(ComboTest, APlayerWhoseCoinsFallQuicklyGetsACoinAttackItsRewardAndTheBanner) {
    testing_support::TempDir dir;
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["combo"],
              (Json{{"count", 0}, {"windowLeft", 0.0}, {"hasCoinAttack", false}, {"attacks", 0}}));
    EXPECT_EQ(state["praise"]["showing"], Json::array());

    // Coins across the drop area, about five a second, until the heap gives up four inside a window.
    const double spots[] = {0.2, 0.5, 0.8};
    bool comboSeen = false;
    int silverBefore = 0;
    for (int i = 0; i < 900 && state["combo"]["attacks"] == 0; ++i) {
        game.SendJson(Json{{"cmd", "drop"}, {"at", {spots[i % 3], 0.5}}});
        // One coin short of an attack, frame by frame, to catch the frame the attack comes in.
        for (int f = 0; f < 11 && state["combo"]["attacks"] == 0; ++f) {
            bool close = state["combo"]["count"].get<int>() >= 3;
            if (close) silverBefore = state["board"]["counts"]["SilverCoin"].get<int>();
            game.Send(close ? R"({"cmd":"step","frames":1})" : R"({"cmd":"step","frames":11})");
            f += close ? 0 : 10;
            state = game.Send(R"({"cmd":"state"})");
        }
        if (state["combo"]["count"].get<int>() > 0) {
            comboSeen = true;
            // While a run lasts its banner is up, on the left.
            EXPECT_EQ(state["praise"]["left"]["showing"], true) << state["combo"];
        }
    }
    ASSERT_TRUE(comboSeen) << "no coin was paid in three minutes";
    ASSERT_EQ(state["combo"]["attacks"], 1) << "no coin attack in three minutes";
    EXPECT_EQ(state["combo"]["hasCoinAttack"], true);
    EXPECT_GE(state["combo"]["count"].get<int>(), 4);
    const Json& left = state["praise"]["left"];
    EXPECT_EQ(left["showing"], true);
    EXPECT_EQ(left["up"], "Praise_Coin");
    EXPECT_EQ(left["down"], "Praise_Attack");
    // The attack's reward: a gold coin on the table turns silver, and the drawn reward waits in the drop
    // queue behind it; within seconds all of it has landed.
    EXPECT_GE(state["dropQueue"]["waiting"].get<size_t>() + state["dropQueue"]["running"].size(), 1u)
        << state["dropQueue"];
    int silverMost = 0;
    for (int f = 0; f < 120; ++f) {
        game.Send(R"({"cmd":"step","frames":1})");
        Json now = game.Send(R"({"cmd":"state"})");
        silverMost = std::max(silverMost, now["board"]["counts"]["SilverCoin"].get<int>());
        if (f > 30 && now["dropQueue"]["waiting"] == 0 && now["dropQueue"]["running"].empty() &&
            now["board"]["dropping"] == 0)
            break;
    }
    EXPECT_GT(silverMost, silverBefore) << "no gold coin turned silver";
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["dropQueue"]["waiting"], 0) << state["dropQueue"];

    // The combo's rises sound (coins paid in one frame rise it once).
    EXPECT_GE(Posted(state, "Praise2"), 1u);

    // After the attack the window no longer grows: the run ends when it runs out, whatever the heap still
    // pays, and takes its banner with it; no second attack comes of it.
    double windowLeft = state["combo"]["windowLeft"].get<double>();
    ASSERT_GT(windowLeft, 0.2);
    game.SendJson(Json{{"cmd", "advance"}, {"seconds", windowLeft - 0.1}});
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["combo"]["hasCoinAttack"], true);
    int frames = 0;
    for (; frames < 30 && state["combo"]["hasCoinAttack"] == true; ++frames) {
        game.Send(R"({"cmd":"step","frames":1})");
        state = game.Send(R"({"cmd":"state"})");
    }
    EXPECT_LE(frames, 8) << "the run outlived its window";
    EXPECT_EQ(state["combo"]["hasCoinAttack"], false);
    EXPECT_EQ(state["combo"]["count"], 0);
    EXPECT_EQ(state["combo"]["attacks"], 1);
    EXPECT_EQ(state["praise"]["left"]["leaving"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
