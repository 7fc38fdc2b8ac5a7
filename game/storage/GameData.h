#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/storage/Hashtable.h"
#include "game/storage/SaveSlot.h"

namespace TavrelGame {

// The general settings store, kept in "savedata.bin". One per game, reached
// through the cached scene lookup. Changes stay in memory until Save, which
// hands a snapshot of the table to a background worker.
class GameData : public engine::Component {
public:
    // Reads the settings file; a missing or unreadable file gives an empty table.
    void Load();
    // Writes the table in the background when it changed since the last save.
    void Save();
    // Returns once every save handed to the background has been written.
    void WaitSave();

    const SettingValue& GetValue(const std::string& key) const { return _value.Get(key); }
    GameData& SetValue(const std::string& key, SettingValue value);
    int GetValueCount() const { return static_cast<int>(_value.Count()); }

    // gameData["key"] reads like GetValue; gameData["key"] = value writes like SetValue.
    class Entry {
    public:
        Entry& operator=(SettingValue value) {
            m_data.SetValue(m_key, std::move(value));
            return *this;
        }
        operator const SettingValue&() const { return m_data.GetValue(m_key); }
        const SettingValue& Get() const { return m_data.GetValue(m_key); }

    private:
        friend class GameData;
        Entry(GameData& data, std::string key) : m_data(data), m_key(std::move(key)) {}
        GameData& m_data;
        std::string m_key;
    };
    Entry operator[](const std::string& key) { return Entry(*this, key); }
    const SettingValue& operator[](const std::string& key) const { return GetValue(key); }

    bool m_isLoaded() const { return _isLoaded; }
    bool m_isDirty() const { return _isDirty; }
    // Real time since start-up at the last save; 0 before the first.
    float m_lastSaveTime() const { return _lastSaveTime; }

    // The settings file: the data folder followed by "/savedata.bin".
    static std::string GetFilePath();

private:
    Hashtable _value;
    SaveSlot m_save;
    bool _isDirty = false;
    bool _isLoaded = false;
    float _lastSaveTime = 0;
};

}  // namespace TavrelGame
