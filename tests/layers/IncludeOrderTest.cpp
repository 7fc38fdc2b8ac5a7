// The layers of the code base hold: the engine knows nothing of the game, the
// game reaches no platform library directly, and each game folder includes
// only from the folders below it that it declares.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/layers/IncludeRules.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace layers_test {
namespace {

// Puts each violation on its own line as "file:line: why", for the failure messages of the tests
// below.
std::string Describe(const std::vector<Violation>& violations) {
    std::string text;
    for (const Violation& v : violations)
        text += v.file + ":" + std::to_string(v.line) + ": " + v.why + "\n";
    return text;
}

TEST(IncludeOrderTest, TheSourcesKeepTheLayers) {
    GameLayers layers = ReadGameLayers(COINPUSHER_GAME_LAYERS_FILE);
    // A missing list reads as an empty one. Without this stop, each include of a game header from
    // another file in game/ would be reported as having no place in the order, hiding the real
    // cause.
    ASSERT_FALSE(layers.order.empty()) << "no layer list at " << COINPUSHER_GAME_LAYERS_FILE;
    std::vector<Violation> violations = CheckIncludes(COINPUSHER_SOURCE_DIR, layers);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// Complements the check above, which notices an unlisted folder only when one of its files
// includes a game header. Here the folder itself is enough, whatever it holds.
TEST(IncludeOrderTest, EveryGameFolderHasAPlaceInTheOrder) {
    GameLayers layers = ReadGameLayers(COINPUSHER_GAME_LAYERS_FILE);
    for (const auto& entry : fs::directory_iterator(fs::path(COINPUSHER_SOURCE_DIR) / "game")) {
        // Files directly in game/ belong to no folder and need no place.
        if (!entry.is_directory()) continue;
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(layers.deps.count(name)) << "game/" << name << " is not built as a layer";
    }
}

// The checker itself, on a small tree: each case is one include in one file.
class IncludeRulesTest : public ::testing::Test {
protected:
    // The unnamed stream is closed at the end of its statement, so the text is on disk before the
    // checker reads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::path path = fs::path(dir.Path()) / rel;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    testing_support::TempDir dir;
    // The hud folder is at the top but declares only economy. That makes framework a folder below
    // it that it may not use, which sets the "does not declare" case apart from the "above it"
    // one.
    GameLayers layers{{"framework", "economy", "machine", "hud"},
                      {{"framework", {}},
                       {"economy", {"framework"}},
                       {"machine", {"framework", "economy"}},
                       {"hud", {"economy"}}}};
};

TEST_F(IncludeRulesTest, FlagsWhatBreaksTheLayersAndPassesTheRest) {
    struct Case {
        const char* file;
        const char* text;
        const char* why;  // empty: allowed
    };
    const Case cases[] = {
        {"game/machine/Pusher.cpp", "#include \"game/economy/Player.h\"\n", ""},
        {"game/machine/Pusher.h", "#include \"game/machine/Wall.h\"\n", ""},
        {"game/machine/Item.cpp", "  #  include \"game/hud/MainHud.h\"\n", "above it"},
        {"game/economy/Player.cpp", "#include \"game/machine/GameItem.h\"\n", "above it"},
        {"game/hud/MainHud.cpp", "#include \"game/framework/Finder.h\"\n", "does not declare"},
        {"game/sound/Audio.cpp", "#include \"game/framework/Finder.h\"\n", "no place in the layer order"},
        {"game/hud/MainHud.cpp", "#include <SDL2/SDL.h>\n", "platform library header"},
        {"game/machine/Pusher.cpp", "#include <btBulletDynamicsCommon.h>\n", "platform library header"},
        {"game/hud/Draw.cpp", "#include <epoxy/gl.h>\n", "platform library header"},
        {"engine/core/Node.cpp", "#include \"game/framework/Entity.h\"\n", "the engine includes the game"},
        {"engine/core/Node.cpp", "#include \"engine/math/Vector3.h\"\n", ""},
        {"game/machine/notes.txt", "#include \"game/hud/MainHud.h\"\n", ""},  // not a source file
        {"game/machine/Pusher.cpp", "// #include \"game/hud/MainHud.h\"\n", ""},
    };
    for (const Case& c : cases) {
        // Both trees are cleared so that the file of this case is the only one. A violation left
        // from an earlier case would break the count of one.
        fs::remove_all(fs::path(dir.Path()) / "game");
        fs::remove_all(fs::path(dir.Path()) / "engine");
        Write(c.file, c.text);
        std::vector<Violation> found = CheckIncludes(dir.Path(), layers);
        if (*c.why == '\0') {
            EXPECT_TRUE(found.empty()) << c.file << ": " << c.text << Describe(found);
        } else {
            // Stops the test here on a wrong count, since the lines below read found[0].
            ASSERT_EQ(found.size(), 1u) << c.file << ": " << c.text << Describe(found);
            EXPECT_EQ(found[0].file, c.file);
            EXPECT_EQ(found[0].line, 1);
            // Only a part of the reason is compared, as the full text also names the folders and
            // the header.
            EXPECT_NE(found[0].why.find(c.why), std::string::npos) << found[0].why;
        }
    }
}

TEST_F(IncludeRulesTest, TheLayerListIsReadAsTheBuildWritesIt) {
    // Covers a comment line, a folder without dependencies and one with two. The order must be
    // that of the lines, not of the alphabet, which would put play before storage.
    Write("layers.txt", "# folder: deps\nframework: \nstorage: framework\nplay: framework storage\n");
    GameLayers read = ReadGameLayers(fs::path(dir.Path()) / "layers.txt");
    EXPECT_EQ(read.order, (std::vector<std::string>{"framework", "storage", "play"}));
    EXPECT_EQ(read.deps["play"], (std::vector<std::string>{"framework", "storage"}));
    EXPECT_TRUE(read.deps["framework"].empty());
    // A file that can't be opened gives an empty list and no exception.
    EXPECT_TRUE(ReadGameLayers(fs::path(dir.Path()) / "missing.txt").order.empty());
}

}  // namespace
}  // namespace layers_test
