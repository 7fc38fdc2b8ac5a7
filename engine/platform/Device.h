#pragma once
#include <optional>
#include <string>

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
    // The folder of data assets: $COINPUSHER_RESOURCES, else "resources" beside or above the executable.
    static const std::string& ResourcesPath();
    static void SetResourcesPath(const std::string& path);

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
