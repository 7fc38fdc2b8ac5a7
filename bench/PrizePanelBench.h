#pragma once
#include <string>
#include <vector>

// `coinpusher-bench render --panel prize`: the whole game drawn offscreen,
// first the table alone, then with the prize panel open over it, at the top
// of its list, half-way down and at the end.
int RunPrizePanelBench(const std::vector<std::string>& args);
