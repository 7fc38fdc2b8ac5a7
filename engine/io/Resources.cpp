/*
 * Maps resource paths to files and keeps what was loaded in three maps under one mutex: raw text,
 * parsed JSON and typed assets. A typed load asks for the JSON, which in turn asks for the text,
 * and each level stores its own result. Failures are not stored, so a later request tries the file
 * again. Results are shared pointers, so those held by callers outlive ClearCache.
 */
#include "engine/io/Resources.h"

#include "engine/io/Files.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const std::string>> texts;  // by file
    std::map<std::string, std::shared_ptr<const Json>> jsons;         // by file
    // The type is part of the key because one file may be read into different structs, and the
    // untyped pointer must be cast back to the type it was made as.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Resource paths stay inside the resources folder.
bool IsSafe(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // Compares whole segments: "a/../b" is refused at its second segment, while "a..b" passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// A folder can share its name with a resource, and the bare ending in Resolve would otherwise
// match it.
bool IsFile(const std::string& path) {
    return Files::Exists(path) && !Files::IsDirectory(path);
}

}  // namespace

std::string Resources::Resolve(const std::string& path) {
    if (!IsSafe(path)) return {};
    std::string base = Files::Join(Device::ResourcesPath(), path);
    // Order matters: with both "Items.json" and "Items.txt" present, "Items" means the JSON file.
    for (const char* ending : {".json", "", ".txt", ".bytes"})
        if (IsFile(base + ending)) return base + ending;
    return {};
}

std::shared_ptr<const std::string> Resources::LoadText(const std::string& path) {
    std::string file = Resolve(path);
    if (file.empty()) {
        Log::Warning(Str("resource ", path, " not found"));
        return nullptr;
    }
    Cache& cache = TheCache();
    // Held through the read, so threads asking for the same text at once read it only once.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.texts.find(file); it != cache.texts.end()) return it->second;
    std::string error;
    auto text = Files::ReadAllText(file, &error);
    if (!text) {
        Log::Warning(Str("resource ", path, ": ", error));
        return nullptr;
    }
    auto shared = std::make_shared<const std::string>(std::move(*text));
    cache.texts[file] = shared;
    return shared;
}

std::shared_ptr<const Json> Resources::LoadJson(const std::string& path) {
    std::string file = Resolve(path);
    {
        Cache& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.jsons.find(file); it != cache.jsons.end()) return it->second;
    }
    // The lock is released by now because LoadText takes the same mutex. An unresolved path also
    // gets its warning there.
    auto text = LoadText(path);
    if (!text) return nullptr;
    auto json = std::make_shared<Json>();
    std::string error;
    if (!JsonParse(*text, *json, &error)) {
        Log::Warning(Str("resource ", path, " is not valid JSON: ", error));
        return nullptr;
    }
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.jsons[file] = json;
    return json;
}

std::shared_ptr<const void> Resources::CachedAsset(std::type_index type, const std::string& path,
                                                   const std::function<std::shared_ptr<const void>()>& make) {
    std::string file = Resolve(path);
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.assets.find({type, file}); it != cache.assets.end()) return it->second;
    }
    // Runs unlocked, so two threads may both build the asset; emplace below keeps the first one
    // stored and gives it to both.
    auto asset = make();
    if (!asset) return nullptr;
    std::lock_guard lock(cache.mutex);
    return cache.assets.emplace(std::make_pair(type, file), asset).first->second;
}

void Resources::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.texts.clear();
    cache.jsons.clear();
    cache.assets.clear();
}

}  // namespace engine
