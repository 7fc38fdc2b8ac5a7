#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Facts about the device and the app's folders. Tests may override the
// hardware facts to see how the game adapts.
class Device {
public:
    static int ProcessorCount();
    static int SystemMemoryMB();
    static void OverrideHardware(std::optional<int> processors, std::optional<int> memoryMB);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Where save files live: --data-dir, else $XDG_DATA_HOME/coinpusher, else ~/.local/share/coinpusher.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // The folder of data assets: the one FindResources finds holding no particular file, else "resources".
    static const std::string& ResourcesPath();
    static void SetResourcesPath(const std::string& path);

    struct ResourcesLookup {
        std::string found;               // empty when no folder tried holds every file asked for
        std::vector<std::string> tried;  // every folder looked at, in order, as absolute paths
    };
    // Looks for the folder of data assets that holds every file of `required` (paths inside
    // it): $COINPUSHER_RESOURCES alone when set; else <exe>/../share/coinpusher (an installed
    // game), then "resources" beside the executable and in every folder above it (a build tree).
    static ResourcesLookup FindResources(const std::vector<std::string>& required);

    // Creates the folder and its parents; false when it cannot.
    static bool EnsureDirectory(const std::string& path);

    // True on the phone build, where the Java bridge reaches a real plugin.
    static constexpr bool IsAndroid() {
#ifdef __ANDROID__
        return true;
#else
        return false;
#endif
    }
    // Hands freed memory back to the system, as after unloading a scene.
    static void CollectMemory();
};

}  // namespace engine
