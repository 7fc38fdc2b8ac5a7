/*
 * Answers questions about the hardware and finds the folders for saves and assets, keeping the
 * results and overrides in globals without a lock. The hardware is asked anew at each call unless
 * an override is set. The two folder paths are worked out at first use and then kept, with an
 * empty string meaning not yet known. Setting a path beforehand thus skips the search, and setting
 * an empty one makes the next read search again.
 */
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
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/coinpusher";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/coinpusher";
    return "./coinpusher-data";
}

// With an empty list, the folder merely has to exist. The error_code overloads turn an unreadable
// path into false instead of an exception.
bool HoldsAll(const std::filesystem::path& folder, const std::vector<std::string>& required) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    for (const std::string& file : required)
        if (!std::filesystem::is_regular_file(folder / file, ec)) return false;
    return true;
}

std::vector<std::filesystem::path> ResourcesCandidates() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An explicit folder is the only one: a wrong setting must not be papered over by another copy.
    if (const char* env = std::getenv("COINPUSHER_RESOURCES"); env && *env)
        return {fs::absolute(env, ec).lexically_normal()};
    std::vector<fs::path> candidates;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without the executable's own path there is nothing to search from, so the list stays empty
    // and the lookup finds nothing.
    if (ec) return candidates;
    fs::path bin = exe.parent_path();
    candidates.push_back((bin / ".." / "share" / "coinpusher").lexically_normal());
    // Climbs from the executable's folder and stops before the root: /opt/game/bin gives
    // /opt/game/bin/resources, /opt/game/resources and /opt/resources. The nearest folder comes
    // first and so wins.
    for (fs::path dir = bin; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        candidates.push_back(dir / "resources");
    return candidates;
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
    // sysconf answers -1 for a value it cannot tell; 0 then stands for an unknown memory size.
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, since the byte count can exceed a 32-bit long: 2097152 pages of
    // 4096 bytes give 8192 MB.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

// Both overrides are replaced together, so passing an empty optional returns that fact to the real
// hardware.
void Device::OverrideHardware(std::optional<int> processors, std::optional<int> memoryMB) {
    g_processors = processors;
    g_memory = memoryMB;
}

int Device::TargetFrameRate() {
    return g_targetFrameRate;
}
void Device::SetTargetFrameRate(int fps) {
    g_targetFrameRate = fps;
}

const std::string& Device::PersistentDataPath() {
    if (g_dataPath.empty()) g_dataPath = DefaultDataPath();
    return g_dataPath;
}

void Device::SetPersistentDataPath(const std::string& path) {
    g_dataPath = path;
}

const std::string& Device::ResourcesPath() {
    if (g_resourcesPath.empty()) {
        g_resourcesPath = FindResources({}).found;
        // The fallback is relative to the working directory and is kept like a found path, so the
        // search is not repeated.
        if (g_resourcesPath.empty()) g_resourcesPath = "resources";
    }
    return g_resourcesPath;
}

Device::ResourcesLookup Device::FindResources(const std::vector<std::string>& required) {
    ResourcesLookup lookup;
    for (const std::filesystem::path& folder : ResourcesCandidates()) {
        // Noted before the test, so the list ends with the folder that matched, or names all
        // candidates when none did.
        lookup.tried.push_back(folder.string());
        if (HoldsAll(folder, required)) {
            lookup.found = folder.string();
            break;
        }
    }
    return lookup;
}

void Device::SetResourcesPath(const std::string& path) {
    g_resourcesPath = path;
}

void Device::CollectMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool Device::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories also returns false when the folder already exists, so the answer comes
    // from looking at the result.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
