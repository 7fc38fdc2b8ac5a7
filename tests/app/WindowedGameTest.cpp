// The game in a real window: an X server of its own (Xvfb), the SDL window
// and GL drawing the machine, driven through the automation protocol and
// clicked with a real mouse (xdotool).
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/app/GameProcess.h"
#include "tests/app/ToolProcess.h"
#include "tests/app/XServer.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;
using testing_support::XServer;

constexpr const char* XDOTOOL = XServer::XDOTOOL;

TEST(WindowedGameTest, TheMachineIsDrawnInARealWindowAndTakesTaps) {
    if (!XServer::Available())
        GTEST_SKIP() << "no X server to open a window on (" << XServer::XVFB << ", package xvfb)";
    XServer x;
    ASSERT_FALSE(x.Display().empty()) << x.Describe();
    setenv("DISPLAY", x.Display().c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
    // The X, D-Bus and GL driver libraries keep allocations to the end of the
    // process (some in a driver already unloaded): not ours to report.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    testing_support::TempDir dir;
    GameProcess game(dir.Path(), {});
    ASSERT_TRUE(game.Started());

    // Long frames: every frame is drawn, and a software renderer draws slowly.
    game.StepUntilPlayable(120, 2, 0.25);
    Json state = game.Send(R"({"cmd":"state"})");
    ASSERT_EQ(state["interactionEnable"], true) << "the game never became playable in the window";
    int coins = state["wallet"]["coin"].get<int>();
    Json drop = game.Send(R"({"cmd":"drop","at":[0.5,0.5]})");
    ASSERT_EQ(drop["ok"], true);
    EXPECT_EQ(drop["dropped"], true) << drop;
    game.Send(R"({"cmd":"step","frames":4,"dt":0.25})");
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["wallet"]["coin"], coins - 1);

    std::string shot = dir.Path() + "/window.png";
    Json taken = game.SendJson(Json{{"cmd", "screenshot"}, {"file", shot}});
    ASSERT_EQ(taken["ok"], true);
    // The largest portrait window the screen has room for: as tall as the screen, nothing cut off.
    EXPECT_EQ(taken["height"], XServer::SCREEN_HEIGHT) << x.Describe();
    EXPECT_EQ(taken["width"], XServer::SCREEN_HEIGHT * 9 / 16);
    engine::Image image = engine::Image::LoadPng(shot);
    ASSERT_GT(image.Width(), 0) << "no screenshot of the window";
    // A drawn frame, not a cleared one: the bright sky at the top differs from
    // the heap of gold coins in the middle of the screen.
    engine::Color top = image.GetPixel(image.Width() / 2, image.Height() / 50);
    engine::Color middle = image.GetPixel(image.Width() / 2, image.Height() * 6 / 10);
    float difference = std::abs(top.r - middle.r) + std::abs(top.g - middle.g) + std::abs(top.b - middle.b);
    EXPECT_GT(difference, 0.2f) << "top and middle of the window look the same";
    EXPECT_GT(middle.r, middle.b) << "the middle of the table should be the gold of the coins";

    // A real mouse click on the same spot of the drop area, through the X
    // server, SDL and the pointer routing: one more coin dropped.
    if (access(XDOTOOL, X_OK) != 0) GTEST_SKIP() << "no " << XDOTOOL << " to click with (package xdotool)";
    int clickX = static_cast<int>(drop["screen"][0].get<double>());
    int clickY = static_cast<int>(drop["screen"][1].get<double>());
    ASSERT_EQ(testing_support::ToolProcess::Run(
                  {XDOTOOL, "search", "--sync", "--onlyvisible", "--name", "Coin Pusher", "mousemove",
                   "--window", "%1", std::to_string(clickX), std::to_string(clickY), "click", "1"}),
              0);
    // The X server may hand the click to the game a little later on a busy machine: a few frames more.
    Json wallet;
    for (int frame = 0; frame < 40 && wallet != coins - 2; ++frame) {
        game.Send(R"({"cmd":"step","frames":1,"dt":0.25})");
        wallet = game.Send(R"({"cmd":"state"})")["wallet"]["coin"];
    }
    EXPECT_EQ(wallet, coins - 2) << "the click dropped a coin";

    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
    // Where it stood is kept for the next start, centred on the screen.
    std::ifstream placement(dir.Path() + "/window.txt");
    std::string kept;
    std::getline(placement, kept);
    int width = XServer::SCREEN_HEIGHT * 9 / 16;
    EXPECT_EQ(kept, std::to_string((XServer::SCREEN_WIDTH - width) / 2) + " 0 " + std::to_string(width) +
                        " " + std::to_string(XServer::SCREEN_HEIGHT));
}

}  // namespace
