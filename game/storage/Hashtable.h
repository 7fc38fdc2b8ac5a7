#pragma once
#include <map>
#include <string>

#include "game/storage/SettingValue.h"

namespace TavrelGame {

// The settings table: string keys to values. A key that is missing and a key
// whose value is none both read as none.
class Hashtable {
public:
    using Map = std::map<std::string, SettingValue>;

    const SettingValue& Get(const std::string& key) const;
    void Set(const std::string& key, SettingValue value) { m_entries[key] = std::move(value); }
    bool ContainsKey(const std::string& key) const { return m_entries.count(key) != 0; }
    bool Remove(const std::string& key) { return m_entries.erase(key) != 0; }
    void Clear() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }

    Map::const_iterator begin() const { return m_entries.begin(); }
    Map::const_iterator end() const { return m_entries.end(); }
    bool operator==(const Hashtable& o) const { return m_entries == o.m_entries; }

private:
    Map m_entries;
};

}  // namespace TavrelGame
