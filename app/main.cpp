// The game's executable: a window (or headless), the frame loop, and the
// automation protocol for tests and tools.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppOptions.h"
#include "CommandReader.h"
#include "StopSignal.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeDesktop.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "game/content/GameContent.h"
#include "game/debug/BuildDebugDB.h"
#include "game/framework/RandomHelper.h"

namespace {

// What draws the game: a window with its renderer, or an offscreen renderer
// (automation without a display), or nothing at all (headless).
struct Display {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::OffscreenContext> offscreen;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SdlPlatform> platform;

    // Opens the window; without one, automation still renders offscreen. One log line when it falls back.
    void Open(engine::Engine& engine, bool automation) {
        std::string why;
        window = engine::Window::Create(
            engine::WindowSettings::RememberedIn(engine::Device::PersistentDataPath()), &why);
        if (window) {
            renderer = engine::Renderer::ForWindow(*window);
            if (!renderer) {
                window.reset();
                why = "the renderer did not start";
            }
        }
        if (!window && automation) {
            std::string offscreenWhy;
            offscreen = engine::OffscreenContext::Create(&offscreenWhy);
            if (offscreen) renderer = engine::Renderer::Offscreen(*offscreen);
            if (!renderer) {
                offscreen.reset();
                why += "; offscreen: " +
                       (offscreenWhy.empty() ? std::string("the renderer did not start") : offscreenWhy);
            }
        }
        if (window) {
            platform = std::make_unique<engine::SdlPlatform>(engine, window.get());
            engine.AddSystem(platform.get());
        }
        if (renderer) engine.AddSystem(renderer.get());
        if (!renderer)
            engine::Log::Info(engine::Str("no window (", why, "): running headless"));
        else if (!window)
            engine::Log::Info(engine::Str("no window (", why, "): rendering offscreen"));
    }

    void Close(engine::Engine& engine) {
        if (renderer) engine.RemoveSystem(renderer.get());
        if (platform) engine.RemoveSystem(platform.get());
        renderer.reset();
        platform.reset();
        offscreen.reset();
        window.reset();
    }
};

// The data assets the game cannot play without: a folder without them is not the game's resources.
const std::vector<std::string> REQUIRED_ASSETS = {"DB/PlayerDef.json", "DB/EntityPrefabDB.json",
                                                  "DB/ExpDB.json", "DB/PrizeDataDef.json",
                                                  "DB/AbilityDataDef.json"};

std::string MissingResourcesMessage(const engine::Device::ResourcesLookup& lookup) {
    std::string tried;
    for (const std::string& folder : lookup.tried)
        tried += (tried.empty() ? "" : ", ") + folder;
    if (tried.empty()) tried = "nowhere (the executable's folder is unknown)";
    const char* env = std::getenv("COINPUSHER_RESOURCES");
    bool fromEnv = env && *env;
    return engine::Str("cannot find the game's resources (", REQUIRED_ASSETS.front(),
                       " and the other data assets); looked in ", tried,
                       fromEnv ? " (COINPUSHER_RESOURCES)" : "",
                       "; set COINPUSHER_RESOURCES to the folder that holds them");
}

// Opens the script the command line names; -1 and the reason when the game cannot read commands from it.
int OpenScript(const std::string& path, std::string& why) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = engine::Str("cannot read the script ", path, ": ", std::strerror(errno));
        return -1;
    }
    struct stat status = {};
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(fd);
        why = engine::Str("the script ", path, " is a folder, not a file");
        return -1;
    }
    return fd;
}

// Makes the data folder when it is missing. Why it cannot hold the save files, or empty when it can:
// a game that plays on with every save failing loses the player's progress without a word.
std::string PrepareDataFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        return engine::Str("the data folder ", folder, " is not a folder");
    if (!fs::exists(status)) {
        fs::create_directories(folder, ec);
        if (ec) return engine::Str("cannot create the data folder ", folder, ": ", ec.message());
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return engine::Str("cannot write in the data folder ", folder, ": ", std::strerror(errno));
    return {};
}

// The plugin of --plugin in a Java VM of the game's own. A plugin that cannot
// run costs one error line: the game plays on without it, as off the phone.
void StartPlugin(const std::string& jar) {
    const char* vmOptions = std::getenv("COINPUSHER_JVM_OPTIONS");
    std::string why;
    auto bridge = engine::JavaBridgeDesktop::Create(
        jar, engine::JavaBridgeDesktop::SplitOptions(vmOptions ? vmOptions : ""), why);
    if (!bridge) {
        engine::Log::Error(engine::Str("cannot run the plugin ", jar, ": ", why, "; playing without it"));
        return;
    }
    engine::JavaBridge::Install(std::move(bridge));
    engine::Log::Info(engine::Str("plugin ", jar, " running"));
}

// Ends the game as a quit does, unless something already did.
void Quit(engine::Engine& engine) {
    if (StopSignal::Raised()) engine::Log::Info(engine::Str(StopSignal::Name(), ": saving and quitting"));
    if (!engine.QuitRequested()) engine.SendApplicationQuit();
}

int RunAutomation(engine::Engine& engine, int input, engine::Renderer* renderer,
                  TavrelGame::GameShuvel::GameContent& content) {
    engine::AutomationServer server(engine);
    server.SetStopCheck(&StopSignal::Raised);
    content.RegisterAutomation(server);
    if (renderer) {
        server.SetCommand("screenshot", [renderer](const engine::AutomationServer::Json& c) {
            if (!c.contains("file") || !c["file"].is_string())
                throw engine::AutomationError("\"file\" must be a string");
            const std::string& file = c["file"].get_ref<const std::string&>();
            if (!renderer->SaveScreenshot(file))
                throw engine::AutomationError(engine::Str("cannot write the screenshot ", file));
            return engine::AutomationServer::Json{
                {"ok", true}, {"file", file}, {"width", renderer->Width()}, {"height", renderer->Height()}};
        });
    }
    // Automation drives time itself: the wall clock moves only with the frames it steps.
    if (!engine::WallClock::IsVirtual()) engine::WallClock::SetVirtual(engine::WallClock::NowUtcMicros());
    CommandReader reader(input, StopSignal::WakeFd());
    std::string line;
    while (!server.QuitRequested() && !engine.QuitRequested() && !StopSignal::Raised() &&
           reader.Next(line) == CommandReader::Result::Line) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << server.HandleLine(line) << '\n' << std::flush;
        if (!std::cout) {
            engine::Log::Info("the automation client stopped reading: saving and quitting");
            break;
        }
    }
    Quit(engine);
    return 0;
}

// Frames by real time with a window: vsync paces them where the driver offers
// it (every second refresh for 30 frames a second on a 60 Hz display);
// otherwise the loop sleeps out the rest of each frame's budget.
int RunWindowed(engine::Engine& engine, engine::Window& window) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int pacedFor = -1;
    bool vsync = false;
    while (!engine.QuitRequested() && !StopSignal::Raised()) {
        int target = std::max(1, engine::Device::TargetFrameRate());
        if (target != pacedFor) {
            int refresh = window.RefreshRate();
            int interval =
                refresh > 0 ? std::max(1, static_cast<int>(std::lround(double(refresh) / target))) : 1;
            vsync = window.SetSwapInterval(interval);
            pacedFor = target;
        }
        auto frameStart = clock::now();
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        engine.Step(dt);
        if (!vsync || engine.IsPaused()) {  // a minimised window may not block on swaps
            auto budget = std::chrono::duration<double>(1.0 / target);
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(budget));
        }
    }
    Quit(engine);
    return 0;
}

int RunRealTime(engine::Engine& engine) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine.QuitRequested() && !StopSignal::Raised()) {
        auto frameStart = clock::now();
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        engine.Step(dt);
        auto budget = std::chrono::duration<double>(1.0 / std::max(1, engine::Device::TargetFrameRate()));
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(budget));
    }
    Quit(engine);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options = AppOptions::Parse(argc, argv);
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "coinpusher: %s\n%s", options.error.c_str(), AppOptions::Usage());
        return 2;
    }

    // What the command line names is checked before anything is written.
    int script = -1;
    if (!options.scriptFile.empty()) {
        std::string why;
        script = OpenScript(options.scriptFile, why);
        if (script < 0) {
            std::fprintf(stderr, "coinpusher: %s\n", why.c_str());
            return 2;
        }
    }
    if (!options.pluginJar.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(options.pluginJar, ec)) {
            std::fprintf(stderr, "coinpusher: no plugin jar %s\n", options.pluginJar.c_str());
            return 2;
        }
    }
    if (!options.dataDir.empty()) engine::Device::SetPersistentDataPath(options.dataDir);
    if (options.debugTools) {
        auto tools = std::make_shared<TavrelGame::GameShuvel::DebugBuild::BuildDebugDB>();
        tools->m_isDebug = true;
        TavrelGame::GameShuvel::DebugBuild::BuildDebugDB::SetInstance(tools);
    }
    if (options.seed) TavrelGame::RandomHelper::Seed(*options.seed);
    const std::string& dataDir = engine::Device::PersistentDataPath();
    if (std::string why = PrepareDataFolder(dataDir); !why.empty()) {
        std::fprintf(stderr, "coinpusher: %s\n", why.c_str());
        return options.dataDir.empty() ? 1 : 2;
    }

    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>());
    {
        // One previous log is kept; the file never grows past a megabyte or so between starts.
        std::string logPath = dataDir + "/coinpusher.log";
        std::error_code ec;
        if (std::filesystem::file_size(logPath, ec) > (1u << 20) && !ec)
            std::filesystem::rename(logPath, logPath + ".old", ec);
        auto file = std::make_shared<engine::FileLogSink>(logPath);
        if (file->IsOpen()) engine::Log::AddSink(file);
    }
    StopSignal::Install();

    // Without its data assets the game would start with an empty player and no prizes: stop before it boots.
    engine::Device::ResourcesLookup resources = engine::Device::FindResources(REQUIRED_ASSETS);
    if (resources.found.empty()) {
        engine::Log::Error(MissingResourcesMessage(resources));
        return 1;
    }
    engine::Device::SetResourcesPath(resources.found);

    if (!options.pluginJar.empty()) StartPlugin(options.pluginJar);

    engine::Engine engine;
    engine::InputSystem input;
    engine.AddSystem(&input);
    engine::Log::Info(engine::Str("coinpusher starting", options.headless ? " headless" : "", ", data in ",
                                  dataDir, ", resources in ", resources.found));

    // --headless never touches GL or the window system.
    Display display;
    if (!options.headless) display.Open(engine, options.automation);

    // Automation runs are silent: sounds are still posted, and the "audio" command records what they play.
    TavrelGame::GameShuvel::GameContent content(engine, options.headless || options.automation);
    content.Start();

    int code = 0;
    if (options.automation) {
        code = RunAutomation(engine, script >= 0 ? script : STDIN_FILENO, display.renderer.get(), content);
        if (script >= 0) close(script);
    } else if (display.window) {
        code = RunWindowed(engine, *display.window);
    } else {
        code = RunRealTime(engine);
    }
    engine.DestroyAllScenes();
    display.Close(engine);
    engine.RemoveSystem(&input);
    // The plugin's last commands run before the game goes; the VM stays for the process's last moments.
    engine::JavaBridge::Install(nullptr);
    return code;
}
