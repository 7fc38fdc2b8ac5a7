#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/Hashtable.h"

namespace TavrelGame {

// Reads a settings table from the .NET binary object format: the stream a
// .NET runtime's BinaryFormatter writes for a System.Collections.Hashtable of
// string keys. Every primitive value of the format reads as the SettingValue
// of its kind; strings may be shared by reference, nulls come in runs.
//
// What cannot be kept costs only its entry, with one warning naming the key:
// a value of a class or an array (any record whose length the format gives is
// read past), a key that is not a string or comes twice, a date, decimal or
// character that no .NET runtime would read back. Where the stream itself
// breaks off (cut short, a record or primitive type the format does not have,
// an object described nowhere) nothing after that point can be found: the
// entries read before it are kept, with one warning counting the rest; when
// none is, the table is none.
//
// Files may be hostile: every length is checked against what remains, nesting
// lives on a stack of its own, and what it allocates stays within a small
// multiple of the input's size.
class NrbfReader {
public:
    static constexpr size_t MAX_SIZE = 16 * 1024 * 1024;
    // Dropped entries named one by one in the log; the rest are counted in one line.
    static constexpr int MAX_NAMED_DROPS = 20;

    // `error` is left empty when the whole stream was read; otherwise it says
    // why reading stopped, whether or not part of the table came back.
    static std::optional<Hashtable> ReadHashtable(const uint8_t* data, size_t size, std::string& error);
};

}  // namespace TavrelGame
