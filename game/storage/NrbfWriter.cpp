/*
 * Turns a settings table into the byte stream a .NET BinaryFormatter would produce for a
 * Hashtable. Serialize drives everything in stream order: header, class description, the member
 * values, the key array, the value array, then the end record. All bytes go through one Out
 * buffer, which only appends, so the order of calls is the layout of the stream. The member values
 * point ahead to the two arrays by object id, and strings take their ids from a single counter
 * passed through WriteValue.
 */
#include "game/storage/NrbfWriter.h"

#include <cstring>
#include <string>

#include "game/storage/NrbfFormat.h"

namespace TavrelGame {

namespace {

using namespace Nrbf;

// Append-only byte buffer. Nothing is patched afterwards, so counts and ids must be known before
// the data they describe is written.
class Out {
public:
    void Byte(uint8_t b) { m_bytes.push_back(b); }
    void Record(RecordType r) { Byte(static_cast<uint8_t>(r)); }
    void Int32(int32_t v) { Raw(&v, 4); }
    void Single(float v) { Raw(&v, 4); }
    void Double(double v) { Raw(&v, 8); }
    // `v`'s lowest `n` bytes.
    void Bits(uint64_t v, size_t n) {
        // Shifting puts the low byte first whatever the host's byte order: 0x1234 with n = 2 goes
        // out as 34 12.
        for (size_t i = 0; i < n; ++i)
            Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Writes no length, so the reader must be able to tell the end from the data itself; String is
    // the form with a length.
    void Bytes(const std::string& s) { m_bytes.insert(m_bytes.end(), s.begin(), s.end()); }
    void String(const std::string& s) {
        // Length in bytes, seven bits at a time, low bits first.
        uint32_t n = static_cast<uint32_t>(s.size());
        // The high bit of a byte says that more length bytes follow. A length of 300 gives AC 02:
        // the low seven bits are 2C, with 80 added because 2 is left over. The test comes last so
        // that an empty string still writes its single 0 byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            Byte(n ? (b | 0x80) : b);
        } while (n);
        Bytes(s);
    }
    // Empties the buffer into the result, so call it last.
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    void Raw(const void* p, size_t n) {
        // The format is little-endian, as is every platform the game runs on.
        const auto* b = static_cast<const uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    std::vector<uint8_t> m_bytes;
};

// The bucket count a .NET Hashtable reaches after `count` insertions into a new
// table, and the version number those insertions (and its growths) leave.
int32_t NextPrime(int32_t min) {
    static const int32_t PRIMES[] = {3,     7,     11,    17,    23,    29,    37,    47,    59,    71,
                                     89,    107,   131,   163,   197,   239,   293,   353,   431,   521,
                                     631,   761,   919,   1103,  1327,  1597,  1931,  2333,  2801,  3371,
                                     4049,  4861,  5839,  7013,  8419,  10103, 12143, 14591, 17519, 21023,
                                     25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631};
    // The table is in ascending order, so the first hit is the smallest that fits.
    for (int32_t p : PRIMES)
        if (p >= min) return p;
    // Past the end of the table, odd candidates are tried by division. Growth by doubling gets
    // here after 75431 buckets, from the 54311th entry on.
    for (int32_t i = min | 1; i < INT32_MAX; i += 2) {
        bool prime = true;
        // The product is taken in 64 bits because d * d could overflow for an i near INT32_MAX.
        for (int32_t d = 3; static_cast<int64_t>(d) * d <= i; d += 2)
            if (i % d == 0) {
                prime = false;
                break;
            }
        // .NET's Hashtable uses 101 as a multiplier when it derives its probe step modulo the size
        // less one, so it passes over primes where that number divides by 101.
        if (prime && (i - 1) % 101 != 0) return i;
    }
    return min;
}

// Replays the insertions instead of using a formula. Three entries: the load limit starts at 2
// (0.72 * 3, cut down), the third insertion grows the table to 7 buckets, and the version ends at
// 4, three insertions plus one growth. An empty table keeps 3 and 0.
void HashtableShape(size_t count, int32_t& hashSize, int32_t& version) {
    hashSize = 3;
    version = 0;
    int32_t loadSize = static_cast<int32_t>(0.72f * hashSize);
    for (size_t i = 0; i < count; ++i) {
        // Here i is the number of entries already present, so growth comes before the insertion
        // that would exceed the limit.
        if (static_cast<int64_t>(i) >= loadSize) {
            hashSize = NextPrime(2 * hashSize);
            loadSize = static_cast<int32_t>(0.72f * static_cast<float>(hashSize));
            ++version;
        }
        ++version;
    }
}

// Writes only the record and type bytes; the caller must follow at once with the payload in
// exactly that type's width.
void Boxed(Out& out, PrimitiveType type) {
    out.Record(RecordType::MemberPrimitiveTyped);
    out.Byte(static_cast<uint8_t>(type));
}

// Writes one array element as a complete record. Only strings are objects with an id, so only they
// advance nextId; other kinds are boxed inline.
void WriteValue(Out& out, const SettingValue& v, int32_t& nextId) {
    using Kind = SettingValue::Kind;
    switch (v.GetKind()) {
        case Kind::None:
            out.Record(RecordType::ObjectNull);
            return;
        case Kind::Bool:
            Boxed(out, PrimitiveType::Boolean);
            out.Byte(*v.AsBool() ? 1 : 0);
            return;
        case Kind::Int:
            Boxed(out, PrimitiveType::Int32);
            out.Int32(*v.AsInt());
            return;
        case Kind::Float:
            Boxed(out, PrimitiveType::Single);
            out.Single(*v.AsFloat());
            return;
        case Kind::Double:
            Boxed(out, PrimitiveType::Double);
            out.Double(*v.AsDouble());
            return;
        case Kind::String:
            out.Record(RecordType::BinaryObjectString);
            out.Int32(nextId++);
            out.String(*v.AsString());
            return;
        case Kind::Byte:
            Boxed(out, PrimitiveType::Byte);
            out.Byte(*v.AsByte());
            return;
        case Kind::SByte:
            Boxed(out, PrimitiveType::SByte);
            // The cast keeps the bit pattern, so -1 goes out as FF.
            out.Bits(static_cast<uint8_t>(*v.AsSByte()), 1);
            return;
        case Kind::Char:
            Boxed(out, PrimitiveType::Char);
            // A character carries no length prefix, unlike the decimal below, which travels as a
            // length-prefixed string.
            out.Bytes(CharUtf8(*v.AsChar()));
            return;
        case Kind::Short:
            Boxed(out, PrimitiveType::Int16);
            out.Bits(static_cast<uint16_t>(*v.AsShort()), 2);
            return;
        case Kind::UShort:
            Boxed(out, PrimitiveType::UInt16);
            out.Bits(*v.AsUShort(), 2);
            return;
        case Kind::UInt:
            Boxed(out, PrimitiveType::UInt32);
            out.Bits(*v.AsUInt(), 4);
            return;
        case Kind::Long:
            Boxed(out, PrimitiveType::Int64);
            out.Bits(static_cast<uint64_t>(*v.AsLong()), 8);
            return;
        case Kind::ULong:
            Boxed(out, PrimitiveType::UInt64);
            out.Bits(*v.AsULong(), 8);
            return;
        case Kind::Decimal:
            Boxed(out, PrimitiveType::Decimal);
            out.String(*v.AsDecimal());
            return;
        case Kind::TimeSpan:
            Boxed(out, PrimitiveType::TimeSpan);
            out.Bits(static_cast<uint64_t>(*v.AsTimeSpanTicks()), 8);
            return;
        case Kind::DateTime:
            Boxed(out, PrimitiveType::DateTime);
            out.Bits(*v.AsDateTimeData(), 8);
            return;
    }
}

}  // namespace

std::vector<uint8_t> NrbfWriter::Serialize(const Hashtable& table) {
    Out out;
    const int32_t ROOT_ID = 1, KEYS_ID = 2, VALUES_ID = 3;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(ROOT_ID);
    out.Int32(-1);  // header id
    out.Int32(1);   // major version
    out.Int32(0);   // minor version

    out.Record(RecordType::SystemClassWithMembersAndTypes);
    out.Int32(ROOT_ID);
    out.String(HASHTABLE_CLASS);
    out.Int32(7);
    for (const char* name : HASHTABLE_MEMBERS)
        out.String(name);
    // One entry per name above, in the same order. The type details that follow come in this order
    // too, and the object arrays have none.
    const BinaryType types[7] = {BinaryType::Primitive,   BinaryType::Primitive, BinaryType::SystemClass,
                                 BinaryType::SystemClass, BinaryType::Primitive, BinaryType::ObjectArray,
                                 BinaryType::ObjectArray};
    for (BinaryType t : types)
        out.Byte(static_cast<uint8_t>(t));
    out.Byte(static_cast<uint8_t>(PrimitiveType::Single));
    out.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    out.String(COMPARER_CLASS);
    out.String(HASH_CODE_PROVIDER_CLASS);
    out.Byte(static_cast<uint8_t>(PrimitiveType::Int32));

    int32_t hashSize = 0, version = 0;
    HashtableShape(table.Count(), hashSize, version);
    // Members declared as primitives are written bare, without a type byte, so their order and
    // widths must match the types declared above.
    out.Single(0.72f);  // the load factor a default Hashtable stores
    out.Int32(version);
    out.Record(RecordType::ObjectNull);  // Comparer
    out.Record(RecordType::ObjectNull);  // HashCodeProvider
    out.Int32(hashSize);
    out.Record(RecordType::MemberReference);
    out.Int32(KEYS_ID);
    out.Record(RecordType::MemberReference);
    out.Int32(VALUES_ID);

    // Ids 1 to 3 are taken. With two keys, the keys get 4 and 5 and the first string value gets 6.
    int32_t nextId = VALUES_ID + 1;
    const int32_t count = static_cast<int32_t>(table.Count());
    out.Record(RecordType::ArraySingleObject);
    out.Int32(KEYS_ID);
    out.Int32(count);
    // Keys and values are paired by position alone, so this loop and the one over the values must
    // walk the unchanged table in the same order.
    for (const auto& [key, value] : table)
        WriteValue(out, SettingValue(key), nextId);

    out.Record(RecordType::ArraySingleObject);
    out.Int32(VALUES_ID);
    out.Int32(count);
    // Runs of nulls go as one record, as a .NET runtime writes them.
    int32_t nulls = 0;
    // A run of 255 still fits the one-byte count; 256 needs the four-byte form. With no nulls
    // pending it writes nothing, so it can be called before each value.
    auto flushNulls = [&] {
        if (nulls == 1) {
            out.Record(RecordType::ObjectNull);
        } else if (nulls > 1 && nulls < 256) {
            out.Record(RecordType::ObjectNullMultiple256);
            out.Byte(static_cast<uint8_t>(nulls));
        } else if (nulls >= 256) {
            out.Record(RecordType::ObjectNullMultiple);
            out.Int32(nulls);
        }
        nulls = 0;
    };
    for (const auto& [key, value] : table) {
        if (value.IsNone()) {
            ++nulls;
            continue;
        }
        // Pending nulls must go out first, or this value would land in an earlier slot and pair
        // with the wrong key.
        flushNulls();
        WriteValue(out, value, nextId);
    }
    // Writes a run that reaches the end of the table; without it the array would hold fewer
    // elements than its declared count.
    flushNulls();

    out.Record(RecordType::MessageEnd);
    return out.Take();
}

}  // namespace TavrelGame
