#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/Hashtable.h"

namespace TavrelGame {

// Reads a settings table from the .NET binary object format: the stream a
// .NET runtime's BinaryFormatter writes for a System.Collections.Hashtable of
// string keys and boolean, integer, float, double, string or null values
// (strings shared by reference, null runs, boxed primitives, object arrays).
// Anything else is refused with a reason. Files may be hostile: every length
// is checked against what remains, nothing nests, and what it allocates stays
// within a small multiple of the input's size.
class NrbfReader {
public:
    static constexpr size_t MAX_SIZE = 16 * 1024 * 1024;

    static std::optional<Hashtable> ReadHashtable(const uint8_t* data, size_t size, std::string& error);
};

}  // namespace TavrelGame
