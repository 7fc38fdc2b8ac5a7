/*
 * Tests the reader and writer of a settings table stored in the .NET binary serialization format.
 * Small builders turn numbers, strings and records into bytes; Stream joins them into a whole file
 * around the head of a captured empty table, while other tests patch a captured full table at
 * fixed offsets. Three outcomes are told apart: a value or key that cannot be kept costs its own
 * entry, a break in the middle keeps the entries before it, and damage that leaves no usable entry
 * gives no table. The reader's log lines are part of what is checked, so the fixtures note the
 * length of the shared in-memory log before each test body and compare what was added after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/storage/NrbfFormat.h"
#include "game/storage/NrbfReader.h"
#include "game/storage/NrbfWriter.h"

namespace TavrelGame {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(const std::string& hex) {
    Bytes out;
    // Writing the bound as i + 1 < size, not i < size - 1, keeps an empty string from wrapping the
    // unsigned size; it also leaves out an odd last digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The left side is taken by value, so a chain of + appends to one temporary. Bytes is a plain
// std::vector, so argument-dependent lookup would search std and not this namespace: the operator
// is found only by ordinary lookup from code inside it.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The low n bytes of v, lowest first, as the format stores numbers: Le(258, 2) gives 02 01. n must
// not exceed 8, since shifting a 64-bit value by 64 or more is undefined.
Bytes Le(uint64_t v, size_t n) {
    Bytes out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}
Bytes I32(int32_t v) {
    // The cast to 32 bits comes before the widening to 64, so -1 becomes FF FF FF FF with no sign
    // bits above it.
    return Le(static_cast<uint32_t>(v), 4);
}
// A short length-prefixed string.
Bytes Text(const std::string& s) {
    // The format stores a length seven bits to a byte, with the high bit meaning that another byte
    // follows. One byte therefore serves only for texts of up to 127 bytes; a longer one would be
    // read with the wrong length.
    return Bytes{static_cast<uint8_t>(s.size())} + Bytes(s.begin(), s.end());
}
// Record type 6, the object id, then the text: StringRecord(100, "a") is 06 64 00 00 00 01 61,
// seven bytes. The id lets a later Reference name the same string.
Bytes StringRecord(int32_t id, const std::string& s) {
    return Bytes{0x06} + I32(id) + Text(s);
}
// The payload carries no length, so the type code alone tells the reader where the record ends. A
// boxed Int32 is always six bytes: 08, 08 and the four of the number.
Bytes Boxed(Nrbf::PrimitiveType type, const Bytes& payload) {
    return Bytes{0x08, static_cast<uint8_t>(type)} + payload;
}
// Five bytes that stand in for an object written elsewhere in the stream, before or after this
// point.
Bytes Reference(int32_t id) {
    return Bytes{0x09} + I32(id);
}

// The table and the error are separate results: a stream that breaks off after its first complete
// value gives both, so a test that expects a whole file must check the error too.
std::optional<Hashtable> Read(const Bytes& bytes, std::string* error = nullptr) {
    std::string e;
    auto table = NrbfReader::ReadHashtable(bytes.data(), bytes.size(), e);
    if (error) *error = e;
    return table;
}

// Written by Mono's BinaryFormatter: b=true, i=42, f=1.5f, d=2.25, s="hello",
// s2 the same string object (written as a reference), n=null.
const char* MONO_TABLE =
    "0001000000FFFFFFFF010000000000000004010000001C53797374656D2E436F6C6C656374696F6E732E486173687461626C6507"
    "0000000A4C6F6164466163746F720756657273696F6E08436F6D70617265721048617368436F646550726F766964657208486173"
    "6853697A65044B6579730656616C756573000003030005050B081C53797374656D2E436F6C6C656374696F6E732E49436F6D7061"
    "7265722453797374656D2E436F6C6C656374696F6E732E4948617368436F646550726F766964657208EC51383F090000000A0A11"
    "00000009020000000903000000100200000007000000060400000001690605000000016406060000000273320607000000016E06"
    "08000000016206090000000166060A000000017310030000000700000008082A00000008060000000000000240060B0000000568"
    "656C6C6F0A080101080B0000C03F090B0000000B";
// An empty Hashtable, as Mono writes it.
const char* MONO_EMPTY =
    "0001000000FFFFFFFF010000000000000004010000001C53797374656D2E436F6C6C656374696F6E732E486173687461626C6507"
    "0000000A4C6F6164466163746F720756657273696F6E08436F6D70617265721048617368436F646550726F766964657208486173"
    "6853697A65044B6579730656616C756573000003030005050B081C53797374656D2E436F6C6C656374696F6E732E49436F6D7061"
    "7265722453797374656D2E436F6C6C656374696F6E732E4948617368436F646550726F766964657208EC51383F000000000A0A03"
    "000000090200000009030000001002000000000000001003000000000000000B";

// What MONO_TABLE holds. The entries are set in another order than the stream brings them, so a
// comparison with this table is about content and not about order.
Hashtable MonoTable() {
    Hashtable expected;
    expected.Set("b", true);
    expected.Set("i", 42);
    expected.Set("f", 1.5f);
    expected.Set("d", 2.25);
    expected.Set("s", "hello");
    expected.Set("s2", "hello");
    expected.Set("n", SettingValue());
    return expected;
}

// One entry of a stream laid out as a .NET runtime writes a table: its key
// (a string record of its own unless `keyRecord` is given) and its value record.
struct Entry {
    std::string key;
    Bytes value;
    // When this is not empty, Stream writes it in place of the key, and `key` goes unused.
    Bytes keyRecord = {};
};

// The table record (object 1, keys in object 2, values in object 3), the keys,
// the values, then `after`: the objects the values refer to. Keys are objects 100 and on.
Bytes Stream(const std::vector<Entry>& entries, const Bytes& after = {}, bool end = true) {
    Bytes empty = FromHex(MONO_EMPTY);
    // The 19 bytes cut off are the two empty arrays, nine bytes each (type, id, length), and the
    // end record. What stays is 221 bytes long and already refers to objects 2 and 3, so the
    // arrays added below must carry those ids.
    Bytes out(empty.begin(), empty.end() - 19);  // up to the Values member's reference
    const auto n = static_cast<int32_t>(entries.size());
    out = out + Bytes{0x10} + I32(2) + I32(n);
    // Keys take the ids from 100 up, one per entry, so objects in values need ids beyond the last
    // key. With three entries 200 is free; a test with 2000 entries has to go above 2099.
    for (int32_t i = 0; i < n; ++i)
        out = out +
              (entries[i].keyRecord.empty() ? StringRecord(100 + i, entries[i].key) : entries[i].keyRecord);
    out = out + Bytes{0x10} + I32(3) + I32(n);
    for (const Entry& e : entries)
        out = out + e.value;
    // Objects that values refer to come after the values array is complete, because a record
    // placed inside the array would fill one of its slots.
    out = out + after;
    if (end) out.push_back(0x0B);
    return out;
}

// The neighbours of a value under test. Their values differ, so a reader that loses its place by a
// slot or a byte shows up in the entry after the tested one.
const Bytes INT_1 = Boxed(Nrbf::PrimitiveType::Int32, I32(1));
const Bytes INT_3 = Boxed(Nrbf::PrimitiveType::Int32, I32(3));

// Log lines written since the fixture started.
class NrbfLogTest : public ::testing::Test {
protected:
    std::vector<std::string> Logs() const {
        std::vector<std::string> out;
        // The in-memory log is shared by all tests in the process; starting at the mark leaves out
        // what earlier ones wrote.
        for (const engine::LogEntry& e : engine::Log::Memory().Entries(m_mark))
            out.push_back(e.message);
        return out;
    }
    // GoogleTest builds a new fixture for each test, so this initializer runs before the test body
    // and the mark is fresh every time.
    size_t m_mark = engine::Log::Memory().Count();
};

TEST(NrbfReaderTest, ReadsATableAsA_NetRuntimeWritesIt) {
    std::string error;
    auto table = Read(FromHex(MONO_TABLE), &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(*table, MonoTable());
}

TEST(NrbfWriterTest, WritesAnEmptyTableByteForByteAsA_NetRuntimeDoes) {
    // Comparing bytes, not a table read back, also pins the parts that reading might pass over:
    // member names, type codes, object ids and the bucket count of 3.
    EXPECT_EQ(NrbfWriter::Serialize(Hashtable()), FromHex(MONO_EMPTY));
}

TEST(NrbfWriterTest, RecordsTheBucketCountAndVersionA_NetTableWouldHave) {
    // Seven insertions grow a new table twice, to 17 buckets, and leave version 9.
    auto table = Read(FromHex(MONO_TABLE));
    // Version 9 is the seven insertions plus the two growths, each of which counts as a change;
    // the bucket count goes from 3 to 7 to 17.
    ASSERT_TRUE(table);
    Bytes ours = NrbfWriter::Serialize(*table);
    Bytes theirs = FromHex(MONO_TABLE);
    const size_t membersEnd = 0xD3;  // the class record up to the Keys reference
    // The comparison below takes an iterator range of this length from our bytes, so a shorter
    // result has to stop the test here.
    ASSERT_GT(ours.size(), membersEnd);
    EXPECT_EQ(Bytes(ours.begin(), ours.begin() + membersEnd),
              Bytes(theirs.begin(), theirs.begin() + membersEnd));
}

// A value record of every primitive type and what it reads as.
struct PrimitiveCase {
    const char* name;
    Bytes record;
    SettingValue expected;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PrimitiveCase> PrimitiveCases() {
    using P = Nrbf::PrimitiveType;
    // Chars are stored as UTF-8, so their length varies: C3 A9 gives (3 << 6) + 0x29 = 0xE9. A
    // date is 64 bits with its kind in the top two: 0x88... starts with binary 10 (local), 0xC8...
    // with 11 (local, in the repeated hour when clocks go back). The null run has a count of one
    // and so fills just the tested slot, and the library record fills none, which is why the boxed
    // number after it is still the value of the same entry.
    return {
        {"BooleanTrue", Boxed(P::Boolean, {1}), true},
        {"BooleanFalse", Boxed(P::Boolean, {0}), false},
        {"BooleanAnyOtherByteIsTrue", Boxed(P::Boolean, {2}), true},
        {"Byte", Boxed(P::Byte, {200}), SettingValue::Byte(200)},
        {"CharAscii", Boxed(P::Char, {'A'}), SettingValue::Char(u'A')},
        {"CharTwoBytes", Boxed(P::Char, {0xC3, 0xA9}), SettingValue::Char(u'\u00e9')},
        {"CharThreeBytes", Boxed(P::Char, {0xE4, 0xB8, 0xAD}), SettingValue::Char(u'\u4e2d')},
        {"Decimal", Boxed(P::Decimal, Text("-123.4500")), SettingValue::Decimal("-123.4500")},
        {"DecimalLeadingZerosAsA_NetRuntimeReadsThem", Boxed(P::Decimal, Text("007.50")),
         SettingValue::Decimal("7.50")},
        {"Double", Boxed(P::Double, Le(0x4002000000000000, 8)), 2.25},
        {"Int16", Boxed(P::Int16, {0xFE, 0xFF}), SettingValue::Short(-2)},
        {"Int32", Boxed(P::Int32, I32(42)), 42},
        {"Int64", Boxed(P::Int64, Le(static_cast<uint64_t>(-5LL), 8)), SettingValue::Long(-5)},
        {"Int64PackedDate", Boxed(P::Int64, Le(0x88D78F306D3B0080, 8)),
         SettingValue::Long(static_cast<int64_t>(0x88D78F306D3B0080))},
        {"SByte", Boxed(P::SByte, {0xFD}), SettingValue::SByte(-3)},
        {"Single", Boxed(P::Single, Le(0x3FC00000, 4)), 1.5f},
        {"TimeSpan", Boxed(P::TimeSpan, Le(static_cast<uint64_t>(-1234567LL), 8)),
         SettingValue::TimeSpan(-1234567)},
        {"DateTimeLocal", Boxed(P::DateTime, Le(0x88D78F306D3B0080, 8)),
         SettingValue::DateTimeData(0x88D78F306D3B0080)},
        {"DateTimeLocalRepeatedHour", Boxed(P::DateTime, Le(0xC8DE14378FB5C400, 8)),
         SettingValue::DateTimeData(0xC8DE14378FB5C400)},
        {"DateTimeLast", Boxed(P::DateTime, Le(DateTime::MaxTicks, 8)),
         SettingValue::DateTimeData(DateTime::MaxTicks)},
        {"UInt16", Boxed(P::UInt16, {0xFF, 0xFF}), SettingValue::UShort(65535)},
        {"UInt32", Boxed(P::UInt32, I32(static_cast<int32_t>(4000000000u))), SettingValue::UInt(4000000000u)},
        {"UInt64", Boxed(P::UInt64, Le(UINT64_MAX, 8)), SettingValue::ULong(UINT64_MAX)},
        {"String", StringRecord(200, "hi"), "hi"},
        {"Null", {0x0A}, SettingValue()},
        {"NullRun", {0x0D, 0x01}, SettingValue()},
        {"AfterALibraryRecord", Bytes{0x0C} + I32(300) + Text("mscorlib") + INT_1, 1},
    };
}

class NrbfPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(NrbfPrimitiveTest, ReadsAsItsKindAndValueAndWritesBackAsTheSame) {
    const PrimitiveCase& c = GetParam();
    std::string error;
    // The record sits between two known entries: if it were read a byte too long or too short, "c"
    // would come out wrong or the stream would break off.
    auto table = Read(Stream({{"a", INT_1}, {"value", c.record}, {"c", INT_3}}), &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(table->Count(), 3u);
    EXPECT_EQ(table->Get("value"), c.expected) << table->Get("value").ToString();
    EXPECT_EQ(table->Get("c"), SettingValue(3));
    // The second pass goes through our own writer, so a kind that can be read but not written
    // fails here.
    auto back = Read(NrbfWriter::Serialize(*table));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *table);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there and wants the names unique within a suite, which limits what a case may be
// called.
INSTANTIATE_TEST_SUITE_P(Types, NrbfPrimitiveTest, ::testing::ValuesIn(PrimitiveCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfRoundTripTest, EveryValueKindComesBackUnchanged) {
    Hashtable table;
    table.Set("PUZZLE_LEFT_TIME", 123.25f);
    table.Set("CURRENT_EPISODE_NAME", "Episode_2");
    table.Set("Unlock_Episode_2", true);
    table.Set("Reward_Lock", false);
    table.Set("count", -7);
    table.Set("max", INT32_MAX);
    table.Set("ratio", 1.0 / 3.0);
    // Kept apart in the loop below, because NaN is not equal to itself.
    table.Set("nan", std::nanf(""));
    table.Set("", "");
    table.Set("unicode \u00e9\u4e2d", "\u00fc\U0001F600");
    // A length above 127 needs a second length byte: 300 is stored as AC 02, that is 44 + 2 * 128.
    table.Set("long", std::string(300, 'x'));
    table.Set("none", SettingValue());
    table.Set("byte", SettingValue::Byte(255));
    table.Set("sbyte", SettingValue::SByte(-128));
    table.Set("char nul", SettingValue::Char(0));
    table.Set("char", SettingValue::Char(u'\uffff'));
    table.Set("short", SettingValue::Short(INT16_MIN));
    table.Set("ushort", SettingValue::UShort(UINT16_MAX));
    table.Set("uint", SettingValue::UInt(UINT32_MAX));
    table.Set("int64", SettingValue::Long(INT64_MIN));
    table.Set("uint64", SettingValue::ULong(UINT64_MAX));
    // The lowest Decimal there is, -(2^96 - 1); one further from zero is among the dropped cases.
    table.Set("decimal", SettingValue::Decimal("-79228162514264337593543950335"));
    table.Set("timespan", SettingValue::TimeSpan(INT64_MIN));
    // The kind bits 11 over an ordinary tick count, so that all 64 bits have to survive and not
    // only the ticks.
    table.Set("date", SettingValue::DateTimeData(3ULL << 62 | 638970426000000000ULL));
    auto back = Read(NrbfWriter::Serialize(table));
    ASSERT_TRUE(back);
    // The loop walks the original table only, so this count is what catches extra entries in the
    // one read back.
    ASSERT_EQ(back->Count(), table.Count());
    for (const auto& [key, value] : table) {
        if (key == "nan") {
            ASSERT_TRUE(back->Get(key).AsFloat());
            EXPECT_TRUE(std::isnan(*back->Get(key).AsFloat()));
        } else {
            EXPECT_EQ(back->Get(key), value) << key;
        }
    }
}

TEST(NrbfRoundTripTest, RunsOfNullsOfEveryLengthComeBack) {
    // 255 is the largest count that fits the one-byte run record (0D); past it a run needs the
    // four-byte form (0E) or more than one record, so the lengths lie on both sides of that limit.
    for (int nulls : {1, 2, 255, 256, 300}) {
        Hashtable table;
        for (int i = 0; i < nulls; ++i)
            table.Set("k" + std::to_string(i), SettingValue());
        table.Set("z", 1);
        auto back = Read(NrbfWriter::Serialize(table));
        ASSERT_TRUE(back) << nulls;
        EXPECT_EQ(*back, table) << nulls;
    }
}

// An entry that cannot be kept, among two that can, and the reason the log gives.
struct DropCase {
    const char* name;
    Bytes value;
    Bytes after;  // objects written after the values
    // The end of the expected log line, after the part that names the entry.
    std::string reason;
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

// A class of one Int32 member in a library of its own, as object `id`.
Bytes CustomClass(int32_t id) {
    // A library record first, then a class record (05) that lists its member names and types and
    // names library 300. The member's type is given there as 00 08, a primitive Int32, so its
    // value 7 follows as four bare bytes without a record of its own.
    return Bytes{0x0C} + I32(300) + Text("Game, Version=1.0.0.0") + Bytes{0x05} + I32(id) +
           Text("Game.Saved") + I32(1) + Text("level") + Bytes{0x00, 0x08} + I32(300) + I32(7);
}

std::vector<DropCase> DropCases() {
    using P = Nrbf::PrimitiveType;
    // A second Hashtable described by the table's own record (object 1), with empty keys and values.
    Bytes innerTable = Bytes{0x01} + I32(200) + I32(1) + Le(0x3F3851EC, 4) + I32(0) + Bytes{0x0A, 0x0A} +
                       I32(3) + Reference(201) + Reference(202) + Bytes{0x10} + I32(201) + I32(0) +
                       Bytes{0x10} + I32(202) + I32(0);
    // To get past a value it will not keep, the reader must still find its exact end. A class
    // without member types holds full records as members; Decimal elements are texts of varying
    // length; the 2 by 2 array holds four 8-byte numbers, hence 32 bytes; one run record can fill
    // several array slots. Of the odd Chars, F0 9F 98 80 needs two UTF-16 units, ED A0 80 is the
    // lone surrogate D800, and C1 81 spells 'A' in two bytes. Their lead bytes still tell their
    // length, so reading goes on after them.
    return {
        {"ClassInPlace", CustomClass(200), {}, "its value is an object of class Game.Saved"},
        {"ClassAfterTheValues", Reference(200), CustomClass(200),
         "its value is an object of class Game.Saved"},
        {"TableOfTheSameClass", Reference(200), innerTable,
         "its value is an object of class System.Collections.Hashtable"},
        {"ClassWithoutMemberTypes",
         Bytes{0x02} + I32(200) + Text("System.Version") + I32(2) + Text("a") + Text("b") + INT_1 +
             StringRecord(201, "x"),
         {},
         "its value is an object of class System.Version"},
        {"PrimitiveArray", Reference(200), Bytes{0x0F} + I32(200) + I32(2) + Bytes{0x08} + I32(4) + I32(5),
         "its value is an array"},
        {"DecimalArray",
         Bytes{0x0F} + I32(200) + I32(2) + Bytes{0x05} + Text("1.5") + Text("x"),
         {},
         "its value is an array"},
        {"RectangularArray",
         Bytes{0x07} + I32(200) + Bytes{0x02} + I32(2) + I32(2) + I32(2) + Bytes{0x00, 0x06} + Bytes(32, 0),
         {},
         "its value is an array"},
        {"JaggedArray",
         Bytes{0x07} + I32(200) + Bytes{0x01} + I32(1) + I32(3) + Bytes{0x07, 0x08} + Reference(201) +
             Bytes{0x0D, 2},
         Bytes{0x0F} + I32(201) + I32(1) + Bytes{0x08} + I32(9), "its value is an array"},
        {"StringArray",
         Bytes{0x11} + I32(200) + I32(3) + StringRecord(201, "a") + Bytes{0x0A} + Reference(201),
         {},
         "its value is an array"},
        {"ObjectArray",
         Bytes{0x10} + I32(200) + I32(3) + INT_1 + Bytes{0x0E} + I32(2),
         {},
         "its value is an array"},
        {"DateTimeBeyondTheLastDay",
         Boxed(P::DateTime, Le(DateTime::MaxTicks + 1, 8)),
         {},
         "its value is a DateTime beyond the year 9999"},
        {"DecimalWithAnExponent",
         Boxed(P::Decimal, Text("1e5")),
         {},
         "its value is a Decimal whose text is not a decimal number"},
        {"DecimalBeyond96Bits",
         Boxed(P::Decimal, Text("79228162514264337593543950336")),
         {},
         "its value is a Decimal whose text is not a decimal number"},
        {"CharBeyondTheFirstPlane",
         Boxed(P::Char, {0xF0, 0x9F, 0x98, 0x80}),
         {},
         "its value is a Char that is not one UTF-16 character"},
        {"CharHalfASurrogatePair",
         Boxed(P::Char, {0xED, 0xA0, 0x80}),
         {},
         "its value is a Char that is not one UTF-16 character"},
        {"CharOverlong",
         Boxed(P::Char, {0xC1, 0x81}),
         {},
         "its value is a Char that is not one UTF-16 character"},
        {"ReferenceToNoObject", Reference(999), {}, "its value is a reference to no object"},
        {"ReferenceToTheTable", Reference(1), {}, "its value is the table itself"},
    };
}

// NrbfLogTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class NrbfDropTest : public NrbfLogTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(NrbfDropTest, CostsOnlyItsEntryWithOneLineNamingIt) {
    const DropCase& c = GetParam();
    std::string error;
    auto table = Read(Stream({{"a", INT_1}, {"bad", c.value}, {"c", INT_3}}, c.after), &error);
    ASSERT_TRUE(table) << error;
    // Dropping an entry is not an error: the stream was read to its end, and only the log tells of
    // the loss.
    EXPECT_EQ(error, "");
    Hashtable expected;
    expected.Set("a", 1);
    expected.Set("c", 3);
    EXPECT_EQ(*table, expected);
    // The whole list is compared, so a second line about the same entry would fail as well.
    EXPECT_EQ(Logs(), std::vector<std::string>{"settings entry \"bad\" dropped: " + c.reason});
}

INSTANTIATE_TEST_SUITE_P(Values, NrbfDropTest, ::testing::ValuesIn(DropCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A key that cannot be kept, in the second of three entries.
struct KeyCase {
    const char* name;
    Bytes keyRecord;
    std::string line;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class NrbfKeyTest : public NrbfLogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NrbfKeyTest, CostsOnlyItsEntry) {
    std::string error;
    // The entry with the odd key has the value 2, so if it took the place of "a" or "c" the
    // comparison with 1 and 3 would show it.
    auto table = Read(Stream({{"a", INT_1},
                              {"", Boxed(Nrbf::PrimitiveType::Int32, I32(2)), GetParam().keyRecord},
                              {"c", INT_3}}),
                      &error);
    ASSERT_TRUE(table) << error;
    Hashtable expected;
    expected.Set("a", 1);
    expected.Set("c", 3);
    EXPECT_EQ(*table, expected);
    EXPECT_EQ(Logs(), std::vector<std::string>{GetParam().line});
}

// Of two equal keys the first keeps its value, whether the second is a reference to the same
// string or an equal string of its own. Object 3 is the values array, which comes after the keys,
// so that key can be judged only once the array has been read. Slots count from 0, so the second
// entry is slot 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, NrbfKeyTest,
    ::testing::Values(KeyCase{"Number", INT_1, "settings entry with key 1 dropped: its key is not a string"},
                      KeyCase{"SameStringAsAnother", Reference(100),
                              "settings entry \"a\" dropped: its key comes twice"},
                      KeyCase{"EqualToAnother", StringRecord(150, "a"),
                              "settings entry \"a\" dropped: its key comes twice"},
                      KeyCase{"Null", {0x0A}, "1 settings entries dropped: no key"},
                      KeyCase{"AnArray", Reference(3),
                              "settings entry at slot 1 dropped: its key is an array, not a string"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream that breaks off in the second of three entries: the first is kept.
struct BreakCase {
    const char* name;
    Bytes value;
    const char* error;
};
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class NrbfBreakTest : public NrbfLogTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(NrbfBreakTest, KeepsTheEntriesBeforeTheBreakAndCountsTheRest) {
    std::string error;
    auto table = Read(Stream({{"a", INT_1}, {"b", GetParam().value}, {"c", INT_3}}), &error);
    ASSERT_TRUE(table) << error;
    // Unlike a dropped value, a break is reported to the caller as well, along with the table read
    // so far.
    EXPECT_EQ(error, GetParam().error);
    Hashtable expected;
    expected.Set("a", 1);
    EXPECT_EQ(*table, expected);
    // The entry being read at the break counts as lost together with the one after it, hence 2 of
    // 3.
    EXPECT_EQ(Logs(), std::vector<std::string>{"settings file broken off (" + error +
                                               "): 2 of 3 entries lost with the rest of the file"});
}

// The second value starts at byte 266: 221 for the table record, 9 for the head of the keys array,
// 3 keys of 7 bytes, 9 for the head of the values array and 6 for the first value. The type code
// of a boxed value is then at 267 and its payload at 268. In these cases the end of the value
// cannot be told, or the object numbering or slot count is broken, so nothing after it can be
// read. The run of 5 finds 2 free slots because the first of three is taken.
INSTANTIATE_TEST_SUITE_P(
    Breaks, NrbfBreakTest,
    ::testing::Values(
        BreakCase{"UnknownRecordType", {0x30}, "unsupported record type 48 as a value at byte 266"},
        BreakCase{"UnusedPrimitiveCode", {0x08, 0x04, 0x00}, "unsupported value type 4 at byte 267"},
        BreakCase{"PrimitiveCodeBeyondTheLast", {0x08, 0x13, 0x00}, "unsupported value type 19 at byte 267"},
        BreakCase{"BoxedNull", {0x08, 0x11}, "unsupported value type 17 at byte 267"},
        BreakCase{"BoxedString", Bytes{0x08, 0x12} + Text("x"), "unsupported value type 18 at byte 267"},
        BreakCase{"CharNotUtf8", {0x08, 0x03, 0xFF}, "a char that is not UTF-8 at byte 268"},
        BreakCase{"ObjectOfAClassDescribedNowhere", Bytes{0x01} + I32(200) + I32(555),
                  "object 200 of a class described nowhere before it"},
        BreakCase{"IdOfAKeyUsedAgain", StringRecord(100, "x"), "object id 100 used twice"},
        BreakCase{"NullRunPastTheArray", {0x0D, 0x05}, "null run of 5 in 2 free slots"},
        BreakCase{"ArrayOfUnknownShape", Bytes{0x07} + I32(200) + Bytes{0x09}, "unknown array shape 9"}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged stream that no entry survives, and the reason.
struct RefusalCase {
    const char* name;
    // A function and not the bytes themselves, so that a stream is built only while its test runs;
    // one of them is over 16 MB.
    std::function<Bytes()> bytes;
    const char* error;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Overwrites without changing the length, so the offsets below stay valid afterwards. The range is
// not checked: `at` plus the number of new bytes must lie within `bytes`.
Bytes Replace(Bytes bytes, size_t at, std::initializer_list<uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// Offsets in MONO_TABLE.
constexpr size_t COMPARER = 0xCD;       // the Comparer's ObjectNull
// One byte of record type and four of object id; the id starts at + 1.
constexpr size_t VALUES_MEMBER = 0xD8;  // the Values member's reference
// Type, then the id at + 1 and the length at + 5; the first element follows at + 9.
constexpr size_t KEYS_ARRAY = 0xDD;     // the keys' ArraySingleObject record
// Type, the id at + 1, the text's length at + 5 and its one letter at + 6; the second key starts
// at + 7, so its id is at + 8.
constexpr size_t FIRST_KEY = 0xE6;      // the first key's BinaryObjectString record
constexpr size_t VALUES_ARRAY = 0x118;  // the values' ArraySingleObject record
// Nine bytes of array head and six of the boxed 42 make 295: a stream of at least this many bytes
// has one complete value.
constexpr size_t FIRST_VALUE_END = VALUES_ARRAY + 9 + 6;

Bytes Mono() {
    return FromHex(MONO_TABLE);
}

class NrbfRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(NrbfRefusalTest, GivesNoTableAndTheReason) {
    std::string error;
    // No table at all, where a break among the values would still give one.
    EXPECT_FALSE(Read(GetParam().bytes(), &error));
    EXPECT_EQ(error, GetParam().error);
}

// The patches work on single fields. At 9 is the major version, at 1 the root object's id, at 0x1C
// the 'm' of System, and at 0x38 the first letter of LoadFactor. The key length FF FF 03 means 127
// + (127 << 7) + (3 << 14) = 65535; it takes three bytes from 235 on, so the text would start at
// 238, where the file runs out. FF FF FF FF 7F has too many bits for a 32-bit length, which shows
// at its fifth byte, 239. The last case is refused for its size, whatever its bytes are.
INSTANTIATE_TEST_SUITE_P(
    Cases, NrbfRefusalTest,
    ::testing::Values(
        RefusalCase{"Empty", [] { return Bytes{}; }, "truncated at byte 0"},
        RefusalCase{"JsonText",
                    [] {
                        return Bytes{'{', '}'};
                    },
                    "no stream header"},
        RefusalCase{"OtherVersion", [] { return Replace(Mono(), 9, {2}); }, "unsupported format version 2.0"},
        RefusalCase{"OtherClass", [] { return Replace(Mono(), 0x1C, {'X'}); },
                    "unsupported class SysteX.Collections.Hashtable"},
        RefusalCase{"RootIsNotTheTable", [] { return Replace(Mono(), 1, {7}); },
                    "the root object is no hashtable"},
        RefusalCase{"NegativeArrayLength",
                    [] {
                        return Replace(Mono(), KEYS_ARRAY + 5, {0xFF, 0xFF, 0xFF, 0xFF});
                    },
                    "array of length -1"},
        RefusalCase{"KeyLongerThanTheFile",
                    [] {
                        return Replace(Mono(), FIRST_KEY + 5, {0xFF, 0xFF, 0x03});
                    },
                    "truncated at byte 238"},
        RefusalCase{"KeyLengthOverflows",
                    [] {
                        return Replace(Mono(), FIRST_KEY + 5, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
                    },
                    "bad string length at byte 239"},
        RefusalCase{"TwoKeysOneId", [] { return Replace(Mono(), FIRST_KEY + 8, {0x04}); },
                    "object id 4 used twice"},
        RefusalCase{"ValuesAreTheTableItself", [] { return Replace(Mono(), VALUES_MEMBER + 1, {0x01}); },
                    "hashtable values are not an object array"},
        RefusalCase{"ValuesAreNowhere", [] { return Replace(Mono(), VALUES_MEMBER + 1, {0x63}); },
                    "hashtable values are not an object array"},
        RefusalCase{"UnknownTableMember", [] { return Replace(Mono(), 0x38, {'X'}); },
                    "unexpected hashtable member XoadFactor"},
        RefusalCase{"TooLarge", [] { return Bytes(NrbfReader::MAX_SIZE + 1, 0); },
                    "settings file of 16777217 bytes is too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReaderTest, EveryCutKeepsTheEntriesWhoseValuesCameBeforeIt) {
    // The values come in the order i, d, s2, n, b, f, s; s refers to the string s2 brought.
    const Bytes bytes = FromHex(MONO_TABLE);
    const Hashtable full = MonoTable();
    size_t previous = 0;
    // n is the number of bytes kept and stops one short of the full size, so each round lacks at
    // least the end record and must report an error.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        auto table = Read(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), &error);
        EXPECT_FALSE(error.empty()) << n;
        if (n < FIRST_VALUE_END) {
            EXPECT_FALSE(table) << n;
            continue;
        }
        ASSERT_TRUE(table) << n;
        // Each entry that was kept must have its full value; a value cut in half may not appear
        // with a wrong or empty one.
        for (const auto& [key, value] : *table)
            EXPECT_EQ(value, full.Get(key)) << n << " " << key;
        // A longer piece of the file may never give fewer entries than a shorter one.
        EXPECT_GE(table->Count(), previous) << n;
        previous = table->Count();
    }
    EXPECT_EQ(previous, full.Count()) << "only the end record missing";
}

TEST_F(NrbfLogTest, ATableWithoutItsEndRecordIsKeptWhole) {
    Bytes bytes = Stream({{"a", INT_1}, {"c", INT_3}}, {}, false);
    std::string error;
    auto table = Read(bytes, &error);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 2u);
    // The error is set although nothing was lost, so a caller cannot take an error to mean that
    // entries are missing.
    EXPECT_EQ(error, "truncated at byte " + std::to_string(bytes.size()));
    EXPECT_EQ(Logs(), std::vector<std::string>{"settings file broken off (" + error +
                                               "): 0 of 2 entries lost with the rest of the file"});
}

TEST_F(NrbfLogTest, BytesAfterTheEndRecordAreIgnoredAsA_NetRuntimeIgnoresThem) {
    // 30 would be refused as an unknown record type if it were read, so an empty error shows that
    // reading stops at the end record.
    Bytes bytes = FromHex(MONO_TABLE) + Bytes{0x00, 0x30, 0xFF};
    std::string error;
    auto table = Read(bytes, &error);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, MonoTable());
    EXPECT_EQ(error, "");
    EXPECT_TRUE(Logs().empty());
}

TEST_F(NrbfLogTest, ATableWithItsOwnComparerKeepsItsEntries) {
    Bytes bytes = FromHex(MONO_TABLE);
    bytes[COMPARER] = 0x09;  // the comparer: a reference to an object written after the values
    // The null was one byte and a reference takes five, so four are inserted: the id 200, lowest
    // byte first. Everything behind this point moves by four, and the offset constants past
    // COMPARER no longer hold for these bytes.
    bytes.insert(bytes.begin() + COMPARER + 1, {0xC8, 0x00, 0x00, 0x00});
    Bytes comparer = Bytes{0x04} + I32(200) + Text("System.Collections.CaseInsensitiveComparer") + I32(0);
    // Placed before the end record, since nothing after that is read. The class has no members, so
    // neither types nor values follow its count of 0.
    bytes.insert(bytes.end() - 1, comparer.begin(), comparer.end());
    auto table = Read(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, MonoTable());
    EXPECT_EQ(Logs(), std::vector<std::string>{"settings table: its own key comparer is not kept"});
}

TEST_F(NrbfLogTest, KeysAndValuesOfDifferentCountsPairUpAsFarAsTheyGo) {
    Bytes bytes = Stream({{"a", INT_1}, {"b", INT_3}});
    // Counted from the end: one byte of end record, two values of six bytes, then the four bytes
    // of the length itself.
    const size_t valuesLength = bytes.size() - 1 - 12 - 4;  // the values array's length
    bytes = Replace(bytes, valuesLength, {0x01});
    // The value goes together with the count; left in place, it would be read as a record of its
    // own after the array.
    bytes.erase(bytes.end() - 1 - 6, bytes.end() - 1);  // and its second value
    auto table = Read(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 1u);
    EXPECT_EQ(table->Get("a"), SettingValue(1));
    EXPECT_EQ(Logs(), std::vector<std::string>{
                          "settings table of 2 keys and 1 values: 1 entries without a pair dropped"});
}

TEST_F(NrbfLogTest, ManyDroppedEntriesAreNamedUpToALimitAndCountedAfterIt) {
    std::vector<Entry> entries;
    for (int i = 0; i < 30; ++i)
        entries.push_back({"bad " + std::to_string(i), Reference(999)});
    entries.push_back({"good", INT_1});
    auto table = Read(Stream(entries));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 1u);
    std::vector<std::string> logs = Logs();
    // 30 bad entries against a limit of 20 named ones give 20 lines and one more for the other 10.
    ASSERT_EQ(logs.size(), static_cast<size_t>(NrbfReader::MAX_NAMED_DROPS) + 1);
    EXPECT_EQ(logs[0], "settings entry \"bad 0\" dropped: its value is a reference to no object");
    EXPECT_EQ(logs.back(), "settings entries dropped: 10 more");
}

TEST_F(NrbfLogTest, ASharedStringRepeatedBeyondTheFileSizeCostsTheEntriesBeyondIt) {
    // Thousands of values all refer to one 4 kB string: copying it for each would outgrow the file.
    const int count = 2000;
    std::vector<Entry> entries;
    // 120 bytes is close to the most Text can express with its single length byte. The id is far
    // above those of the 2000 keys, which run from 100 to 2099.
    entries.push_back({"k0", StringRecord(1000000, std::string(120, 'y'))});
    for (int i = 1; i < count; ++i)
        entries.push_back({"k" + std::to_string(i), Reference(1000000)});
    Bytes bytes = Stream(entries);
    auto table = Read(bytes);
    ASSERT_TRUE(table);
    EXPECT_GT(table->Count(), 0u);
    EXPECT_LT(table->Count(), static_cast<size_t>(count));
    size_t copied = 0;
    for (const auto& [key, value] : *table)
        copied += key.size() + value.AsString()->size();
    // The stream is about 31 kB, which puts this bound near 129 kB, while 2000 copies of 120 bytes
    // would take 240 kB. So the bound can hold only if some entries are dropped.
    EXPECT_LE(copied, 4 * bytes.size() + 4096);
    EXPECT_NE(Logs().at(0).find("dropped: strings shared beyond the size of the file"), std::string::npos);
}

TEST_F(NrbfLogTest, AHugeRunOfNullsCostsOneStep) {
    // Two thousand million slots in a few bytes: keys and values both null.
    Bytes empty = FromHex(MONO_EMPTY);
    Bytes bytes(empty.begin(), empty.end() - 19);
    // Each array is 14 bytes: a head that claims INT32_MAX elements and one run that fills them
    // all. Setting aside memory for each slot or visiting each would take gigabytes or a very long
    // time, so the run has to be handled as a whole.
    for (int32_t id : {2, 3})
        bytes = bytes + Bytes{0x10} + I32(id) + I32(INT32_MAX) + Bytes{0x0E} + I32(INT32_MAX);
    bytes.push_back(0x0B);
    auto table = Read(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 0u);
    EXPECT_EQ(Logs(), std::vector<std::string>{"2147483647 settings entries dropped: no key"});
}

TEST_F(NrbfLogTest, ObjectsNestedDeeperThanAnyStackAreReadPast) {
    // A chain of 200,000 objects, each the only member of the one before it.
    const int depth = 200000;
    // The first object describes the class with one member of type Object (02). The later ones
    // only point back to object 200 for that description, nine bytes each, so the chain is about
    // 1.8 MB and stays under the size limit.
    Bytes chain = Bytes{0x05} + I32(200) + Text("Game.Node") + I32(1) + Text("next") + Bytes{0x02} + I32(300);
    for (int i = 1; i < depth; ++i) {
        Bytes link = Bytes{0x01} + I32(200 + i) + I32(200);
        // Appended in place: with the + operator the whole chain would be copied for each link.
        chain.insert(chain.end(), link.begin(), link.end());
    }
    // The null is the last object's member and closes all 200,000 at once, so the next record is
    // the value of "c".
    chain.push_back(0x0A);
    auto table = Read(Stream({{"a", INT_1}, {"deep", chain}, {"c", INT_3}}));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Count(), 2u);
    EXPECT_EQ(Logs(), std::vector<std::string>{
                          "settings entry \"deep\" dropped: its value is an object of class Game.Node"});
}

TEST(NrbfReaderTest, RandomDamageNeverCrashes) {
    Bytes bytes = FromHex(MONO_TABLE);
    // A fixed seed gives the same damaged streams on every run, so a failing round can be
    // repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = bytes;
        // One to four bytes are overwritten; a round may hit the same byte twice or write the
        // value that was there, so some streams can stay intact.
        int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        std::string error;
        auto table = NrbfReader::ReadHashtable(damaged.data(), damaged.size(), error);
        // Both may be present when a stream breaks off late; what may not happen is no table and
        // no reason.
        EXPECT_TRUE(table.has_value() || !error.empty());
    }
}

}  // namespace
}  // namespace TavrelGame
