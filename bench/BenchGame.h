#pragma once
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

// What the benches of the whole game share: a fresh data folder, the start-up
// stepped through, and a board heaped with gold coins.
namespace bench_game {

// A fresh, empty data folder for the bench `name`, set as the game's, on a virtual wall clock, with the log
// kept in memory (no console noise in the figures).
// A player who claimed today's daily reward already, in the data folder set up: the game's
// start does not stop at the calendar.
void ClaimTodaysDailyReward();
std::filesystem::path PrepareRun(const std::string& name);
// Steps 60 Hz frames until the game takes taps (at most a minute of them); whether it does.
bool StepUntilPlayable(engine::Engine& engine);
// Heaps gold coins on the table, layer over layer at most `maxLayers` high, until it holds `coins` items.
void FillBoard(int coins, int maxLayers = 12);

}  // namespace bench_game
