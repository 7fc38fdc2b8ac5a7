// The shop through the automation protocol, in a development build of the
// game (its own copy of the resources with the debug flag set): a coin pack
// bought as a test purchase, and a tap with an empty wallet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using testing_support::GameProcess;
using Json = GameProcess::Json;

// Plays the game as a separate process on a private copy of its resources and a prepared player
// file, and checks what it reports of wallet, ads, kit and popups. SetUp fills both directories
// before a test starts a game. The helpers send JSON commands, and the tests step some frames
// after a click before they read its effects. The data directory outlives each process, so games
// started one after another in a test carry on the same saved player.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's resources with the development flag on.
        std::filesystem::copy(
            GameProcess::ResourcesDir(), resources.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // Written after the copy, which would otherwise put the shipped file of that name back
        // over it. The stream is a temporary, so the file is closed by the end of the statement.
        std::ofstream(resources.Path() + "/DB/BuildDebugDB.json") << R"({"m_isDebug": true})";
        // A level-5 player (ads shown) with an empty wallet.
        std::ofstream(data.Path() + "/PlayerDB.bin")
            << R"({"level": 5, "virtualItems": [0, 10, 0, 0], "beginnerKitIsVisible": false})";
    }
    // An EXPECT because gtest's ASSERT macros need a function returning void; a failed start is
    // recorded and the game is still returned.
    std::unique_ptr<GameProcess> Start() {
        GameProcess::Launch launch;
        launch.dataDir = data.Path();
        launch.environment = {{"COINPUSHER_RESOURCES", resources.Path()}};
        auto game = std::make_unique<GameProcess>(launch);
        EXPECT_TRUE(game->Started());
        return game;
    }
    static Json State(GameProcess& game) { return game.Send(R"({"cmd":"state"})"); }
    static Json Click(GameProcess& game, const std::string& path) {
        return game.SendJson(Json{{"cmd", "click"}, {"path", path}});
    }
    static void Step(GameProcess& game, int frames) {
        game.SendJson(Json{{"cmd", "step"}, {"frames", frames}});
    }
    // Claims the calendar when it greets the player, then steps until play.
    static void ReachPlay(GameProcess& game) {
        // At most 60 looks, 30 frames apart. The state is read before each step, so a game that is
        // already playable is not advanced.
        for (int frames = 0; frames < 1800; frames += 30) {
            Json state = State(game);
            if (state["interactionEnable"] == true) return;
            if (state["daily"]["open"] == true) Click(game, "DailyRewardPopup/Panel/Claim");
            Step(game, 30);
        }
        // FAIL returns from this helper only; the calling test goes on with its next line.
        FAIL() << "never playable";
    }
    // Claims the calendar when it greets the player; "kit" once the kit's offer waits, "play" once playable.
    static std::string KitOfferOrPlay(GameProcess& game) {
        for (int frames = 0; frames < 1800; frames += 30) {
            Json state = State(game);
            // Asked before interactionEnable, so an open offer counts as "kit" even if play were
            // enabled under it.
            if (PopupOpen(state, "BeginnerKit")) return "kit";
            if (state["interactionEnable"] == true) return "play";
            if (state["daily"]["open"] == true) Click(game, "DailyRewardPopup/Panel/Claim");
            Step(game, 30);
        }
        return "neither";
    }
    std::unique_ptr<GameProcess> StartAt(const std::string& at) {
        auto game = Start();
        EXPECT_EQ(game->SendJson(Json{{"cmd", "clock"}, {"set", at}})["ok"], true);
        return game;
    }
    static void Quit(GameProcess& game) {
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }
    // The state is const, and nlohmann's operator[] on a const object needs the key to exist: pass
    // a full state reply, not an error reply.
    static bool PopupOpen(const Json& state, const std::string& kind) {
        for (const Json& popup : state["popups"]["open"])
            if (popup["kind"] == kind) return true;
        return false;
    }

    // Fresh for each test, as gtest builds a new fixture every time.
    testing_support::TempDir resources, data;
};

TEST_F(ShopTest, AnEmptyWalletShowsTheCountdownAndLeadsToATestPurchaseThatPaysAndRemovesTheBanner) {
    auto game = Start();
    ReachPlay(*game);
    Json state = State(*game);
    EXPECT_EQ(state["ads"]["bannerShown"], true);
    EXPECT_EQ(state["shop"]["adsRemoved"], false);

    // Spend what the calendar gave, then tap once more.
    const std::string drop = R"({"cmd":"drop","at":[0.5,0.5]})";
    // The bound of 40 ends the loop if coins keep coming back; the assertion below then reports
    // it.
    for (int i = 0; i < 40 && State(*game)["wallet"]["coin"].get<int>() > 0; ++i) {
        game->Send(drop);
        Step(*game, 30);
    }
    ASSERT_EQ(State(*game)["wallet"]["coin"], 0);
    Json tap = game->Send(drop);
    EXPECT_EQ(tap["reason"], "wallet empty") << tap.dump();
    Step(*game, 30);
    state = State(*game);
    EXPECT_TRUE(PopupOpen(state, "NoMoreCoin")) << state["popups"].dump();
    EXPECT_EQ(state["wallet"]["coin"], 0);
    Json time = game->SendJson(Json{{"cmd", "node"}, {"path", "NoMoreCoinPopup/Panel/Timer/Time"}});
    // A missing label becomes an empty text, which fails the match below instead of throwing here.
    std::string text = time["text"].is_string() ? time["text"].get<std::string>() : "";
    // Under a minute, or seconds not carried into minutes: "00:45" and "00:120" match, "01:05"
    // does not.
    EXPECT_TRUE(std::regex_match(text, std::regex("00:[0-9]{2,3}"))) << time.dump();
    EXPECT_NE(text, "00:00") << "the regeneration runs while the wallet is empty";

    // Its button leads to the coin shop, whose card says its button is a test purchase.
    ASSERT_EQ(Click(*game, "NoMoreCoinPopup/Panel/Ok")["ok"], true);
    Step(*game, 60);
    const std::string card = "PanelCanvas/CoinShopPanel/Cards/Coin300";
    Json note = game->SendJson(Json{{"cmd", "node"}, {"path", card + "/Note"}});
    EXPECT_EQ(note["text"], "TEST PURCHASE") << note.dump();
    // Read now rather than taken as 0, since the regeneration has had 90 more frames to run.
    int coins = State(*game)["wallet"]["coin"].get<int>();
    ASSERT_EQ(Click(*game, card + "/Buy")["ok"], true);
    Step(*game, 30);
    state = State(*game);
    EXPECT_EQ(state["wallet"]["coin"], coins + 300);
    EXPECT_EQ(state["ads"]["bannerShown"], false);
    EXPECT_EQ(state["shop"]["adsRemoved"], true);
    EXPECT_EQ(state["shop"]["granted"], Json::array({"coinpusher.coin300"}));
    ASSERT_EQ(Click(*game, "PanelCanvas/CoinShopPanel/TopBar/Back")["ok"], true);
    Step(*game, 60);
    Quit(*game);
}

TEST_F(ShopTest, TheKitIsOfferedFromLevelThreeByTurnsOfADayUntilBoughtAndNeverAfter) {
    // Replaces the level-5 file from SetUp. 86400 seconds is one full day of offer.
    std::ofstream(data.Path() + "/PlayerDB.bin") << R"({"level": 3, "virtualItems": [100, 10, 0, 0],
        "beginnerKitIsVisible": true, "beginnerKitRemainTime": 86400})";
    {
        auto game = StartAt("2027-01-04T10:00:00");
        ASSERT_EQ(KitOfferOrPlay(*game), "kit");
        Json kit = State(*game)["kit"];
        EXPECT_EQ(kit["available"], true);
        EXPECT_EQ(kit["phase"], "offer");
        EXPECT_EQ(kit["started"], true);
        Step(*game, 120);
        Json time = game->SendJson(Json{{"cmd", "node"}, {"path", "BeginnerKitPopup/Panel/Timer/Time"}});
        // Only the prefix is compared, so 1 to 60 seconds may have run off; an untouched
        // "24:00:00" would fail.
        EXPECT_EQ(time["text"].get<std::string>().substr(0, 6), "23:59:") << time.dump();
        ASSERT_EQ(Click(*game, "BeginnerKitPopup/Panel/Close")["ok"], true);
        Step(*game, 60);
        EXPECT_EQ(KitOfferOrPlay(*game), "play");
        Quit(*game);
    }
    {
        // 24 hours and 5 minutes after the first start, so the day of offer ran out 300 seconds
        // ago.
        auto game = StartAt("2027-01-05T10:05:00");
        ASSERT_EQ(KitOfferOrPlay(*game), "play");
        Json kit = State(*game)["kit"];
        EXPECT_EQ(kit["phase"], "withdrawn");
        EXPECT_EQ(kit["available"], false);
        Quit(*game);
    }
    {
        auto game = StartAt("2027-01-06T10:10:00");
        ASSERT_EQ(KitOfferOrPlay(*game), "kit") << "back a day later";
        // Read with the offer open, so that calendar rewards claimed on the way are not counted as
        // the kit's.
        int coins = State(*game)["wallet"]["coin"].get<int>();
        int gems = State(*game)["wallet"]["gem"].get<int>();
        ASSERT_EQ(Click(*game, "BeginnerKitPopup/Panel/Ok")["ok"], true);
        Step(*game, 60);
        EXPECT_EQ(KitOfferOrPlay(*game), "play");
        Json state = State(*game);
        EXPECT_EQ(state["wallet"]["coin"], coins + 500);
        EXPECT_EQ(state["wallet"]["gem"], gems + 50);
        EXPECT_EQ(state["kit"]["taken"], true);
        EXPECT_EQ(state["shop"]["granted"], Json::array({"coinpusher.beginnerkit"}));
        Quit(*game);
    }
    // By the turns seen above, the 7th would be a withdrawn day anyway; the 8th is when an
    // unbought kit would be back.
    for (const char* at : {"2027-01-07T10:15:00", "2027-01-08T10:20:00"}) {
        auto game = StartAt(at);
        EXPECT_EQ(KitOfferOrPlay(*game), "play") << at;
        EXPECT_EQ(State(*game)["kit"]["taken"], true);
        Quit(*game);
    }
}

}  // namespace
