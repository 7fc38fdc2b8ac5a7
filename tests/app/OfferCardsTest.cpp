// The offer cards end to end, through the automation protocol: when the
// special-coin card comes and goes, what the `push` section tells, and the
// column's order as the `push` tool brings cards in.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

const std::string OFFER_PATH = "HudCanvas/Hud/OfferColumn/GameItemPushSlot/GameItemPush/Container/Plate";

Json Push(GameProcess& game) {
    return game.Send(R"({"cmd":"state"})")["push"];
}
void Advance(GameProcess& game, double seconds) {
    game.SendJson(Json{{"cmd", "advance"}, {"seconds", seconds}});
}

// A player who claimed today's reward, in play.
class OfferCardsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        GameProcess::ClaimDailyReward(dir.Path());
        game = std::make_unique<GameProcess>(dir.Path());
        ASSERT_TRUE(game->Started());
        ASSERT_GE(game->StepUntilPlayable(), 0);
    }

    testing_support::TempDir dir;
    std::unique_ptr<GameProcess> game;
};

TEST_F(OfferCardsEndToEnd, TheSpecialCoinCardComesAfterItsPauseStaysItsTimeAndTheSectionTellsItAll) {
    Json push = Push(*game);
    ASSERT_TRUE(push.is_object()) << push.dump();
    EXPECT_TRUE(push["cards"].empty());
    ASSERT_EQ(push["slots"].size(), 3u);
    // A new player is below the kit's level: its card is left out.
    EXPECT_EQ(push["slots"][0]["excluded"], Json::array({"BeginnerKitPush"}));
    const Json& offerSlot = push["slots"][1];
    EXPECT_EQ(offerSlot["slot"], "GameItemPushSlot");
    ASSERT_TRUE(offerSlot["nextShowIn"].is_number()) << push.dump();
    double wait = offerSlot["nextShowIn"].get<double>();
    EXPECT_GE(wait, 30);
    EXPECT_LE(wait, 70);
    // No plugin, no app to promote: its slot stays idle.
    EXPECT_EQ(push["slots"][2]["excluded"], Json::array({"AppPush"}));
    EXPECT_TRUE(push["slots"][2]["nextShowIn"].is_null());

    Advance(*game, wait + 1);
    push = Push(*game);
    ASSERT_EQ(push["cards"].size(), 1u) << push.dump();
    EXPECT_EQ(push["cards"][0]["card"], "GameItemPush");
    EXPECT_EQ(push["cards"][0]["state"], "Openned");
    EXPECT_EQ(push["cards"][0]["path"], OFFER_PATH);
    EXPECT_TRUE(push["slots"][1]["nextShowIn"].is_null());
    ASSERT_TRUE(push["slots"][1]["hideIn"].is_number());
    EXPECT_TRUE(game->SendJson(Json{{"cmd", "node"}, {"path", OFFER_PATH}})["ok"].get<bool>());

    Advance(*game, push["slots"][1]["hideIn"].get<double>() + 1);
    push = Push(*game);
    EXPECT_TRUE(push["cards"].empty()) << push.dump();
    EXPECT_TRUE(push["slots"][1]["nextShowIn"].is_number());
}

TEST_F(OfferCardsEndToEnd, TheColumnListsTheCardsTopFirstInTheOrderTheyCameAndTheToolClearsIt) {
    EXPECT_EQ(game->Send(R"({"cmd":"push","show":"AppPush"})")["shown"], true);
    EXPECT_EQ(game->Send(R"({"cmd":"push","show":"GameItemPush"})")["shown"], true);
    EXPECT_EQ(game->Send(R"({"cmd":"push","show":"NoSuchCard"})")["shown"], false);
    EXPECT_FALSE(game->Send(R"({"cmd":"push"})")["ok"].get<bool>());
    Advance(*game, 1);
    Json cards = Push(*game)["cards"];
    ASSERT_EQ(cards.size(), 2u) << cards.dump();
    EXPECT_EQ(cards[0]["card"], "AppPush");
    EXPECT_EQ(cards[1]["card"], "GameItemPush");

    game->Send(R"({"cmd":"push","finish":true})");
    Advance(*game, 1);
    EXPECT_TRUE(Push(*game)["cards"].empty());
}

}  // namespace
