// The prize wheel end to end, as a player meets it: a draw coin collected at
// the front opens the wheel with its three spins, each press of SPIN turns it
// for one spin, and the wins wait until the machine closes, then land on the
// table (or in the wallet).
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

const std::string SPIN_BUTTON = "SpinCanvas/SpinMachine/Stage/Spin";
const std::string BACK_BUTTON = "SpinCanvas/SpinMachine/TopBar/Back";

// The drop tasks each kind of win queues when the machine closes.
std::map<std::string, int> TasksFor(const Json& wins) {
    std::map<std::string, int> tasks;
    for (const Json& win : wins) {
        std::string name = win["name"];
        int amount = win["amount"];
        if (name == "WheelCoins10" || name == "WheelExpCoins3" || name == "GiftCoins15" ||
            name == "GiftWallCoin")
            tasks["DropCoin"] += amount;
        else if (name == "GiftGiantGoldCoin")
            tasks["DropGiantGoldCoin"] += 1;
        else if (name == "WheelPrize" || name == "GiftPrize")
            tasks["DropRandomPrize"] += 1;
        else if (name == "WheelBonusBox")
            tasks["DropBonusBox"] += 1;
    }
    return tasks;
}

class SpinMachineEndToEndTest : public ::testing::Test {
protected:
    Json State() { return game.Send(R"({"cmd":"state"})"); }
    Json Spin() { return State()["spin"]; }
    void Step(int frames) { game.SendJson(Json{{"cmd", "step"}, {"frames", frames}}); }
    Json Click(const std::string& path) { return game.SendJson(Json{{"cmd", "click"}, {"path", path}}); }

    // One play: the turn and the reveal, a second at a time.
    void PlayOnce() {
        EXPECT_EQ(Click(SPIN_BUTTON)["ok"], true);
        Step(2);
        EXPECT_EQ(Spin()["rolling"], true);
        for (int second = 0; second < 20; ++second) {
            Step(60);
            if (Spin()["rolling"] == false) return;
        }
        ADD_FAILURE() << "the wheel never came to rest";
    }

    testing_support::TempDir dir;
    GameProcess game{dir.Path()};
};

TEST_F(SpinMachineEndToEndTest, ADrawCoinOpensTheWheelAndItsWinsLandWhenTheMachineCloses) {
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    Json before = State();
    ASSERT_EQ(before["spin"]["open"], false);
    int gemsBefore = before["wallet"]["gem"];

    // The wheel draws at random: rounds of a draw coin and its spins until something won lands on the table.
    Json wins = Json::array();
    for (int round = 0; round < 5 && TasksFor(wins).empty(); ++round) {
        SCOPED_TRACE(round);
        gemsBefore = State()["wallet"]["gem"];
        int spinsBefore = Spin()["spins"];
        ASSERT_EQ(game.Send(R"({"cmd":"spin","drawCoin":true})")["placed"], "DrawCoin");
        Step(120);
        Json spin = Spin();
        ASSERT_EQ(spin["open"], true) << spin;
        EXPECT_EQ(spin["state"], "Opened");
        EXPECT_EQ(spin["spins"], spinsBefore + 3);
        // The machine holds the table: taps reach no drop area and nothing is dropped.
        EXPECT_EQ(game.Send(R"({"cmd":"drop","at":[0.5,0.5]})")["dropped"], false);
        int plays = 0;
        for (; plays < 3 && Spin()["open"] == true; ++plays)
            PlayOnce();
        EXPECT_EQ(plays, 3);
        // Spins still in hand (one was won): the player leaves by the back button.
        if (Spin()["open"] == true) {
            ASSERT_EQ(Click(BACK_BUTTON)["ok"], true);
        }
        wins = Spin()["lastPaid"];
        if (TasksFor(wins).empty()) {
            Step(60);
            Click("SpinShopPopup/Panel/Close");
            Step(60);
        }
    }
    Json closing = State();
    EXPECT_EQ(closing["spin"]["waiting"], Json::array()) << "paid when the machine closes";
    EXPECT_FALSE(wins.empty());
    std::map<std::string, int> expected = TasksFor(wins);
    // Every win waits in the drop queue (other bonuses may add their own tasks beside them).
    std::map<std::string, int> queued;
    const Json& queue = closing["dropQueue"];
    for (const Json& task : queue["tasks"])
        ++queued[task.get<std::string>()];
    for (const Json& task : queue["running"])
        ++queued[task.get<std::string>()];
    for (auto& [task, n] : expected)
        EXPECT_GE(queued[task], n) << task << " for " << wins << " in " << queue;

    Step(60);
    EXPECT_EQ(Spin()["open"], false);
    // The last spin played closes the machine and offers the spin shop, which the player turns down.
    Json popups = State()["popups"]["open"];
    for (const Json& open : popups)
        if (open["kind"] == "SpinShop") Click("SpinShopPopup/Panel/Close");
    Step(60);
    EXPECT_EQ(State()["popups"]["open"], Json::array());
    int gemsWon = 0;
    for (const Json& win : wins)
        if (win["name"] == "WheelGems2" || win["name"] == "GiftGems3")
            gemsWon += static_cast<int>(win["amount"]);
    EXPECT_EQ(static_cast<int>(State()["wallet"]["gem"]), gemsBefore + gemsWon);
    // Once the machine is gone the queue plays the wins onto the table.
    for (int second = 0; second < 60 && static_cast<int>(State()["dropQueue"]["waiting"]) > 0; ++second)
        Step(60);
    Step(120);
    Json after = State();
    EXPECT_EQ(after["dropQueue"]["waiting"], 0);
    const Json& counts = after["board"]["counts"];
    if (expected.count("DropBonusBox")) {
        EXPECT_GE(counts.value("BonusBox", 0), 1) << counts;
    }
    if (expected.count("DropRandomPrize")) {
        EXPECT_GE(counts.value("Prize", 0), 1) << counts;
    }
    int expBefore = before["board"]["counts"].value("ExpCoin", 0);
    for (const Json& win : wins) {
        if (win["name"] == "WheelExpCoins3") {
            EXPECT_GT(counts.value("ExpCoin", 0), expBefore) << counts;
        }
    }
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
