#pragma once
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

// Integers, floats and strings kept by key between runs, in one small file of
// the data folder. A key holds one kind at a time; reading it as another kind
// gives the default. Every change is written at once (atomically) unless
// auto-save is turned off, in which case Save() writes. A missing or corrupt
// file gives an empty store and one warning.
class KeyValueStore {
public:
    explicit KeyValueStore(std::string path);

    // The store of the game, in the persistent data folder; opened again when
    // that folder changes (each test has its own).
    static KeyValueStore& Default();
    static constexpr const char* FILE_NAME = "keyvalues.json";

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Writes the file if anything changed since it was last written; false when the write failed.
    bool Save();
    void SetAutoSave(bool autoSave) { m_autoSave = autoSave; }
    bool IsDirty() const;
    size_t Count() const;
    const std::string& Path() const { return m_path; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Change(const std::string& key, Value value);
    bool SaveLocked();

    std::string m_path;
    std::map<std::string, Value> m_values;
    mutable std::mutex m_mutex;
    bool m_dirty = false;
    bool m_autoSave = true;
};

}  // namespace engine
