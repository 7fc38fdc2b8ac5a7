// A game that cannot find its data assets stops before it boots, with one
// message that names every folder it looked in and the variable that points it
// at them, instead of starting with an empty player and no prizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::GameProcess;

struct Case {
    const char* name;  // the test's name
    // Makes the folders of the case under `root`; the launch to try and the folders it must name.
    void (*make)(const fs::path& root, GameProcess::Launch& launch, std::vector<fs::path>& named);
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// A copy of the game's executable, away from any build or install tree.
void CopyOfTheGame(const fs::path& root, GameProcess::Launch& launch) {
    fs::create_directories(root / "game");
    fs::copy_file(GameProcess::Binary(), root / "game" / "coinpusher");
    launch.binary = (root / "game" / "coinpusher").string();
    launch.environment = {{"COINPUSHER_RESOURCES", std::nullopt}};
}

const Case CASES[] = {
    {"TheVariableNamesAnEmptyFolder",
     [](const fs::path& root, GameProcess::Launch& launch, std::vector<fs::path>& named) {
         fs::create_directories(root / "empty");
         launch.environment = {{"COINPUSHER_RESOURCES", (root / "empty").string()}};
         named = {root / "empty"};
     }},
    {"TheVariableNamesAFolderWithoutOneDataAsset",
     [](const fs::path& root, GameProcess::Launch& launch, std::vector<fs::path>& named) {
         fs::create_directories(root / "partial");
         fs::copy(fs::path(GameProcess::ResourcesDir()) / "DB", root / "partial" / "DB",
                  fs::copy_options::recursive);
         fs::remove(root / "partial" / "DB" / "PlayerDef.json");
         launch.environment = {{"COINPUSHER_RESOURCES", (root / "partial").string()}};
         named = {root / "partial"};
     }},
    {"ACopyOfTheGameWithNoResourcesAnywhereUp",
     [](const fs::path& root, GameProcess::Launch& launch, std::vector<fs::path>& named) {
         CopyOfTheGame(root, launch);
         named = {root / "share" / "coinpusher", root / "game" / "resources", root / "resources"};
     }},
    {"ACopyOfTheGameBesideAResourcesFolderWithoutTheDataAssets",
     [](const fs::path& root, GameProcess::Launch& launch, std::vector<fs::path>& named) {
         CopyOfTheGame(root, launch);
         fs::create_directories(root / "game" / "resources" / "DB");
         named = {root / "share" / "coinpusher", root / "game" / "resources", root / "resources"};
     }},
};

class MissingResourcesTest : public ::testing::TestWithParam<Case> {
protected:
    testing_support::TempDir dir;
};

TEST_P(MissingResourcesTest, TheGameStopsAndSaysWhereItLookedAndHowToPointItThere) {
    const fs::path root = dir.Path();
    for (fs::path up = root.parent_path(); up != up.root_path(); up = up.parent_path())
        if (fs::exists(up / "resources" / "DB" / "PlayerDef.json"))
            GTEST_SKIP() << "a folder above the temporary folder holds resources: " << up;
    GameProcess::Launch launch;
    std::vector<fs::path> named;
    GetParam().make(root, launch, named);
    launch.dataDir = (root / "data").string();
    launch.errorsFile = (root / "errors.txt").string();

    GameProcess game(launch);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.Send(R"({"cmd":"state"})").is_discarded()) << "the game answered as if it had started";
    EXPECT_EQ(game.Wait(), 1);

    std::string errors = GameProcess::ReadText(launch.errorsFile);
    EXPECT_NE(errors.find("cannot find the game's resources"), std::string::npos) << errors;
    for (const fs::path& folder : named)
        EXPECT_NE(errors.find(folder.string()), std::string::npos)
            << folder << " is not named in: " << errors;
    EXPECT_NE(errors.find("set COINPUSHER_RESOURCES to the folder"), std::string::npos) << errors;
    // One message: the game said nothing else before it stopped.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // A player started from the menu has no terminal: the message is in the log of the data folder too.
    EXPECT_NE(
        GameProcess::ReadText(root / "data" / "coinpusher.log").find("cannot find the game's resources"),
        std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lookups, MissingResourcesTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
