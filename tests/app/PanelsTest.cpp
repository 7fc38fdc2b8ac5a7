// The screens over the table end to end, through the automation protocol as
// a player would reach them: the settings, opened from the HUD, with the sound
// switch kept over a restart,
// the prize panel with a sale that pays the wallet and lands in the save
// files, the main window's tabs, and, rendered, the prize models drawn in
// their colours.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Image.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

// The trailing slash lets a test append a cell's name, so ROW1 + "Model1" is the first row's
// second model when stands count from 0.
const std::string ROW1 = "PanelCanvas/PrizePanel/List/Viewport/Content/Row1/";

// A process keeps its save files in `dir`, so a second GameProcess on the same folder starts from
// what the first one saved. The helpers take the game as a parameter because a test may run two in
// turn.
class PanelsTest : public ::testing::Test {
protected:
    static Json State(GameProcess& game) { return game.Send(R"({"cmd":"state"})"); }
    static Json Node(GameProcess& game, const std::string& path) {
        return game.SendJson(Json{{"cmd", "node"}, {"path", path}});
    }
    static Json Click(GameProcess& game, const std::string& path) {
        return game.SendJson(Json{{"cmd", "click"}, {"path", path}});
    }
    // Popups and panels open and close over several frames, so a test steps after a click and
    // before it reads the new state. 60 frames for the settings popup and 30 for a panel are
    // enough for them to settle.
    static void Step(GameProcess& game, int frames) {
        game.SendJson(Json{{"cmd", "step"}, {"frames", frames}});
    }
    // Parsing runs with exceptions off: text that is not JSON gives a discarded value, which is
    // why callers check is_object() before they index it.
    Json File(const char* name) const {
        return Json::parse(GameProcess::ReadText(dir.Path() + "/" + name), nullptr, false);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // game started afterwards looks for it. Call it before the GameProcess is made.
    void WriteFile(const char* name, const std::string& text) const {
        std::ofstream(dir.Path() + "/" + name) << text;
    }

    testing_support::TempDir dir;
};

// The inner block ends the first process before the second starts on the same folder. What the
// second one reports can then come from the saved files alone.
TEST_F(PanelsTest, SoundSwitchedOffInTheSettingsIsStillOffAfterARestart) {
    {
        GameProcess game(dir.Path());
        ASSERT_TRUE(game.Started());
        ASSERT_GE(game.StepUntilPlayable(), 0);
        // The HUD shows the reward drawn for the next level.
        EXPECT_TRUE(State(game)["hud"]["levelBonus"].is_string()) << State(game)["hud"];
        // The player's way in: the HUD's gear.
        Json settings = State(game)["hud"]["buttons"]["settings"];
        EXPECT_EQ(settings["shown"], true) << settings;
        // The click uses the path that the state itself reports for the gear, so this half of the
        // test does not depend on where the button sits in the HUD.
        ASSERT_EQ(Click(game, settings["path"].get<std::string>())["ok"], true);
        Step(game, 60);
        Json open = State(game)["popups"]["open"];
        // An ASSERT, because the next line indexes the first entry and means nothing if no popup,
        // or more than one, is open.
        ASSERT_EQ(open.size(), 1u) << open;
        EXPECT_EQ(open[0]["kind"], "Settings");
        EXPECT_EQ(Node(game, "SettingsPopup/Panel/Sound/Switch")["isOn"], true);
        ASSERT_EQ(Click(game, "SettingsPopup/Panel/Sound/Switch")["ok"], true);
        // The switch and the flag are opposites: isOn true is sfxMute false. The music flag is
        // read as well, to show that the sound switch leaves it alone.
        EXPECT_EQ(State(game)["audio"]["sfxMute"], true);
        EXPECT_EQ(State(game)["audio"]["musicMute"], false);
        ASSERT_EQ(Click(game, "SettingsPopup/Panel/Close")["ok"], true);
        Step(game, 60);
        EXPECT_EQ(State(game)["popups"]["open"], Json::array());
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        // Waiting for the exit matters here: the restart below must not read the folder while the
        // first process may still be writing to it.
        EXPECT_EQ(game.Wait(), 0);
    }
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    // Read before the settings are opened, so the value comes from the start of the game and not
    // from the popup.
    EXPECT_EQ(State(game)["audio"]["sfxMute"], true);
    ASSERT_EQ(Click(game, "HudCanvas/Hud/TopBar/Settings")["ok"], true);
    Step(game, 60);
    EXPECT_EQ(Node(game, "SettingsPopup/Panel/Sound/Switch")["isOn"], false);
    EXPECT_EQ(Node(game, "SettingsPopup/Panel/Music/Switch")["isOn"], true);
    EXPECT_EQ(Node(game, "SettingsPopup/Panel/Sound/Switch/Label")["text"], "OFF");
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(PanelsTest, APrizeSoldInThePanelPaysTheWalletAndTheSaveFilesKeepTheSale) {
    // Two entries with different counts: the sale must take the first from 2 to 1 and leave the
    // second at 1, so a sale booked on the wrong entry shows in the checks at the end.
    WriteFile("inventory.bin", R"({"Prize_1#1":2,"Prize_1#3":1})");
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    Json panels = State(game)["panels"];
    EXPECT_EQ(panels["Prize"], "Closed");
    EXPECT_EQ(panels["CoinShop"], "Closed");
    EXPECT_EQ(panels["GemShop"], "Closed");
    EXPECT_EQ(panels["windows"], Json::array());

    Json opened = game.Send(R"({"cmd":"panel","show":"Prize"})");
    // The reply comes before a frame has run, so the panel is still on its way; the settled state
    // is checked after the steps.
    EXPECT_EQ(opened["panel"], (Json{{"name", "Prize"}, {"state", "Openning"}})) << opened;
    Step(game, 30);
    EXPECT_EQ(State(game)["panels"]["Prize"], "Openned");
    EXPECT_EQ(Node(game, ROW1 + "Model1/Count/Text")["text"], "x2");
    // The balance before the sale. Later checks are relative to it, so the test does not depend on
    // how many coins a new player gets.
    int coins = State(game)["wallet"]["coin"].get<int>();

    ASSERT_EQ(Click(game, ROW1 + "Model1")["ok"], true);
    Step(game, 40);
    Json open = State(game)["popups"]["open"];
    ASSERT_EQ(open.size(), 1u) << open;
    EXPECT_EQ(open[0]["kind"], "SellPrize");
    // The price in this text is the amount the wallet must gain: with 100 coins before, both the
    // wallet and the saved record must show 110.
    EXPECT_EQ(Node(game, "SellPrizePopup/Panel/Offer")["text"], "Sell 1 Lucky Star for 10 Coins");
    ASSERT_EQ(Click(game, "SellPrizePopup/Panel/Sell")["ok"], true);
    Step(game, 40);
    EXPECT_EQ(State(game)["popups"]["open"], Json::array());
    EXPECT_EQ(State(game)["wallet"]["coin"], coins + 10);
    EXPECT_EQ(Node(game, ROW1 + "Model1/Count/Text")["text"], "x1");
    // A count of posts, so 1 means that the sale's sound was played once and not repeated during
    // the 40 frames.
    EXPECT_EQ(State(game)["audio"]["posted"]["SalePrizeGetCoin"], 1);

    // Its back button closes it and the HUD's table is back.
    ASSERT_EQ(Click(game, "PanelCanvas/PrizePanel/TopBar/Back")["ok"], true);
    EXPECT_EQ(State(game)["panels"]["Prize"], "Closing");
    Step(game, 30);
    EXPECT_EQ(State(game)["panels"]["Prize"], "Closed");
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);

    // The files are read after the process has ended, when nothing can write to them any more.
    Json inventory = File("inventory.bin"), player = File("PlayerDB.bin");
    ASSERT_TRUE(inventory.is_object());
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(inventory["Prize_1#1"], 1);
    EXPECT_EQ(inventory["Prize_1#3"], 1);
    // The first element of virtualItems holds the coins, so the saved figure has to match the
    // wallet seen in play.
    EXPECT_EQ(player["virtualItems"][0], coins + 10);
}

// In order, the refused commands have an unknown panel, neither show nor hide, both at once, an
// unknown window, and a name that is not a string. One process takes them all, so a refusal must
// also leave the game able to answer the next command.
TEST_F(PanelsTest, TheCommandsOpenTheMainWindowAndRefuseWhatTheyDoNotKnow) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(), 0);
    for (const char* bad : {R"({"cmd":"panel","show":"Nothing"})", R"({"cmd":"panel"})",
                            R"({"cmd":"panel","show":"Prize","hide":"Prize"})",
                            R"({"cmd":"window","show":"Shop"})", R"({"cmd":"window","show":7})"}) {
        Json refused = game.Send(bad);
        EXPECT_EQ(refused["ok"], false) << bad;
        EXPECT_TRUE(refused["error"].is_string()) << bad;
    }
    Json shown = game.Send(R"({"cmd":"window","show":"MainWindow"})");
    EXPECT_EQ(shown["window"], (Json{{"name", "MainWindow"}, {"tab", "Treasure"}})) << shown;
    Step(game, 30);
    ASSERT_EQ(Click(game, "WindowCanvas/Windows/MainWindow/Tabs/TabPuzzle")["ok"], true);
    // Comparing with the whole array checks three things at once: one window is open, it is the
    // main window, and the click has changed its tab without a frame in between.
    EXPECT_EQ(State(game)["panels"]["windows"], Json::array({{{"name", "MainWindow"}, {"tab", "Puzzle"}}}));
    // Taken while the window is open; the position has to be the same 60 frames later, which a
    // moving pusher would not give.
    Json pusher = State(game)["pusher"];
    Step(game, 60);
    EXPECT_EQ(State(game)["pusher"]["position"], pusher["position"]) << "the table holds under the window";
    Json hidden = game.Send(R"({"cmd":"window","hide":"MainWindow"})");
    // The reply to hide still describes the window with its last tab, while the list of windows is
    // empty only once the closing frames have run.
    EXPECT_EQ(hidden["window"]["tab"], "Puzzle");
    Step(game, 30);
    EXPECT_EQ(State(game)["panels"]["windows"], Json::array());
    EXPECT_TRUE(game.Send(R"({"cmd":"window","hide":"MainWindow"})")["window"].is_null()) << "none is open";
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(PanelsTest, ThePrizeModelsAreDrawnInTheirColoursInThePanel) {
    GameProcess game(dir.Path(), {});  // rendering offscreen
    ASSERT_TRUE(game.Started());
    ASSERT_GE(game.StepUntilPlayable(1800, 10, 0.1), 0);
    const std::string shot = dir.Path() + "/panel.png";
    game.Send(R"({"cmd":"panel","show":"Prize"})");
    // Ten frames of 0.1 s give the panel a full second of game time to open while few frames have
    // to be rendered.
    game.Send(R"({"cmd":"step","frames":10,"dt":0.1})");
    Json taken = game.SendJson(Json{{"cmd", "screenshot"}, {"file", shot}});
    // The skip leaves the test here, so the camera and pixel checks run only where a picture could
    // be taken.
    if (taken["ok"] != true) GTEST_SKIP() << "nothing renders here: " << taken;
    Json render = State(game)["render"];
    // Equal counts mean that each camera at work draws into a texture, as the prize models'
    // cameras do, and none draws the table.
    EXPECT_EQ(render["cameras"], render["texture_cameras"]) << "the table's camera rests under the panel";
    EXPECT_GE(render["texture_cameras"].get<int>(), 3);
    EXPECT_LE(render["texture_cameras"].get<int>(), 5) << "only the rows in sight draw their models";
    // The rectangles must be asked for while the game still runs; the picture is examined after it
    // has quit.
    std::vector<Json> stands;
    for (int c = 0; c < 4; ++c)
        stands.push_back(Node(game, ROW1 + "Stand" + std::to_string(c))["screenRect"]);
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);

    engine::Image image = engine::Image::LoadPng(shot);
    ASSERT_GT(image.Width(), 0);
    // Around each stand's middle, some pixels are the model's own strong colour, not the stand's pale glow.
    auto strong = [&image](const Json& rect, int channel) {
        // The rectangle is x, y, width and height, used directly as pixel positions in the
        // screenshot.
        float x0 = rect[0].get<float>(), y0 = rect[1].get<float>(), w = rect[2].get<float>(),
              h = rect[3].get<float>();
        int found = 0;
        // A grid of 81 samples over the middle 30% of each side, from 0.35 to 0.65. For a stand at
        // x 200 and 100 wide, the columns run from 235 to 265.
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) {
                engine::Color c = image.GetPixel(static_cast<int>(x0 + w * (0.35f + 0.3f * i / 8)),
                                                 static_cast<int>(y0 + h * (0.35f + 0.3f * j / 8)));
                float rgb[3] = {c.r, c.g, c.b};
                float others = 0;
                for (int k = 0; k < 3; ++k)
                    if (k != channel) others = std::max(others, rgb[k]);
                // The channel must beat the stronger of the other two by more than 0.25. Blue
                // (0.2, 0.3, 0.9) counts, as 0.9 is above 0.55; a pale (0.8, 0.9, 1.0) does not,
                // as 1.0 is below 1.15.
                found += rgb[channel] > others + 0.25f ? 1 : 0;
            }
        return found;
    };
    // At least 6 of the 81 samples have to match, which leaves room for shading, highlights and
    // gaps around the model. The stand at index 1 is not checked.
    EXPECT_GT(strong(stands[0], 2), 5) << "blue";
    EXPECT_GT(strong(stands[2], 0), 5) << "red";
    EXPECT_GT(strong(stands[3], 1), 5) << "green";
}

}  // namespace
