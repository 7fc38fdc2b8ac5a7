#pragma once
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

// What the benches of the whole game share: a fresh data folder, the start-up
// stepped through, and a board heaped with gold coins.
namespace bench_game {

// A player who claimed today's daily reward already, in the data folder set up: the game's
// start does not stop at the calendar.
void ClaimTodaysDailyReward();
// A fresh, empty data folder of this run's own (named after the bench `name`, so two runs at once do not
// share one), set as the game's, on a virtual wall clock, with the log kept in memory (no console noise in
// the figures).
std::filesystem::path PrepareRun(const std::string& name);
// Steps 60 Hz frames until the game takes taps (at most a minute of them); whether it does.
bool StepUntilPlayable(engine::Engine& engine);
// Heaps gold coins on the table, layer over layer at most `maxLayers` high, until it holds `coins` items;
// over `widthScale` times the game's width (a table widened by WidenTable). Returns how many it holds.
int FillBoard(int coins, int maxLayers = 12, float widthScale = 1);
// Widens the machine's table, pusher, walls and collection triggers `scale` times (the benches' wider
// table for heaps of more coins than the game's table holds at a playing depth).
void WidenTable(float scale);

}  // namespace bench_game
