#pragma once
#include <cstdint>
#include <vector>

#include "game/storage/Hashtable.h"

namespace TavrelGame {

// Writes the settings table in the .NET binary object format, record for
// record as a .NET runtime's BinaryFormatter writes a System.Collections.Hashtable,
// so that such a runtime reads it back as the same table: each value boxed as
// the .NET primitive of its kind, or as a string or a null.
class NrbfWriter {
public:
    static std::vector<uint8_t> Serialize(const Hashtable& table);
};

}  // namespace TavrelGame
