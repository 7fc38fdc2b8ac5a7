#pragma once
#include <cstdint>
#include <string>

namespace TavrelGame::Nrbf {

// Record, member and primitive kinds of the .NET binary object format, with
// the numbers the format gives them.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The settings table's record and member names, as a .NET runtime writes a Hashtable.
inline constexpr const char* HASHTABLE_CLASS = "System.Collections.Hashtable";
inline constexpr const char* HASHTABLE_MEMBERS[7] = {"LoadFactor", "Version", "Comparer", "HashCodeProvider",
                                                     "HashSize",   "Keys",    "Values"};
inline constexpr const char* COMPARER_CLASS = "System.Collections.IComparer";
inline constexpr const char* HASH_CODE_PROVIDER_CLASS = "System.Collections.IHashCodeProvider";

// A char as the format holds it: one UTF-16 unit, not half of a pair, in UTF-8.
inline std::string CharUtf8(char16_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace TavrelGame::Nrbf
