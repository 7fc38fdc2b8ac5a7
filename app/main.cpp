// The game's executable: a window (or headless), the frame loop, and the
// automation protocol for tests and tools.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "AppOptions.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int RunAutomation(engine::Engine& engine, std::istream& in) {
    engine::AutomationServer server(engine);
    // Automation drives time itself: the wall clock moves only with the frames it steps.
    if (!engine::WallClock::IsVirtual()) engine::WallClock::SetVirtual(engine::WallClock::NowUtcMicros());
    std::string line;
    while (!server.QuitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << server.HandleLine(line) << '\n' << std::flush;
    }
    if (!server.QuitRequested()) engine.SendApplicationQuit();
    return 0;
}

int RunRealTime(engine::Engine& engine) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine.QuitRequested()) {
        if (g_stop) {
            engine.SendApplicationQuit();
            break;
        }
        auto frameStart = clock::now();
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        engine.Step(dt);
        auto budget = std::chrono::duration<double>(1.0 / std::max(1, engine::Device::TargetFrameRate()));
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(budget));
    }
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

    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>());
    if (!options.dataDir.empty()) engine::Device::SetPersistentDataPath(options.dataDir);
    const std::string& dataDir = engine::Device::PersistentDataPath();
    if (engine::Device::EnsureDirectory(dataDir)) {
        auto file = std::make_shared<engine::FileLogSink>(dataDir + "/coinpusher.log");
        if (file->IsOpen()) engine::Log::AddSink(file);
    } else {
        engine::Log::Warning(engine::Str("cannot create the data folder ", dataDir));
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Engine engine;
    engine::InputSystem input;
    engine.AddSystem(&input);
    engine::Log::Info(engine::Str("coinpusher starting", options.headless ? " headless" : "", ", data in ", dataDir));

    int code = 0;
    if (options.automation) {
        if (!options.scriptFile.empty()) {
            std::ifstream script(options.scriptFile);
            if (!script) {
                engine::Log::Error(engine::Str("cannot read the script ", options.scriptFile));
                return 2;
            }
            code = RunAutomation(engine, script);
        } else {
            code = RunAutomation(engine, std::cin);
        }
    } else {
        code = RunRealTime(engine);
    }
    engine.RemoveSystem(&input);
    return code;
}
