/*
 * Reads the list of game folders and checks the include lines of the sources against it.
 * ReadGameLayers turns the list into an order and a set of declared dependencies; CheckIncludes
 * then walks engine/ and game/ with ForEachInclude, which passes each header found to a callback
 * that applies the rules. Sources are read as plain text, line by line, so an include in an
 * inactive #if branch counts too. Violations come back in a fixed order, engine first, then by
 * path and line.
 */
#include "tests/layers/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace layers_test {

GameLayers ReadGameLayers(const fs::path& file) {
    GameLayers layers;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Cut before the colon is looked for, so a comment such as "# folder: deps" is not taken
        // for a folder.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream folder(line.substr(0, colon));
        std::string name;
        if (!(folder >> name)) continue;
        layers.order.push_back(name);
        std::istringstream deps(line.substr(colon + 1));
        // Makes the entry even when no dependency follows, so each folder in order also has a key
        // in deps. CheckIncludes relies on this when it calls at().
        std::vector<std::string>& list = layers.deps[name];
        for (std::string dep; deps >> dep;)
            list.push_back(dep);
    }
    return layers;
}

namespace {

bool IsSource(const fs::path& p) {
    std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// Matches only at the start of the header name: "SDL" covers both "SDL.h" and "SDL2/SDL.h", while
// "engine/SDL.h" passes.
bool IsThirdPartyMediaOrPhysics(const std::string& header) {
    static const char* prefixes[] = {"SDL",
                                     "GL/",
                                     "GLES",
                                     "EGL/",
                                     "epoxy/",
                                     "btBullet",
                                     "bullet/",
                                     "BulletCollision/",
                                     "BulletDynamics/",
                                     "LinearMath/"};
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char* p) { return header.rfind(p, 0) == 0; });
}

// The header named by an include line ("game/x/Y.h" of `  #  include "game/x/Y.h"`); empty otherwise.
std::string IncludedHeader(const std::string& line) {
    // For `  #  include "a.h"` i moves from 2 (the #) to 5 (the word) to 13 (the quote), and the
    // result is a.h. A line that starts with // stops at the first test.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    // Also turns away an include of a macro and longer words such as include_next, where an
    // underscore follows the seven letters.
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return {};
    size_t end = line.find(line[i] == '"' ? '"' : '>', i + 1);
    if (end == std::string::npos || end == i + 1) return {};
    return line.substr(i + 1, end - i - 1);
}

template <typename F>
void ForEachInclude(const fs::path& root, const fs::path& dir, F&& visit) {
    // A missing folder counts as empty; the iterator below would throw on it.
    if (!fs::is_directory(root / dir)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir))
        if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    // Directory iteration has no set order, so sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path);
        std::string text;
        int number = 0;
        // Relative and with forward slashes on every platform, as FolderOf and the reports need.
        std::string rel = fs::relative(path, root).generic_string();
        while (std::getline(in, text)) {
            ++number;
            std::string header = IncludedHeader(text);
            if (!header.empty()) visit(rel, number, header);
        }
    }
}

// "game/economy/Player.cpp" -> "economy"; "" for a file directly in game/.
std::string FolderOf(const std::string& rel, const std::string& top) {
    // Needs rel to start with top and a slash; the 1 skips that slash. "game/economy/Player.cpp"
    // leaves "economy/Player.cpp", cut at index 7.
    std::string rest = rel.substr(top.size() + 1);
    auto slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

}  // namespace

std::vector<Violation> CheckIncludes(const fs::path& root, const GameLayers& layers) {
    std::vector<Violation> found;
    ForEachInclude(root, "engine", [&](const std::string& file, int line, const std::string& header) {
        if (header.rfind("game/", 0) == 0)
            found.push_back({file, line, "the engine includes the game: " + header});
    });
    // The place counted from the bottom, 0 being the lowest, or -1 for a folder that is not
    // listed.
    auto rank = [&](const std::string& folder) -> int {
        auto it = std::find(layers.order.begin(), layers.order.end(), folder);
        return it == layers.order.end() ? -1 : int(it - layers.order.begin());
    };
    ForEachInclude(root, "game", [&](const std::string& file, int line, const std::string& header) {
        std::string folder = FolderOf(file, "game");
        // Comes before the folder is looked up, so it also holds for unlisted folders and for
        // files directly in game/.
        if (IsThirdPartyMediaOrPhysics(header)) {
            found.push_back({file, line, "the game includes a platform library header: " + header});
            return;
        }
        if (header.rfind("game/", 0) != 0) return;
        // Has to come before deps.at(folder), which throws for a folder without an entry.
        if (rank(folder) < 0) {
            found.push_back({file, line, "game/" + folder + " has no place in the layer order"});
            return;
        }
        std::string target = FolderOf(header, "game");
        if (target == folder) return;
        const auto& deps = layers.deps.at(folder);
        // Being declared is not enough: a declared folder that ranks higher is still reported, so
        // the list can't permit an upward include.
        if (std::find(deps.begin(), deps.end(), target) != deps.end() && rank(target) < rank(folder)) return;
        // With framework, economy, machine, hud ranked 0 to 3, machine including hud is 3 > 2, so
        // above it; hud including framework is 0 < 3, so merely undeclared.
        if (rank(target) > rank(folder))
            found.push_back(
                {file, line, "game/" + folder + " includes from game/" + target + ", above it: " + header});
        else
            found.push_back({file, line,
                             "game/" + folder + " includes from game/" + target +
                                 ", which it does not declare in game/CMakeLists.txt: " + header});
    });
    return found;
}

}  // namespace layers_test
