// Popups in the running game, through the automation protocol: shown and
// hidden by name, what the state says of them, and what the table does while
// one is open (the back key still saves, the pusher waits, taps go to the
// popup). Rendered, the sample popup is drawn over the table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Image.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

const Json SAMPLE = {{"kind", "Other"}, {"name", "SamplePopup"}};

class PopupTest : public ::testing::Test {
protected:
    static bool WaitUntilPlayable(GameProcess& game, int framesPerStep = 30, double dt = 1.0 / 60) {
        return game.StepUntilPlayable(1800, framesPerStep, dt) >= 0;
    }
    static Json Popups(GameProcess& game) { return game.Send(R"({"cmd":"state"})")["popups"]; }
    Json PlayerFile() const {
        return Json::parse(GameProcess::ReadText(dir.Path() + "/PlayerDB.bin"), nullptr, false);
    }

    testing_support::TempDir dir;
};

TEST_F(PopupTest, WhileAPopupIsOpenTheBackKeySavesThePusherWaitsAndTapsGoToThePopup) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitUntilPlayable(game));
    EXPECT_EQ(Popups(game), (Json{{"open", Json::array()}, {"stack", Json::array()}}));

    Json shown = game.Send(R"({"cmd":"popup","show":"SamplePopup"})");
    ASSERT_EQ(shown["ok"], true) << shown;
    EXPECT_EQ(shown["popup"]["active"], true);
    game.Send(R"({"cmd":"step","frames":120})");
    EXPECT_EQ(Popups(game)["open"], Json::array({SAMPLE}));
    EXPECT_EQ(Popups(game)["stack"], Json::array());  // shown, not pushed
    Json pusher = game.Send(R"({"cmd":"state"})")["pusher"];

    // The back key during play saves at once, and does not touch the popup. (A pause saves first, so
    // that there is a file to see change.)
    game.Send(R"({"cmd":"app","event":"pause"})");
    game.Send(R"({"cmd":"app","event":"resume"})");
    game.Send(R"({"cmd":"step","frames":1})");
    Json before = PlayerFile();
    ASSERT_TRUE(before.is_object());
    game.Send(R"({"cmd":"clock","advance":3600})");
    EXPECT_EQ(game.Send(R"({"cmd":"key","name":"back"})")["ok"], true);
    game.Send(R"({"cmd":"step","frames":1})");
    Json after = PlayerFile();
    ASSERT_TRUE(after.is_object());
    EXPECT_NE(after["lastOnlineTime"], before["lastOnlineTime"]);
    Json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(after["virtualItems"][0], state["wallet"]["coin"]);
    game.Send(R"({"cmd":"step","frames":60})");
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["popups"]["open"], Json::array({SAMPLE}));
    EXPECT_EQ(state["pusher"]["position"], pusher["position"]) << "the pusher moved under the popup";

    // A tap on the drop area lands on the popup: no coin falls.
    int coins = state["wallet"]["coin"].get<int>();
    Json drop = game.Send(R"({"cmd":"drop","at":[0.5,0.5]})");
    EXPECT_EQ(drop["dropped"], false) << drop;
    EXPECT_EQ(drop["reason"], "missed") << drop;
    game.Send(R"({"cmd":"step","frames":60})");
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["popups"]["open"], Json::array({SAMPLE}));
    EXPECT_EQ(state["wallet"]["coin"], coins);

    // Its close button closes it, and the table plays again.
    EXPECT_EQ(game.Send(R"({"cmd":"click","path":"SamplePopup/Panel/Close"})")["ok"], true);
    game.Send(R"({"cmd":"step","frames":60})");
    EXPECT_EQ(Popups(game)["open"], Json::array());
    game.Send(R"({"cmd":"step","frames":30})");
    EXPECT_NE(game.Send(R"({"cmd":"state"})")["pusher"]["position"], pusher["position"]);
    drop = game.Send(R"({"cmd":"drop","at":[0.5,0.5]})");
    EXPECT_EQ(drop["dropped"], true) << drop;

    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(PopupTest, ThePopupCommandShowsAndHidesByKindOrTemplateAndRefusesOtherNames) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitUntilPlayable(game));
    // No screen has a popup of this kind yet.
    Json none = game.Send(R"({"cmd":"popup","show":"Spin"})");
    EXPECT_EQ(none["ok"], true);
    EXPECT_TRUE(none["popup"].is_null());
    for (const char* bad :
         {R"({"cmd":"popup","show":"Nothing"})", R"({"cmd":"popup","show":"Other"})", R"({"cmd":"popup"})",
          R"({"cmd":"popup","show":"SamplePopup","hide":"SamplePopup"})", R"({"cmd":"popup","show":3})"}) {
        Json refused = game.Send(bad);
        EXPECT_EQ(refused["ok"], false) << bad;
        EXPECT_TRUE(refused["error"].is_string()) << bad;
    }
    game.Send(R"({"cmd":"popup","show":"SamplePopup"})");
    game.Send(R"({"cmd":"step","frames":60})");
    Json hidden = game.Send(R"({"cmd":"popup","hide":"SamplePopup"})");
    EXPECT_EQ(hidden["popup"]["active"], true);  // until its way out has played
    game.Send(R"({"cmd":"step","frames":60})");
    EXPECT_EQ(Popups(game)["open"], Json::array());
    // Shown again, it is the same popup, not a second one.
    game.Send(R"({"cmd":"popup","show":"SamplePopup"})");
    game.Send(R"({"cmd":"step","frames":60})");
    EXPECT_EQ(Popups(game)["open"], Json::array({SAMPLE}));
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(PopupTest, TheSamplePopupIsDrawnOverTheDimmedTable) {
    GameProcess game(dir.Path(), {});  // rendering offscreen
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitUntilPlayable(game, 10, 0.1));
    const std::string plain = dir.Path() + "/plain.png", open = dir.Path() + "/open.png";
    Json taken = game.SendJson(Json{{"cmd", "screenshot"}, {"file", plain}});
    if (taken["ok"] != true) GTEST_SKIP() << "nothing renders here: " << taken;
    game.Send(R"({"cmd":"popup","show":"SamplePopup"})");
    game.Send(R"({"cmd":"step","frames":15,"dt":0.1})");  // every frame is drawn: few long ones
    ASSERT_EQ(game.SendJson(Json{{"cmd", "screenshot"}, {"file", open}})["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);

    engine::Image before = engine::Image::LoadPng(plain), after = engine::Image::LoadPng(open);
    ASSERT_GT(after.Width(), 0);
    auto at = [&after](float u, float v) {
        return after.GetPixel(static_cast<int>(u * after.Width()), static_cast<int>(v * after.Height()));
    };
    // The cream panel, on its left between the hint and the steps.
    engine::Color panel = at(0.15f, 0.52f);
    EXPECT_GT(panel.r, 0.9f);
    EXPECT_GT(panel.g, 0.85f);
    EXPECT_GT(panel.b, 0.75f);
    // The table beside the panel, dimmed by the overlay.
    auto brightness = [](engine::Color c) { return c.r + c.g + c.b; };
    int x = before.Width() * 5 / 100, y = before.Height() * 97 / 100;  // the water at the bottom left
    EXPECT_LT(brightness(after.GetPixel(x, y)), 0.6f * brightness(before.GetPixel(x, y)));
}

}  // namespace
