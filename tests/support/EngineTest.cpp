/*
 * Gives each test a new engine, an empty data folder and a virtual clock, and takes them down
 * afterwards. Time moves only in the steps a test asks for, and log searches start where the test
 * did.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coinpusher-test-XXXXXX").string();
    // mkdtemp fills in the X's within the string itself; on failure m_path stays empty.
    if (char* made = mkdtemp(pattern.data())) m_path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing from the destructor.
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

namespace {
std::unique_ptr<TempDir> g_dir;
}

void EngineTest::SetUp() {
    g_dir = std::make_unique<TempDir>();
    dataDir = g_dir->Path();
    engine::Device::SetPersistentDataPath(dataDir);
    engine::Device::SetResourcesPath(COINPUSHER_RESOURCES_DIR);
    engine::Device::OverrideHardware(std::nullopt, std::nullopt);
    engine::WallClock::SetVirtual(1798761600LL * 1000000);  // 2027-01-01T00:00:00Z
    engine::Input::Reset();
    logStart = engine::Log::Memory().Count();
    engine = std::make_unique<engine::Engine>();
    engine->AddSystem(&input);
}

void EngineTest::TearDown() {
    // The engine goes first, while its folder and the virtual clock are still in place.
    engine.reset();
    engine::Input::Reset();
    engine::WallClock::UseReal();
    g_dir.reset();
}

void EngineTest::Seconds(double seconds, double dt) {
    double start = engine->GetTime().realtimeSinceStartup;
    // The small margin keeps rounding in the summed steps from adding one step too many.
    while (engine->GetTime().realtimeSinceStartup - start < seconds - 1e-9)
        engine->Step(dt);
}

bool EngineTest::Logged(const std::string& message) const {
    for (auto& e : engine::Log::Memory().Entries(logStart))
        if (e.message == message) return true;
    return false;
}

std::vector<std::string> EngineTest::LogsSince(size_t mark) const {
    std::vector<std::string> out;
    for (auto& e : engine::Log::Memory().Entries(mark))
        out.push_back(e.message);
    return out;
}

}  // namespace testing_support
