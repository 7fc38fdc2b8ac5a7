// A data folder or script the game cannot use stops it before it writes
// anything, with one clear line on standard error and a non-zero status:
// never a game that plays on in the player's own folder, or with every save
// failing, or that ends at once as if its script were done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;

// Every file and folder under `root`, as paths relative to it.
std::vector<std::string> Everything(const fs::path& root) {
    std::vector<std::string> found;
    std::error_code ec;
    // With the error code, a root that cannot be opened gives an end iterator instead of an
    // exception, so the list comes back empty.
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
        found.push_back(fs::relative(entry.path(), root).string());
    // Directory iteration has no promised order. Sorting lets two listings of the same tree
    // compare equal with a plain ==.
    std::sort(found.begin(), found.end());
    return found;
}

// One launch the game must refuse. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores. A plain function pointer holds the setup, so the
// lambdas in the table cannot capture anything.
struct Case {
    const char* name;
    // Makes what the case needs under `root` and sets the launch up.
    void (*make)(const fs::path& root, GameProcess::Launch& launch);
    const char* says;  // part of the line on standard error
    // The exit status expected: 2 where an option on the command line is at fault, 1 where no
    // --data-dir was given and the home folder fails.
    int status;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then print the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The player's own folder, where the game keeps its saves without --data-dir.
void HomeIn(GameProcess::Launch& launch, const fs::path& home) {
    launch.environment.push_back({"HOME", home.string()});
    // By the XDG convention this variable takes precedence over HOME. It is given no value here,
    // so one set in the tester's own session does not decide the folder.
    launch.environment.push_back({"XDG_DATA_HOME", std::nullopt});
}

void AFile(const fs::path& path) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the game is launched.
    std::ofstream(path) << "the player's notes";
}

const Case CASES[] = {
    {"AnEmptyDataFolderName",
     [](const fs::path& root, GameProcess::Launch& launch) {
         // This home lies under the root and does not exist yet. A game that took the empty name
         // for no name and saved there would show up in the listing.
         HomeIn(launch, root / "home");
         launch.dataDir = "";
     },
     "--data-dir needs a folder, not an empty name", 2},
    {"ADataFolderThatIsAFile",
     [](const fs::path& root, GameProcess::Launch& launch) {
         AFile(root / "notes.txt");
         launch.dataDir = (root / "notes.txt").string();
     },
     "is not a folder", 2},
    {"ADataFolderThatCannotBeMade",
     [](const fs::path& root, GameProcess::Launch& launch) {
         AFile(root / "notes.txt");
         // The parent is a regular file, so creating a folder below it fails whatever permissions
         // the tester has.
         launch.dataDir = (root / "notes.txt" / "saves").string();
     },
     "cannot create the data folder", 2},
    {"ThePlayersOwnFolderCannotBeMade",
     [](const fs::path& root, GameProcess::Launch& launch) {
         AFile(root / "notes.txt");
         HomeIn(launch, root / "notes.txt");
         // No value at all means no --data-dir, unlike the empty string of the first case.
         launch.dataDir.reset();
     },
     "cannot create the data folder", 1},
    {"AScriptThatIsAFolder",
     [](const fs::path& root, GameProcess::Launch& launch) {
         fs::create_directories(root / "scripts");
         // Named but not created: a game that made its data folder before checking the script
         // would add an entry under the root.
         launch.dataDir = (root / "data").string();
         launch.args = {"--headless", "--script", (root / "scripts").string()};
     },
     "is a folder, not a file", 2},
    {"AScriptThatIsMissing",
     [](const fs::path& root, GameProcess::Launch& launch) {
         launch.dataDir = (root / "data").string();
         launch.args = {"--headless", "--script", (root / "none.jsonl").string()};
     },
     "cannot read the script", 2},
    {"AnEmptyScriptName",
     [](const fs::path& root, GameProcess::Launch& launch) {
         launch.dataDir = (root / "data").string();
         launch.args = {"--headless", "--script", ""};
     },
     "--script needs a file, not an empty name", 2},
    {"TheDevelopmentToolsWithoutTheAutomation",
     [](const fs::path& root, GameProcess::Launch& launch) {
         launch.dataDir = (root / "data").string();
         launch.automation = false;
         launch.args = {"--headless", "--debug-tools"};
     },
     "--debug-tools needs --automation", 2},
    {"ASeedWithoutTheAutomation",
     [](const fs::path& root, GameProcess::Launch& launch) {
         launch.dataDir = (root / "data").string();
         launch.automation = false;
         launch.args = {"--headless", "--seed", "7"};
     },
     "--seed needs --automation", 2},
    {"ASeedThatIsNotANumber",
     [](const fs::path& root, GameProcess::Launch& launch) {
         launch.dataDir = (root / "data").string();
         // The launch's own seed is cleared, so the one in the arguments is the only seed given.
         launch.seed.reset();
         launch.args = {"--headless", "--seed", "-1"};
     },
     "--seed needs a number from 0 to 4294967295, not -1", 2},
    {"ASeedTooLarge",
     [](const fs::path& root, GameProcess::Launch& launch) {
         launch.dataDir = (root / "data").string();
         launch.seed.reset();
         // One more than the largest 32-bit value, 4294967295. Cut to 32 bits it would become 0
         // and pass for a valid seed.
         launch.args = {"--headless", "--seed", "4294967296"};
     },
     "not 4294967296", 2},
};

class CommandLineTest : public ::testing::TestWithParam<Case> {
protected:
    testing_support::TempDir dir;
};

TEST_P(CommandLineTest, AnUnusableFolderOrScriptStopsTheGameBeforeItWritesAnything) {
    // The case gets a subfolder of its own, so that errors.txt, written beside it, stays out of
    // the listings.
    const fs::path root = fs::path(dir.Path()) / "case";
    fs::create_directories(root);
    GameProcess::Launch launch;
    GetParam().make(root, launch);
    launch.errorsFile = (fs::path(dir.Path()) / "errors.txt").string();
    // Taken after the setup and before the launch: what the case made itself counts as already
    // there, and anything further is the game's doing.
    std::vector<std::string> before = Everything(root);
    // The listing compares names only. A game that overwrote the notes would leave it unchanged,
    // so the text is compared as well.
    std::string notes = GameProcess::ReadText(root / "notes.txt");

    GameProcess game(launch);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.Send(R"({"cmd":"state"})").is_discarded()) << "the game answered as if it had started";
    EXPECT_EQ(game.Wait(), GetParam().status);

    std::string errors = GameProcess::ReadText(launch.errorsFile);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the whole output.
    EXPECT_EQ(errors.rfind("coinpusher: ", 0), 0u) << errors;
    EXPECT_NE(errors.find(GetParam().says), std::string::npos) << errors;
    EXPECT_EQ(Everything(root), before) << "the game wrote before it stopped";
    EXPECT_EQ(GameProcess::ReadText(root / "notes.txt"), notes);
}

INSTANTIATE_TEST_SUITE_P(Paths, CommandLineTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
