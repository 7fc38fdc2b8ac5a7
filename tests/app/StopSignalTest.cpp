// SIGTERM, SIGINT and SIGHUP end the game as a quit does, in every mode: at
// once, with status 0, and with the player's wallet saved. A game waiting for
// its next command, or busy with a long one, must not hold on until its input
// closes.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/app/XServer.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;
using testing_support::XServer;

// A game told to stop must be gone well within this; the limit only bounds a failing run.
constexpr std::chrono::seconds PROMPTLY{30};
// How long a game in real time may take to get its pusher going.
constexpr std::chrono::seconds START_UP{120};

// The coins of the wallet saved in the data folder; -1 when there is none.
int SavedCoins(const std::string& dataDir) {
    Json record = Json::parse(GameProcess::ReadText(dataDir + "/PlayerDB.bin"), nullptr, false);
    if (!record.is_object() || !record["virtualItems"].is_array() || record["virtualItems"].empty())
        return -1;
    return record["virtualItems"][0].get<int>();
}

struct Signal {
    int number;
    const char* name;
};

void PrintTo(const Signal& s, std::ostream* out) {
    *out << s.name;
}

class StopSignalTest : public ::testing::TestWithParam<Signal> {
protected:
    testing_support::TempDir dir;
};

TEST_P(StopSignalTest, AGameWaitingForItsNextCommandSavesAndQuits) {
    GameProcess::Launch launch{.dataDir = dir.Path(), .readErrors = true};
    GameProcess game(launch);
    ASSERT_TRUE(game.Started());
    game.StepUntilPlayable();
    Json state = game.Send(R"({"cmd":"state"})");
    ASSERT_EQ(state["interactionEnable"], true) << "the game never became playable";
    int coins = state["wallet"]["coin"].get<int>();
    ASSERT_EQ(game.Send(R"({"cmd":"drop","at":[0.5,0.5]})")["ok"], true);
    game.Send(
        R"({"cmd":"step","frames":1})");  // the frame that hears the tap, where the drop does not run it
    ASSERT_EQ(game.Send(R"({"cmd":"state"})")["wallet"]["coin"], coins - 1) << "the drop charged no coin";

    ASSERT_TRUE(game.Signal(GetParam().number));
    EXPECT_EQ(game.WaitForExit(PROMPTLY), 0) << game.Errors();
    EXPECT_NE(game.Errors().find(std::string(GetParam().name) + ": saving and quitting"), std::string::npos)
        << game.Errors();
    EXPECT_EQ(SavedCoins(dir.Path()), coins - 1) << "the wallet was not saved with the coin it paid";
}

// A client that closes its end of the answers once killed the game (SIGPIPE) with its wallet unsaved.
TEST(StopSignalClientTest, AClientThatStopsReadingMakesTheGameSaveAndQuit) {
    testing_support::TempDir dir;
    GameProcess::Launch launch{.dataDir = dir.Path(), .readErrors = true};
    GameProcess game(launch);
    ASSERT_TRUE(game.Started());
    game.StepUntilPlayable();
    Json state = game.Send(R"({"cmd":"state"})");
    ASSERT_EQ(state["interactionEnable"], true);
    int coins = state["wallet"]["coin"].get<int>();
    ASSERT_EQ(game.Send(R"({"cmd":"drop","at":[0.5,0.5]})")["dropped"], true);
    game.CloseOutput();
    game.Send(R"({"cmd":"state"})");  // its answer has nowhere to go
    EXPECT_EQ(game.WaitForExit(PROMPTLY), 0) << game.Errors();
    EXPECT_EQ(SavedCoins(dir.Path()), coins - 1) << "the wallet was not saved with the coin it paid";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(Signal{SIGTERM, "SIGTERM"}, Signal{SIGINT, "SIGINT"},
                                           Signal{SIGHUP, "SIGHUP"}),
                         [](const ::testing::TestParamInfo<Signal>& info) {
                             return std::string(info.param.name);
                         });

TEST(StopSignalScriptTest, AScriptInTheMiddleOfALongCommandSavesAndQuits) {
    testing_support::TempDir dir;
    std::string script = dir.Path() + "/script.jsonl";
    {
        std::ofstream out(script);
        out << R"({"cmd":"step","frames":600})" << '\n' << R"({"cmd":"drop","at":[0.5,0.5]})" << '\n';
        // Far more game than the test would ever wait for.
        for (int i = 0; i < 100; ++i)
            out << R"({"cmd":"advance","seconds":600})" << '\n';
    }
    std::string data = dir.Path() + "/data";
    GameProcess::Launch launch{
        .dataDir = data, .args = {"--headless", "--script", script}, .readErrors = true};
    GameProcess game(launch);
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(game.Read()["frame"], 600);
    ASSERT_EQ(game.Read()["ok"], true);

    ASSERT_TRUE(game.Signal(SIGTERM));
    EXPECT_EQ(game.WaitForExit(PROMPTLY), 0) << game.Errors();
    EXPECT_NE(game.Errors().find("SIGTERM: saving and quitting"), std::string::npos) << game.Errors();
    EXPECT_NE(game.Errors().find("OnSceneQuit"), std::string::npos) << "the game did not quit as a quit does";
    EXPECT_GT(SavedCoins(data), 0) << "no wallet saved";
}

// The game on its own real-time frame loop, without automation: in a window, or headless.
struct RealTimeMode {
    const char* name;
    std::vector<std::string> args;
    bool window;
};

void PrintTo(const RealTimeMode& m, std::ostream* out) {
    *out << m.name;
}

class StopSignalRealTimeTest : public ::testing::TestWithParam<RealTimeMode> {
protected:
    testing_support::TempDir dir;
};

TEST_P(StopSignalRealTimeTest, AHangUpSavesAndQuitsAsAQuitDoes) {
    std::optional<XServer> x;
    if (GetParam().window) {
        if (!XServer::Available())
            GTEST_SKIP() << "no X server to open a window on (" << XServer::XVFB << ")";
        x.emplace();
        ASSERT_FALSE(x->Display().empty()) << x->Describe();
        setenv("DISPLAY", x->Display().c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
        // The X, D-Bus and GL driver libraries keep allocations to the end of the process.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    }
    GameProcess::ClaimDailyReward(dir.Path());
    GameProcess::Launch launch{
        .dataDir = dir.Path(), .automation = false, .args = GetParam().args, .readErrors = true};
    GameProcess game(launch);
    ASSERT_TRUE(game.Started());
    // Once the pusher moves, the game is running: a quit saves it.
    ASSERT_TRUE(game.WaitForErrors("Pusher start moving", START_UP)) << game.Errors();

    ASSERT_TRUE(game.Signal(SIGHUP));
    EXPECT_EQ(game.WaitForExit(PROMPTLY), 0) << game.Errors();
    const std::string& log = game.Errors();
    size_t said = log.find("SIGHUP: saving and quitting");
    ASSERT_NE(said, std::string::npos) << log;
    EXPECT_NE(log.find("OnSceneQuit", said), std::string::npos) << "the game did not quit as a quit does";
    EXPECT_GT(SavedCoins(dir.Path()), 0) << "no wallet saved";
}

INSTANTIATE_TEST_SUITE_P(Modes, StopSignalRealTimeTest,
                         ::testing::Values(RealTimeMode{"Headless", {"--headless"}, false},
                                           RealTimeMode{"Window", {}, true}),
                         [](const ::testing::TestParamInfo<RealTimeMode>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
