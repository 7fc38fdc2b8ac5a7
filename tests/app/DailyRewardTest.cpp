/*
 * Plays one player's daily calendar over three starts of the game on one data folder, with the
 * game's clock set by hand. The first start claims tile one, the second shows that the next tile
 * falls due at 05:00 and not at midnight, and the third claims tile two. Each start must quit and
 * be waited for before the next, because the claims pass between them only through the saved
 * files. At the end the save file itself is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using testing_support::GameProcess;
using Json = GameProcess::Json;

constexpr const char* CLAIM = R"({"cmd":"click","path":"DailyRewardPopup/Panel/Claim"})";

class DailyRewardTest : public ::testing::Test {
protected:
    // A start of the game at the local time `at`.
    std::unique_ptr<GameProcess> Start(const std::string& at) {
        auto game = std::make_unique<GameProcess>(dir.Path());
        EXPECT_TRUE(game->Started());
        // The clock is set before any frame is stepped, so the loading that follows already runs
        // at the chosen time.
        EXPECT_EQ(game->SendJson(Json{{"cmd", "clock"}, {"set", at}})["ok"], true);
        return game;
    }
    // Steps until the calendar waits for the player ("calendar") or the game is playable ("play").
    static std::string StepUntilCalendarOrPlay(GameProcess& game) {
        // Looks every 30 frames, at most 60 times. The state is read before stepping, so a
        // calendar that is already open is reported without running another frame.
        for (int frames = 0; frames < 1800; frames += 30) {
            Json state = game.Send(R"({"cmd":"state"})");
            if (state["daily"]["open"] == true) return "calendar";
            if (state["interactionEnable"] == true) return "play";
            game.Send(R"({"cmd":"step","frames":30})");
        }
        return "neither";
    }
    static Json State(GameProcess& game) { return game.Send(R"({"cmd":"state"})"); }
    static size_t LogLines(GameProcess& game, const std::string& text) {
        size_t n = 0;
        // Asks for the log from its beginning, then counts the entries whose message equals the
        // text exactly; a longer line containing it does not count.
        Json logs = game.Send(R"({"cmd":"logs","since":0})");
        for (const Json& line : logs["entries"])
            n += line["message"].get<std::string>() == text;
        return n;
    }
    static void Quit(GameProcess& game) {
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        // Waits for the process to end, so the next start does not share the data folder with a
        // game still running.
        EXPECT_EQ(game.Wait(), 0);
    }

    testing_support::TempDir dir;
};

TEST_F(DailyRewardTest, ANewPlayerClaimsTileOneOnceAGameDayAndIsOfferedTileTwoAfterFive) {
    {
        auto game = Start("2027-01-04T10:00:00");
        ASSERT_EQ(StepUntilCalendarOrPlay(*game), "calendar") << "a new player is greeted by the calendar";
        Json state = State(*game);
        EXPECT_EQ(state["interactionEnable"], false) << "the start waits for the player";
        EXPECT_EQ(state["daily"]["due"], true);
        EXPECT_EQ(state["daily"]["claimable"], 1);
        EXPECT_EQ(state["daily"]["claims"], Json::array());
        EXPECT_EQ(state["daily"]["nextGameDay"], "2027-01-05T05:00:00");
        // Read before the claim, so the check below measures the reward alone: exactly 5 more,
        // where a second payment would make it 10.
        int coins = state["wallet"]["coin"].get<int>();
        ASSERT_EQ(game->Send(CLAIM)["ok"], true);
        // A second tap while the calendar leaves pays nothing more.
        game->Send(CLAIM);
        ASSERT_GE(game->StepUntilPlayable(), 0);
        state = State(*game);
        EXPECT_EQ(state["wallet"]["coin"], coins + 5);
        ASSERT_EQ(state["daily"]["claims"].size(), 1u);
        // Compares the first 13 characters, the date and the hour, because the minutes and seconds
        // depend on how long the start took.
        EXPECT_EQ(state["daily"]["claims"][0].get<std::string>().substr(0, 13), "2027-01-04T10");
        EXPECT_EQ(state["daily"]["due"], false);
        EXPECT_EQ(state["daily"]["nextTile"], 2);
        EXPECT_EQ(state["daily"]["open"], false);
        EXPECT_EQ(LogLines(*game, "Reward to user 0"), 1u);
        Quit(*game);
    }
    {
        // The next calendar day, but still the same game day: straight to play.
        auto game = Start("2027-01-05T04:59:00");
        // Reaching play proves that the calendar stayed shut, since the helper tests for an open
        // calendar first.
        EXPECT_EQ(StepUntilCalendarOrPlay(*game), "play");
        EXPECT_EQ(State(*game)["daily"]["due"], false);
        // Past 05:00 the next tile is due.
        game->Send(R"({"cmd":"clock","advance":120})");
        // 04:59:00 plus 120 seconds is 05:01:00, just past the start of the new game day.
        Json daily = State(*game)["daily"];
        EXPECT_EQ(daily["due"], true);
        EXPECT_EQ(daily["nextTile"], 2);
        Quit(*game);
    }
    {
        auto game = Start("2027-01-05T05:01:00");
        ASSERT_EQ(StepUntilCalendarOrPlay(*game), "calendar");
        // The second start claimed nothing, so tile two is still the one on offer.
        EXPECT_EQ(State(*game)["daily"]["claimable"], 2);
        ASSERT_EQ(game->Send(CLAIM)["ok"], true);
        ASSERT_GE(game->StepUntilPlayable(), 0);
        EXPECT_EQ(State(*game)["daily"]["claims"].size(), 2u);
        EXPECT_EQ(LogLines(*game, "Reward to user 1"), 1u);
        Quit(*game);
    }
    // The claims are on the disk as the game wrote them: a JSON array of two integers.
    Json file = Json::parse(GameProcess::ReadText(dir.Path() + "/si.bin"), nullptr, false);
    // The parse is told not to throw: a missing or broken file gives a discarded value, which
    // fails here.
    ASSERT_TRUE(file.is_array());
    EXPECT_EQ(file.size(), 2u);
}

}  // namespace
