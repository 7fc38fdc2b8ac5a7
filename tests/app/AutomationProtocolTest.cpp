/*
 * Starts the game as a child process in each test, sends it one JSON command per line and checks
 * each answer against exact values. The tests share no state: each has its own data folder and its
 * own game, whose frame counter starts at 0. Each test ends with Wait, which closes the game's
 * input and must report exit code 0.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

class AutomationProtocolTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so no save carries over. The game is a local
    // of the test body and is gone before this folder object.
    testing_support::TempDir dir;
};

TEST_F(AutomationProtocolTest, StepsFramesAnswersAndQuitsCleanly) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    Json a = game.Send(R"({"cmd":"step","frames":120})");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["frame"], 120);

    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["frame"], 120);
    EXPECT_EQ(state["timeScale"], 1.0);
    // At the default 60 frames a second, 120 frames make 120 / 60 = 2.0 s.
    EXPECT_NEAR(state["time"]["unscaledTime"].get<double>(), 2.0, 1e-9);
    EXPECT_TRUE(state["scenes"].is_array());

    // Half a second is 0.5 * 60 = 30 frames, on top of the 120 already run: 150.
    Json adv = game.Send(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(adv["frame"], 150);

    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AutomationProtocolTest, BadCommandsAnswerAnErrorAndTheGameGoesOn) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    struct Case {
        const char* line;
        // Matched as a substring of the answer's error. Some cases pass one limit to reach
        // another: 3600 frames are under 36000, but with a dt of 1 they would take 3600 s, over
        // the 600 s allowed.
        const char* errorPart;
    } cases[] = {
        {"this is not json", "malformed"},
        {R"(["step"])", "cmd"},
        {R"({"cmd":"fly"})", "unknown command"},
        {R"({"cmd":"step","frames":"ten"})", "frames"},
        {R"({"cmd":"step","frames":-1})", "frames"},
        // Each command blocks the caller for at most ten minutes of frames.
        {R"({"cmd":"step","frames":1e7})", "from 0 to 36000"},
        {R"({"cmd":"step","frames":36001})", "from 0 to 36000"},
        {R"({"cmd":"step","frames":2.5})", "whole number"},
        {R"({"cmd":"step","frames":3600,"dt":1})", "at most 600 s"},
        {R"({"cmd":"step","dt":0})", "more than 0 and at most 1 s"},
        {R"({"cmd":"step","dt":-0.1})", "more than 0 and at most 1 s"},
        {R"({"cmd":"step","dt":5})", "more than 0 and at most 1 s"},
        {R"({"cmd":"step","dt":"fast"})", "\"dt\" must be a number"},
        {R"({"cmd":"advance","seconds":1e7})", "from 0 to 600"},
        {R"({"cmd":"advance","seconds":600.5})", "from 0 to 600"},
        {R"({"cmd":"advance","seconds":-1})", "from 0 to 600"},
        {R"({"cmd":"tap","screen":[1]})", "screen"},
        {R"({"cmd":"key","name":"home"})", "unknown key"},
        {R"({"cmd":"app","event":"explode"})", "unknown app event"},
        {R"({"cmd":"clock","set":"tomorrow"})", "set"},
        {R"({"cmd":"node","path":"No/Such/Node"})", "no node"},
        {R"({"cmd":"click","path":"Nothing"})", "no node"},
    };
    for (const Case& c : cases) {
        Json a = game.Send(c.line);
        EXPECT_EQ(a["ok"], false) << c.line;
        // Indexing a non-const Json by a missing key adds a null, so an answer without an error
        // text stops here, before get<std::string>() would throw on it.
        ASSERT_TRUE(a["error"].is_string()) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.errorPart), std::string::npos) << a.dump();
    }
    // The counter is still 0 if none of the commands above ran a frame; a single stray one would
    // make this 4.
    EXPECT_EQ(game.Send(R"({"cmd":"step","frames":3})")["frame"], 3) << "a refused command stepped frames";
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AutomationProtocolTest, EverySectionOfTheStateAnswersFromTheFirstFrame) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    // Through the start scene and the machine scene's first frames, where parts of the game do not exist yet.
    for (int frame = 0; frame <= 12; ++frame) {
        // The state is read before the step, so round 0 sees frame 0, and the last step leaves the
        // game at frame 13 for the check after the loop.
        Json state = game.Send(R"({"cmd":"state"})");
        ASSERT_EQ(state["ok"], true) << "frame " << frame;
        EXPECT_EQ(state["frame"], frame);
        for (const auto& [name, section] : state.items())
            EXPECT_FALSE(section.is_object() && section.contains("error"))
                << "frame " << frame << ", section " << name << ": " << section;
        const Json& gameState = state["gameState"];
        // Must hold before the lookups below: indexing a const Json by key throws when it is not
        // an object.
        ASSERT_TRUE(gameState.is_object()) << "frame " << frame << ": " << gameState;
        EXPECT_TRUE(gameState["state"].is_null() || gameState["state"].is_string()) << gameState;
        EXPECT_EQ(gameState["settingsLoaded"], true) << "frame " << frame;
        game.Send(R"({"cmd":"step","frames":1})");
    }
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["gameState"]["state"], "Initialize");
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AutomationProtocolTest, ClockLogsKeysAndAppEvents) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    Json set = game.Send(R"({"cmd":"clock","set":"2026-12-23T04:59:00"})");
    EXPECT_EQ(set["local"], "2026-12-23T04:59:00.000");
    game.Send(R"({"cmd":"step","frames":60})");
    Json later = game.Send(R"({"cmd":"clock","advance":59})");
    EXPECT_EQ(later["local"], "2026-12-23T05:00:00.000");  // 1 s of frames and 59 s told

    Json logs = game.Send(R"({"cmd":"logs","since":0})");
    ASSERT_TRUE(logs["entries"].is_array());
    ASSERT_FALSE(logs["entries"].empty());
    EXPECT_NE(logs["entries"][0]["message"].get<std::string>().find("coinpusher starting"),
              std::string::npos);
    // Sending "next" back as "since" carries on where the first answer ended; no frame has run in
    // between, so nothing new may show.
    Json none = game.SendJson(Json{{"cmd", "logs"}, {"since", logs["next"]}});
    EXPECT_TRUE(none["entries"].empty());

    for (const char* e : {"pause", "resume", "focus", "blur"})
        EXPECT_EQ(game.SendJson(Json{{"cmd", "app"}, {"event", e}})["ok"], true) << e;
    EXPECT_EQ(game.Send(R"({"cmd":"key","name":"back"})")["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"tap","screen":[270,480]})")["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"app","event":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
