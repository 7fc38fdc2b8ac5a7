// The game as a Debian user gets it: installed into a prefix with
// `cmake --install`, or packaged with `cpack -G DEB`, then started from there
// with no COINPUSHER_RESOURCES to lean on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "tests/app/GameProcess.h"
#include "tests/app/ToolProcess.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::GameProcess;
using testing_support::ToolProcess;

constexpr const char* DESKTOP_FILE_VALIDATE = "/usr/bin/desktop-file-validate";
constexpr const char* DPKG_DEB = "/usr/bin/dpkg-deb";

// Every regular file under `root`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// Note: `cmake --install` and `cpack` both rewrite install_manifest.txt in the
// build folder; nothing reads it, so the two tests may run side by side.
class InstallTest : public ::testing::Test {
protected:
    // Every preset but the Debug one builds with NDEBUG.
#ifdef NDEBUG
    static constexpr bool DEBUG_BUILD = false;
#else
    static constexpr bool DEBUG_BUILD = true;
#endif
    // The flag asset that turns the development tools on, which only a Debug build installs.
    static bool DevelopmentOnly(const std::string& asset) {
        return asset.starts_with("DB/Debug/");
    }

    // Checks that an installed tree at `root` (a prefix, or a package's /usr) holds
    // the game, all of its resources, the menu entry and the icons, and nothing else.
    static void ExpectTheGameAndNothingElse(const fs::path& root) {
        std::set<std::string> files = FilesUnder(root);
        EXPECT_EQ(files.count("bin/coinpusher"), 1u);
        for (const std::string& asset : FilesUnder(GameProcess::ResourcesDir()))
            EXPECT_EQ(files.count("share/coinpusher/" + asset),
                      DevelopmentOnly(asset) && !DEBUG_BUILD ? 0u : 1u)
                << asset << (DEBUG_BUILD || !DevelopmentOnly(asset) ? " is not installed" : " is installed");
        EXPECT_EQ(files.count("share/applications/coinpusher.desktop"), 1u);
        int icons = 0;
        for (const std::string& file : files) {
            fs::path path(file);
            bool isIcon = file.starts_with("share/icons/hicolor/") && path.filename() == "coinpusher.png" &&
                          path.parent_path().filename() == "apps";
            if (isIcon) {
                ++icons;
                // The folder names the size: share/icons/hicolor/<w>x<h>/apps.
                std::string size = path.parent_path().parent_path().filename().string();
                engine::Image image = engine::Image::LoadPng((root / file).string());
                EXPECT_EQ(std::to_string(image.Width()) + "x" + std::to_string(image.Height()), size) << file;
            }
            bool known = file == "bin/coinpusher" || file.starts_with("share/coinpusher/") ||
                         file == "share/applications/coinpusher.desktop" || isIcon;
            EXPECT_TRUE(known) << "installed and not part of the game: " << file;
        }
        EXPECT_GE(icons, 1) << "no icon for the menu entry";
    }

    // Starts the game at `binary` with no COINPUSHER_RESOURCES, steps it until it is
    // running, and quits; it must have found its resources in `resources`.
    void ExpectItStartsAndRuns(const fs::path& binary, const fs::path& resources) {
        GameProcess::Launch launch;
        launch.binary = binary.string();
        launch.dataDir = (fs::path(dir.Path()) / "data").string();
        launch.environment = {{"COINPUSHER_RESOURCES", std::nullopt}};
        GameProcess game(launch);
        ASSERT_TRUE(game.Started());
        Json logs = game.Send(R"({"cmd":"logs","since":0})");
        ASSERT_TRUE(logs["entries"].is_array() && !logs["entries"].empty()) << "the game did not start";
        std::string starting = logs["entries"][0]["message"].get<std::string>();
        EXPECT_NE(starting.find("resources in " + resources.lexically_normal().string()), std::string::npos)
            << starting;
        Json state;
        for (int frames = 0; frames < 1800; frames += 30) {
            state = game.Send(R"({"cmd":"state"})");
            if (state["gameState"]["state"] == "Running") break;
            game.Send(R"({"cmd":"step","frames":30})");
        }
        EXPECT_EQ(state["gameState"]["state"], "Running") << "the game never got to its running state";
        EXPECT_GT(state["wallet"]["coin"].get<int>(), 0) << "a new player starts with coins";
        EXPECT_EQ(state["debug"]["flag"], DEBUG_BUILD) << "only a Debug build carries the development tools";
        EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }

    fs::path Temp(const std::string& name) const {
        return fs::path(dir.Path()) / name;
    }

    testing_support::TempDir dir;
};

TEST_F(InstallTest, AnInstalledGameHasItsResourcesMenuEntryAndIconAndStartsFromItsPrefix) {
    fs::path prefix = Temp("prefix");
    ASSERT_EQ(
        ToolProcess::Run({COINPUSHER_CMAKE, "--install", COINPUSHER_BUILD_DIR, "--prefix", prefix.string()},
                         Temp("install.log").string()),
        0)
        << GameProcess::ReadText(Temp("install.log"));
    ExpectTheGameAndNothingElse(prefix);

    fs::path desktop = prefix / "share/applications/coinpusher.desktop";
    std::string entry = GameProcess::ReadText(desktop);
    EXPECT_NE(entry.find("\nExec=coinpusher\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=coinpusher\n"), std::string::npos) << entry;
    if (access(DESKTOP_FILE_VALIDATE, X_OK) == 0) {
        EXPECT_EQ(ToolProcess::Run({DESKTOP_FILE_VALIDATE, desktop.string()}, Temp("validate.log").string()),
                  0)
            << GameProcess::ReadText(Temp("validate.log"));
    }

    ExpectItStartsAndRuns(prefix / "bin/coinpusher", prefix / "share/coinpusher");
}

TEST_F(InstallTest, TheDebianPackageHoldsTheInstalledGameUnderUsrAndItStartsFromThere) {
    if (access(DPKG_DEB, X_OK) != 0)
        GTEST_SKIP() << "no " << DPKG_DEB << " to read a package with (package dpkg)";
    fs::path out = Temp("package");
    ASSERT_EQ(ToolProcess::Run({COINPUSHER_CPACK, "-G", "DEB", "--config",
                                std::string(COINPUSHER_BUILD_DIR) + "/CPackConfig.cmake", "-B", out.string()},
                               Temp("cpack.log").string()),
              0)
        << GameProcess::ReadText(Temp("cpack.log"));
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << "no .deb in " << out;
    EXPECT_TRUE(deb.filename().string().starts_with("coinpusher_")) << deb;

    ASSERT_EQ(
        ToolProcess::Run({DPKG_DEB, "--field", deb.string(), "Package", "Depends"}, Temp("fields").string()),
        0);
    std::string fields = GameProcess::ReadText(Temp("fields"));
    EXPECT_NE(fields.find("Package: coinpusher\n"), std::string::npos) << fields;
    for (const char* library : {"libsdl2-2.0-0", "libepoxy0", "libbullet3.24", "libstdc++6"})
        EXPECT_NE(fields.find(library), std::string::npos) << library << " missing from " << fields;

    // What dpkg-deb -c lists is what dpkg would unpack: unpack it and look.
    ASSERT_EQ(ToolProcess::Run({DPKG_DEB, "--extract", deb.string(), Temp("root").string()}), 0);
    ExpectTheGameAndNothingElse(Temp("root") / "usr");
    ExpectItStartsAndRuns(Temp("root") / "usr/bin/coinpusher", Temp("root") / "usr/share/coinpusher");
}

}  // namespace
