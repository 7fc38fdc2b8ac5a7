// Kills the game at random moments of play (SIGKILL, mid-frame and mid-write)
// and starts it again: the wallet and the board it finds come from one moment.
// No coin is both paid and back on the table, and none that was charged is
// lost but for the few in the air at the last save.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

class KillConsistencyTest : public ::testing::Test {
protected:
    // Gold coins only (one coin each, where the default board has its items), a
    // wallet far above the regeneration limit and a level far from the next (no
    // level-up reward adds coins), no coin attacks and no luck: the coins in the
    // wallet, on the table and lost over the sides then only move between those three.
    void WriteStart() {
        WriteResourcesWithoutLuck();
        ASSERT_TRUE(GameProcess::WriteGoldCoinBoard(dir.Path()));
        std::ofstream(dir.Path() + "/PlayerDB.bin") << R"({"level":999,"virtualItems":[10000,0,0,0]})";
        GameProcess::WriteEveryPuzzlePiece(dir.Path());  // no piece joins the coins on the table
    }
    // The game's resources without what gives coins for nothing: no combo reaches a coin attack (whose
    // reward converts and drops coins) and no luck turns coins silver or pays side losses.
    void WriteResourcesWithoutLuck() {
        namespace fs = std::filesystem;
        fs::copy(GameProcess::ResourcesDir(), resources.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(resources.Path() + "/DB/ComboDef.json") << R"({"m_coinAttackThreshold":1000000})";
        std::string abilitiesPath = resources.Path() + "/DB/AbilityDataDef.json";
        Json abilities = Json::parse(GameProcess::ReadText(abilitiesPath), nullptr, false);
        ASSERT_TRUE(abilities.is_object());
        for (const char* luck : {"m_goldCoinTurnToSilverProbability", "m_sideGiftProbability"}) {
            abilities[std::string(luck) + "Base"] = 0;
            abilities[std::string(luck) + "Data"] = Json(std::vector<float>(10, 0.0f));
        }
        std::ofstream(abilitiesPath, std::ios::trunc) << abilities.dump();
    }
    GameProcess::Launch Game() const {
        GameProcess::Launch launch;
        launch.dataDir = dir.Path();
        launch.environment = {{"COINPUSHER_RESOURCES", resources.Path()}};
        return launch;
    }
    static bool UntilPlayable(GameProcess& game) { return game.StepUntilPlayable(1800, 15) >= 0; }
    // Wallet + table + lost over the sides, as the game holds them now (coins
    // still falling in from a drop count with the table).
    static int Sum(GameProcess& game) {
        Json state = game.Send(R"({"cmd":"state"})");
        return state["wallet"]["coin"].get<int>() + state["board"]["onBoard"].get<int>() +
               state["board"]["dropping"].get<int>() + state["stats"]["gameItemInWaterCount"].get<int>();
    }
    testing_support::TempDir dir;
    testing_support::TempDir resources;
};

TEST_F(KillConsistencyTest, AfterAKillAtAnyMomentTheWalletAndTheBoardComeFromOneMoment) {
    WriteStart();
    // Six rounds find the fault of a board saved apart from the wallet at once (it mixed 24 of 40
    // kills); COINPUSHER_KILL_ROUNDS=40 gives the figure for the notes.
    int rounds = 6;
    if (const char* n = std::getenv("COINPUSHER_KILL_ROUNDS")) rounds = std::max(1, std::atoi(n));
    std::mt19937 random(20261224);
    int mixed = 0, worstShortfall = 0;
    for (int round = 0; round < rounds; ++round) {
        int before = 0;
        {
            GameProcess game(Game());
            ASSERT_TRUE(game.Started());
            ASSERT_TRUE(UntilPlayable(game)) << "round " << round;
            before = Sum(game);
            std::uniform_real_distribution<double> spot(0.05, 0.95);
            // A coin a second, as fast as the queue refills, for a quarter to a whole minute: the
            // heap pays out after the first ten seconds or so.
            int taps = std::uniform_int_distribution<int>(15, 60)(random);
            for (int i = 0; i < taps; ++i) {
                game.SendJson(Json{{"cmd", "drop"}, {"at", {spot(random), spot(random)}}});
                game.Send(R"({"cmd":"step","frames":60})");
            }
            ASSERT_EQ(Sum(game), before) << "round " << round << ": play itself keeps the sum";
            // The kill lands somewhere inside a long step: mid-frame, mid-payout or mid-write.
            auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random));
            std::thread killer([&game, delay] {
                std::this_thread::sleep_for(delay);
                game.Signal(SIGKILL);
            });
            game.Send(R"({"cmd":"step","frames":3000})");
            killer.join();
            game.Wait();
        }
        GameProcess game(Game());
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(UntilPlayable(game)) << "round " << round;
        int after = Sum(game);
        // The coins in the air at the last save are in neither file: the game saves in a frame with
        // none in flight if one comes within a second, so at most a second's drops and a few on
        // their way into the water.
        bool consistent = after <= before && after >= before - 12;
        mixed += consistent ? 0 : 1;
        worstShortfall = std::max(worstShortfall, before - after);
        EXPECT_LE(after, before) << "round " << round << ": coins paid and back on the table";
        EXPECT_GE(after, before - 12) << "round " << round << ": charged coins lost";

        game.Send(R"({"cmd":"quit"})");
        game.Wait();
    }
    std::printf("%d of %d kills gave a wallet and a board from different moments; at worst %d coins short\n",
                mixed, rounds, worstShortfall);
}

}  // namespace
