#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/io/Json.h"
#include "engine/log/Log.h"

namespace engine {

// Data assets and text shipped in the resources folder, loaded by path and
// kept after the first load: "DB/PlayerDef" is <resources>/DB/PlayerDef.json.
// A missing or broken resource is none (with one warning), never a crash.
class Resources {
public:
    // The file a path names: the path itself, or with ".json", ".txt" or ".bytes" added. Empty when none.
    static std::string Resolve(const std::string& path);
    static bool Exists(const std::string& path) { return !Resolve(path).empty(); }

    // The text of a resource.
    static std::shared_ptr<const std::string> LoadText(const std::string& path);
    // A resource parsed as JSON.
    static std::shared_ptr<const Json> LoadJson(const std::string& path);

    // A data asset read into a plain struct: its defaults stay where the file
    // is silent. T is read with FromJson(const Json&, T&), found next to T.
    template <typename T>
    static std::shared_ptr<const T> LoadAsset(const std::string& path) {
        auto json = LoadJson(path);
        if (!json) return nullptr;
        return std::static_pointer_cast<const T>(
            CachedAsset(typeid(T), path, [&]() -> std::shared_ptr<const void> {
                auto asset = std::make_shared<T>();
                if (!FromJson(*json, *asset)) {
                    Log::Warning(Str("resource ", path, " does not hold the expected record"));
                    return nullptr;
                }
                return asset;
            }));
    }

    // Forgets everything loaded, so the next load reads the files again.
    static void ClearCache();

private:
    static std::shared_ptr<const void> CachedAsset(std::type_index type, const std::string& path,
                                                   const std::function<std::shared_ptr<const void>()>& make);
};

}  // namespace engine
