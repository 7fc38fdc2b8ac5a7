/*
 * Looks up a key without adding it; a miss returns one static none.
 */
#include "game/storage/Hashtable.h"

namespace TavrelGame {

const SettingValue& Hashtable::Get(const std::string& key) const {
    static const SettingValue none;
    auto it = m_entries.find(key);
    return it == m_entries.end() ? none : it->second;
}

}  // namespace TavrelGame
