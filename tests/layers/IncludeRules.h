#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers_test {

// The game's folders from the bottom up, each with the folders below it that it declares it uses.
struct GameLayers {
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> deps;
};

// Reads the list the build writes ("folder: dep dep ..." a line, bottom to top; '#' starts a comment).
GameLayers ReadGameLayers(const std::filesystem::path& file);

// One include that breaks the rules: where it is and why.
struct Violation {
    std::string file;  // relative to the source root
    int line = 0;
    std::string why;
};

// Checks every source under root/engine and root/game:
// - engine/ never includes game/;
// - game/ includes no SDL, GL, EGL or Bullet header;
// - every game/ folder has a place in the order, and includes from game/<other>/ only
//   where <other> is one of its declared folders (so below it).
std::vector<Violation> CheckIncludes(const std::filesystem::path& root, const GameLayers& layers);

}  // namespace layers_test
