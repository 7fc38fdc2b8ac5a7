// `coinpusher-bench effects --coins N --quakes Q`: the whole game headless, the
// board heaped to N coins, the frame's cost while it lies at rest (the pusher
// working it), while an earthquake of level 3 runs through it and while a coin
// shower of the largest size (its ability at the top level) rains onto it, Q
// times each (the board topped up to N and settled before each), as the mean
// and the worst frame of each, and their ratios to rest. The worst frame is
// what a player would feel as a hitch; "fewest_on_board" is the smallest
// board measured.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "game/content/GameContent.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/effects/Blast.h"
#include "game/effects/CoinShowerEffect.h"
#include "game/effects/DropTaskSupport.h"
#include "game/effects/EffectManager.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/Finder.h"
#include "game/machine/ItemManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

struct Frames {
    std::vector<double> ms;
    double worst = 0;
    void Add(double frame) {
        ms.push_back(frame);
        worst = std::max(worst, frame);
    }
    double Mean() const {
        double total = 0;
        for (double m : ms)
            total += m;
        return ms.empty() ? 0 : total / static_cast<double>(ms.size());
    }
    // The frame that 95 in 100 frames are no slower than: the worst without its rare outliers.
    double P95() const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    }
};

// Steps `frames` 60 Hz frames, timing each.
void Measure(engine::Engine& engine, int frames, Frames& into) {
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        engine.Step(1.0 / 60.0);
        into.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

// What the player's shower ability adds to every shower now; the bench asks for the rest.
int CoinShowerExtra() {
    AbilityManager* abilities = DropTaskSupport::Abilities();
    return abilities ? abilities->GetExtraCoinForCoinShower() : 0;
}

int Run(const std::vector<std::string>& args) {
    int coins = std::stoi(BenchArg(args, "--coins", "600"));
    int quakes = std::stoi(BenchArg(args, "--quakes", "3"));
    std::filesystem::path dir = bench_game::PrepareRun("coinpusher-bench-effects");

    engine::Engine engine;
    engine::InputSystem input;
    engine.AddSystem(&input);
    {
        GameContent content(engine, true);
        content.Start();
        if (!bench_game::StepUntilPlayable(engine)) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        EffectManager* effects = EffectManager::Instance();
        Blast* blast = Finder::FindObjectInCached<Blast>();
        ItemDropQueue* drops = Finder::FindObjectInCached<ItemDropQueue>();
        if (!items || !effects || !blast || !drops) {
            std::fprintf(stderr, "the machine has no effects\n");
            return 1;
        }
        // The largest shower: the queue's amount and the shower ability's extra at its top level.
        const Ability::DataDef& abilities = Ability::DataDef::Instance();
        int showerCoins =
            ItemDropQueue::COIN_SHOWER_AMOUNT + abilities.m_extraCoinForCoinShowerBase +
            (abilities.m_extraCoinForCoinShowerData.empty() ? 0
                                                            : abilities.m_extraCoinForCoinShowerData.back());
        CoinShowerEffect shower(items);
        Frames rest, quake, rain;
        int fewest = coins;
        // The wave takes under a second to cross the table; the heap is back at rest in about three. The
        // largest shower rains for about three seconds and its last coins land within one more.
        const int QUAKE_FRAMES = 180, REST_FRAMES = 120, SETTLE_FRAMES = 240;
        const int SHOWER_FRAMES = static_cast<int>(60 * CoinShowerEffect::COIN_INTERVAL * showerCoins) + 60;
        auto settle = [&] {
            // The pusher and the last effect have shoved coins off: topped up, and settled unmeasured.
            bench_game::FillBoard(coins, 16);
            engine.StepFrames(SETTLE_FRAMES);
            fewest = std::min(fewest, items->GetOnBoardItemList().Count());
        };
        for (int q = 0; q < quakes; ++q) {
            settle();
            Measure(engine, REST_FRAMES, rest);
            effects->DoEarthquarkEffect(blast->m_blastEffectStartPoint.Get(), 3);
            Measure(engine, QUAKE_FRAMES, quake);
            settle();
            drops->AddDropTask(shower.ShowEffect(showerCoins - CoinShowerExtra()));
            Measure(engine, SHOWER_FRAMES, rain);
        }
        std::printf(
            "{\"scene\":\"effects\",\"coins\":%d,\"fewest_on_board\":%d,\"quakes\":%d,"
            "\"rest_ms_mean\":%.3f,\"rest_ms_p95\":%.3f,\"rest_ms_worst\":%.3f,\"quake_ms_mean\":%.3f,"
            "\"quake_ms_p95\":%.3f,\"quake_ms_worst\":%.3f,"
            "\"quake_over_rest_mean\":%.2f,\"quake_over_rest_worst\":%.2f,\"quake_worst_under_16ms\":%s,"
            "\"shower_coins\":%d,\"shower_ms_mean\":%.3f,\"shower_ms_p95\":%.3f,\"shower_ms_worst\":%.3f,"
            "\"shower_over_rest_mean\":%.2f,\"shower_over_rest_worst\":%.2f}\n",
            coins, fewest, quakes, rest.Mean(), rest.P95(), rest.worst, quake.Mean(), quake.P95(),
            quake.worst, rest.Mean() > 0 ? quake.Mean() / rest.Mean() : 0.0,
            rest.worst > 0 ? quake.worst / rest.worst : 0.0, quake.worst < 16.0 ? "true" : "false",
            showerCoins, rain.Mean(), rain.P95(), rain.worst,
            rest.Mean() > 0 ? rain.Mean() / rest.Mean() : 0.0,
            rest.worst > 0 ? rain.worst / rest.worst : 0.0);
    }
    engine.RemoveSystem(&input);
    std::filesystem::remove_all(dir);
    return 0;
}

BenchRegistrar g_effects("effects", Run);

}  // namespace
