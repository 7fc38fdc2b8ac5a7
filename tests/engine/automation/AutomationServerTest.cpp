// The automation server in process: the bounds of a command's frames, a stop
// that ends a long command, and state sections that cannot answer yet.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/automation/AutomationServer.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AutomationServer;
using Json = AutomationServer::Json;

class AutomationServerTest : public testing_support::EngineTest {
protected:
    // The tests measure how far a command ran by this counter. It is cast to signed so that
    // comparing it with plain integers does not mix signs.
    long Frame() const { return static_cast<long>(engine->GetTime().frameCount); }
};

TEST_F(AutomationServerTest, TheLongestCommandsRunToTheirLastFrame) {
    AutomationServer server(*engine);
    // Handle returns after the frames have run, so the counter can be read straight away.
    Json step = server.Handle({{"cmd", "step"}, {"frames", AutomationServer::MAX_FRAMES}});
    EXPECT_EQ(step["ok"], true) << step;
    EXPECT_EQ(Frame(), AutomationServer::MAX_FRAMES);
    Json advance = server.Handle({{"cmd", "advance"}, {"seconds", AutomationServer::MAX_SECONDS}});
    EXPECT_EQ(advance["ok"], true) << advance;
    // The longest advance takes as many frames as the longest step, which doubles the count.
    EXPECT_EQ(Frame(), 2 * AutomationServer::MAX_FRAMES);
    Json longFrames = server.Handle({{"cmd", "step"}, {"frames", 600}, {"dt", AutomationServer::MAX_DT}});
    EXPECT_EQ(longFrames["ok"], true) << longFrames;
}

TEST_F(AutomationServerTest, NumbersThatAreNoLengthOfTimeAreRefusedAndStepNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AutomationServer server(*engine);
    // JSON text has no literal for infinity or NaN, so these values are built in process. A
    // command carries one bad number and leaves the rest to defaults.
    for (const Json& command :
         {Json{{"cmd", "step"}, {"frames", inf}}, Json{{"cmd", "step"}, {"frames", nan}},
          Json{{"cmd", "step"}, {"dt", inf}}, Json{{"cmd", "step"}, {"dt", nan}},
          Json{{"cmd", "step"}, {"dt", -inf}}, Json{{"cmd", "advance"}, {"seconds", inf}},
          Json{{"cmd", "advance"}, {"seconds", nan}}}) {
        Json answer = server.Handle(command);
        // The dump writes non-finite numbers as null, and the replace handler keeps malformed text
        // from throwing while the failure message is built.
        EXPECT_EQ(answer["ok"], false) << command.dump(-1, ' ', false, Json::error_handler_t::replace);
        EXPECT_TRUE(answer["error"].is_string());
    }
    // Checked after the whole list: a single frame run by one of the commands would show here.
    EXPECT_EQ(Frame(), 0);
}

TEST_F(AutomationServerTest, AStopEndsALongCommandBeforeItsNextFrame) {
    AutomationServer server(*engine);
    long stopAt = 100;
    // Captures `stopAt` by reference, so raising it later gives the same check a new limit.
    server.SetStopCheck([&] { return Frame() >= stopAt; });
    Json step = server.Handle({{"cmd", "step"}, {"frames", 36000}});
    EXPECT_EQ(step["ok"], false);
    // The check comes before a frame: once 100 frames have run it answers true, and frame 101
    // never starts.
    EXPECT_EQ(step["error"], "stopped after 100 of 36000 frames: the game is quitting");
    EXPECT_EQ(step["frame"], 100);

    // The counter stands at 100, so the advance gets 30 more frames before it is stopped.
    stopAt = 130;
    Json advance = server.Handle({{"cmd", "advance"}, {"seconds", 60}});
    EXPECT_EQ(advance["ok"], false);
    EXPECT_NE(advance["error"].get<std::string>().find("stopped with "), std::string::npos) << advance;
    EXPECT_EQ(Frame(), 130);
    // The stop check still answers true here, but reading the state needs no frame.
    EXPECT_EQ(server.Handle({{"cmd", "state"}})["ok"], true) << "other commands still answer";
}

TEST_F(AutomationServerTest, ASectionThatCannotAnswerReadsNullAndTheOthersStillAnswer) {
    AutomationServer::SetStateSection("broken", []() -> Json { throw std::runtime_error("not there yet"); });
    AutomationServer::SetStateSection("working", [] { return Json{{"value", 3}}; });
    AutomationServer server(*engine);
    Json state = server.Handle({{"cmd", "state"}});
    // Sections are registered through static calls and outlast this server. They are removed
    // before the assertions because a failing ASSERT leaves the test early and would leave them to
    // later tests.
    AutomationServer::RemoveStateSection("broken");
    AutomationServer::RemoveStateSection("working");
    EXPECT_EQ(state["ok"], true);
    // Asserted first because indexing a missing key inserts null, so an absent section would pass
    // the null check below.
    ASSERT_TRUE(state.contains("broken"));
    EXPECT_TRUE(state["broken"].is_null()) << state["broken"];
    EXPECT_EQ(state["working"]["value"], 3);
    EXPECT_EQ(state["frame"], 0);
    EXPECT_TRUE(Logged("automation: the state section \"broken\" failed: not there yet"));
}

}  // namespace
