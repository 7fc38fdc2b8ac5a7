/*
 * Keeps a map of typed values in memory and mirrors it to one JSON file with a section per kind.
 * Construction loads the file; from then on getters answer from the map alone, while setters and
 * deletions change the map, mark it dirty and, with auto-save on, rewrite the whole file through
 * SaveLocked. One mutex guards the map and the dirty flag. It is not recursive, so a method that
 * holds it calls SaveLocked, never Save or Load.
 */
#include "engine/io/KeyValueStore.h"

#include <memory>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {
// A few flags and counters live here; a bigger file is not ours.
constexpr size_t MAX_FILE_BYTES = size_t(4) << 20;
}  // namespace

KeyValueStore::KeyValueStore(std::string path) : m_path(std::move(path)) {
    Load();
}

KeyValueStore& KeyValueStore::Default() {
    static std::unique_ptr<KeyValueStore> store;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // Worked out on every call, so a changed data folder is noticed the next time someone asks for
    // the store.
    std::string path = Files::Join(Device::PersistentDataPath(), FILE_NAME);
    if (!store) {
        store = std::make_unique<KeyValueStore>(path);
    } else if (store->Path() != path) {
        // Reopened in place, so references held by callers stay good.
        {
            // Held only for the path change: Load takes the same mutex, and calling it from inside
            // this block would deadlock.
            std::lock_guard storeLock(store->m_mutex);
            store->m_path = path;
        }
        store->Load();
    }
    return *store;
}

void KeyValueStore::Load() {
    std::lock_guard lock(m_mutex);
    // Reopening under another path must not carry keys over from the old file. Changes that were
    // never saved are forgotten here as well.
    m_values.clear();
    m_dirty = false;
    if (!Files::Exists(m_path)) {
        Log::Warning(Str("key-value store ", m_path, " not found, starting empty"));
        return;
    }
    std::string error;
    auto text = Files::ReadAllText(m_path, &error, MAX_FILE_BYTES);
    Json root;
    // Parse errors and a root of the wrong type reset the text just as a failed read leaves it, so
    // the single warning below covers all three.
    if (text && !JsonParse(*text, root, &error)) text.reset();
    if (text && !root.is_object()) {
        error = "not a JSON object";
        text.reset();
    }
    if (!text) {
        Log::Warning(Str("key-value store ", m_path, " is unreadable (", error, "), starting empty"));
        return;
    }
    bool skipped = false;
    // An absent section is normal and passes silently; one that is not an object counts as
    // skipped. The flag is shared by the three calls, which gives one warning however many entries
    // were dropped.
    auto section = [&](const char* name, auto read) {
        auto it = root.find(name);
        if (it == root.end()) return;
        if (!it->is_object()) {
            skipped = true;
            return;
        }
        for (auto& [key, value] : it->items())
            if (!read(key, value)) skipped = true;
    };
    section("ints", [&](const std::string& key, const Json& j) {
        int v = 0;
        // Checked before conversion so that a fraction is dropped, not rounded: 1.5 under "ints"
        // leaves no key at all.
        if (!j.is_number_integer() || !FromJson(j, v)) return false;
        m_values[key] = v;
        return true;
    });
    section("floats", [&](const std::string& key, const Json& j) {
        float v = 0;
        if (!FromJson(j, v)) return false;
        m_values[key] = v;
        return true;
    });
    // Sections are read in a fixed order into one map, so a key found in several keeps the last
    // readable value: strings win over floats, floats over ints.
    section("strings", [&](const std::string& key, const Json& j) {
        std::string v;
        if (!FromJson(j, v)) return false;
        m_values[key] = std::move(v);
        return true;
    });
    // The store stays clean after dropping entries, so the file keeps them until the next real
    // change rewrites it from the map.
    if (skipped) Log::Warning(Str("key-value store ", m_path, ": entries of the wrong kind were dropped"));
}

bool KeyValueStore::HasKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return m_values.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(m_mutex);
    // Deleting an absent key leaves the file alone.
    if (m_values.erase(key) == 0) return;
    m_dirty = true;
    if (m_autoSave) SaveLocked();
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
    if (m_autoSave) SaveLocked();
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // Null when the key holds another kind. After SetFloat("speed", 2), GetInt("speed", 7) gives
    // 7; nothing is converted.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Change(key, value);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    Change(key, value);
}
void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Change(key, value);
}

// All three setters end here. Equality covers the kind as well as the value, so replacing int 1
// with float 1.0 counts as a change and is written.
void KeyValueStore::Change(const std::string& key, Value value) {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value) return;  // no write for a value it already has
    m_values[key] = std::move(value);
    m_dirty = true;
    if (m_autoSave) SaveLocked();
}

bool KeyValueStore::Save() {
    std::lock_guard lock(m_mutex);
    return SaveLocked();
}

// The caller must hold m_mutex. A clean store reports success without touching the disk.
bool KeyValueStore::SaveLocked() {
    if (!m_dirty) return true;
    Json root = Json::object();
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (auto& [key, value] : m_values) {
        if (auto* i = std::get_if<int>(&value))
            ints[key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            floats[key] = JsonFloat(*f);
        else
            strings[key] = std::get<std::string>(value);
    }
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    root["strings"] = std::move(strings);
    std::string error;
    Files::CreateDirectories(Files::DirectoryOf(m_path));
    if (!Files::WriteAllTextAtomic(m_path, JsonWrite(root), &error)) {
        Log::Error(Str("key-value store: ", error));
        return false;
    }
    // Cleared only after a successful write, so after a failure the next change or Save() tries
    // again with the full map.
    m_dirty = false;
    return true;
}

bool KeyValueStore::IsDirty() const {
    std::lock_guard lock(m_mutex);
    return m_dirty;
}

size_t KeyValueStore::Count() const {
    std::lock_guard lock(m_mutex);
    return m_values.size();
}

}  // namespace engine
