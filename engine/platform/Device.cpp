#include "engine/platform/Device.h"

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {
std::optional<int> g_processors, g_memory;
int g_targetFrameRate = 60;
std::string g_dataPath, g_resourcesPath;

std::string DefaultDataPath() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/coinpusher";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/coinpusher";
    return "./coinpusher-data";
}

std::string DefaultResourcesPath() {
    if (const char* env = std::getenv("COINPUSHER_RESOURCES"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "resources" / "DB", ec)) return (dir / "resources").string();
            if (std::filesystem::is_directory(dir / "share" / "coinpusher" / "resources", ec))
                return (dir / "share" / "coinpusher" / "resources").string();
        }
    }
    return "resources";
}
}  // namespace

int Device::ProcessorCount() {
    if (g_processors) return *g_processors;
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int Device::SystemMemoryMB() {
    if (g_memory) return *g_memory;
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

void Device::OverrideHardware(std::optional<int> processors, std::optional<int> memoryMB) {
    g_processors = processors;
    g_memory = memoryMB;
}

int Device::TargetFrameRate() { return g_targetFrameRate; }
void Device::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }

const std::string& Device::PersistentDataPath() {
    if (g_dataPath.empty()) g_dataPath = DefaultDataPath();
    return g_dataPath;
}

void Device::SetPersistentDataPath(const std::string& path) { g_dataPath = path; }

const std::string& Device::ResourcesPath() {
    if (g_resourcesPath.empty()) g_resourcesPath = DefaultResourcesPath();
    return g_resourcesPath;
}

void Device::SetResourcesPath(const std::string& path) { g_resourcesPath = path; }

void Device::CollectMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool Device::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
