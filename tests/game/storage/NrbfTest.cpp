#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/storage/NrbfReader.h"
#include "game/storage/NrbfWriter.h"

namespace TavrelGame {
namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::optional<Hashtable> Read(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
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

TEST(NrbfReaderTest, ReadsATableAsA_NetRuntimeWritesIt) {
    std::string error;
    auto table = Read(FromHex(MONO_TABLE), &error);
    ASSERT_TRUE(table) << error;
    Hashtable expected;
    expected.Set("b", true);
    expected.Set("i", 42);
    expected.Set("f", 1.5f);
    expected.Set("d", 2.25);
    expected.Set("s", "hello");
    expected.Set("s2", "hello");
    expected.Set("n", SettingValue());
    EXPECT_EQ(*table, expected);
}

TEST(NrbfWriterTest, WritesAnEmptyTableByteForByteAsA_NetRuntimeDoes) {
    EXPECT_EQ(NrbfWriter::Serialize(Hashtable()), FromHex(MONO_EMPTY));
}

TEST(NrbfWriterTest, RecordsTheBucketCountAndVersionA_NetTableWouldHave) {
    // Seven insertions grow a new table twice, to 17 buckets, and leave version 9.
    auto table = Read(FromHex(MONO_TABLE));
    ASSERT_TRUE(table);
    std::vector<uint8_t> ours = NrbfWriter::Serialize(*table);
    std::vector<uint8_t> theirs = FromHex(MONO_TABLE);
    const size_t membersEnd = 0xD3;  // the class record up to the Keys reference
    ASSERT_GT(ours.size(), membersEnd);
    EXPECT_EQ(std::vector<uint8_t>(ours.begin(), ours.begin() + membersEnd),
              std::vector<uint8_t>(theirs.begin(), theirs.begin() + membersEnd));
}

TEST(NrbfRoundTripTest, EveryValueKindComesBackUnchanged) {
    Hashtable table;
    table.Set("PUZZLE_LEFT_TIME", 123.25f);
    table.Set("CURRENT_EPISODE_NAME", "Episode_2");
    table.Set("Unlock_Episode_2", true);
    table.Set("Reward_Lock", false);
    table.Set("count", -7);
    table.Set("max", INT32_MAX);
    table.Set("ratio", 1.0 / 3.0);
    table.Set("nan", std::nanf(""));
    table.Set("", "");
    table.Set("unicode \u00e9\u4e2d", "\u00fc\U0001F600");
    table.Set("long", std::string(300, 'x'));
    table.Set("none", SettingValue());
    auto back = Read(NrbfWriter::Serialize(table));
    ASSERT_TRUE(back);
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

// A valid stream with one change, and what the reader must say about it.
struct HostileCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
};
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<uint8_t> Insert(std::vector<uint8_t> bytes, size_t at, size_t remove,
                            std::initializer_list<uint8_t> with) {
    auto pos = bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + remove));
    bytes.insert(pos, with.begin(), with.end());
    return bytes;
}

std::vector<uint8_t> Replace(std::vector<uint8_t> bytes, size_t at, std::initializer_list<uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// Offsets in MONO_TABLE.
constexpr size_t COMPARER = 0xCD;       // the Comparer's ObjectNull
constexpr size_t VALUES_MEMBER = 0xD8;  // the Values member's reference
constexpr size_t KEYS_ARRAY = 0xDD;     // the keys' ArraySingleObject record
constexpr size_t FIRST_KEY = 0xE6;      // the first key's BinaryObjectString record
constexpr size_t VALUES_ARRAY = 0x118;  // the values' ArraySingleObject record

class NrbfHostileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(NrbfHostileTest, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(Read(GetParam().bytes(), &error));
    EXPECT_FALSE(error.empty());
}

std::vector<uint8_t> Mono() {
    return FromHex(MONO_TABLE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NrbfHostileTest,
    ::testing::Values(
        HostileCase{"Empty", [] { return std::vector<uint8_t>{}; }},
        HostileCase{"JsonText",
                    [] {
                        return std::vector<uint8_t>{'{', '}'};
                    }},
        HostileCase{"OtherVersion", [] { return Replace(Mono(), 9, {2}); }},
        HostileCase{"OtherClass", [] { return Replace(Mono(), 0x1C, {'X'}); }},
        HostileCase{"RootIsNotTheTable", [] { return Replace(Mono(), 1, {7}); }},
        HostileCase{"KeysArrayAnHugeLength",
                    [] {
                        return Replace(Mono(), KEYS_ARRAY + 5, {0xFF, 0xFF, 0xFF, 0x7F});
                    }},
        HostileCase{"NegativeArrayLength",
                    [] {
                        return Replace(Mono(), KEYS_ARRAY + 5, {0xFF, 0xFF, 0xFF, 0xFF});
                    }},
        HostileCase{"StringLongerThanTheFile",
                    [] {
                        return Replace(Mono(), FIRST_KEY + 5, {0xFF, 0xFF, 0x03});
                    }},
        HostileCase{"StringLengthOverflows",
                    [] {
                        return Replace(Mono(), FIRST_KEY + 5, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
                    }},
        HostileCase{"NullKey",
                    [] {
                        return Replace(Mono(), FIRST_KEY, {0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A});
                    }},
        HostileCase{"TwoObjectsOneId", [] { return Replace(Mono(), FIRST_KEY + 8, {0x04}); }},
        HostileCase{"ValuesAreTheTableItself", [] { return Replace(Mono(), VALUES_MEMBER + 1, {0x01}); }},
        HostileCase{"ReferenceToNothing", [] { return Replace(Mono(), VALUES_MEMBER + 1, {0x63}); }},
        HostileCase{"KeysAndValuesDiffer", [] { return Replace(Mono(), VALUES_ARRAY + 5, {0x06}); }},
        HostileCase{"UnknownBoxedKind", [] { return Replace(Mono(), VALUES_ARRAY + 10, {0x09}); }},
        HostileCase{"ComparerGiven",
                    [] {
                        return Insert(Mono(), COMPARER, 1, {0x09, 0x02, 0x00, 0x00, 0x00});
                    }},
        HostileCase{"NoMessageEnd",
                    [] {
                        auto b = Mono();
                        b.pop_back();
                        return b;
                    }},
        HostileCase{"DataAfterTheEnd",
                    [] {
                        auto b = Mono();
                        b.push_back(0);
                        return b;
                    }},
        HostileCase{"NullRunPastTheArray",
                    [] {
                        return Replace(Mono(), VALUES_ARRAY + 9, {0x0D, 0x08});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReaderTest, EveryTruncationIsRefused) {
    std::vector<uint8_t> bytes = FromHex(MONO_TABLE);
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(Read(cut)) << n;
    }
}

TEST(NrbfReaderTest, ASharedStringRepeatedBeyondTheFileSizeIsRefused) {
    // One long string, then thousands of keys... the values all reference it.
    Hashtable table;
    const int count = 2000;
    for (int i = 0; i < count; ++i)
        table.Set("k" + std::to_string(i), 1);
    std::vector<uint8_t> bytes = NrbfWriter::Serialize(table);
    // Rewrite every value (MemberPrimitiveTyped Int32, 6 bytes) as a reference to one 4 kB string.
    std::vector<uint8_t> out(bytes.begin(), bytes.end());
    const std::vector<uint8_t> boxed = {0x08, 0x08, 0x01, 0x00, 0x00, 0x00};
    auto valuesAt = std::search(out.begin() + 20, out.end(), boxed.begin(), boxed.end());
    ASSERT_NE(valuesAt, out.end());
    std::vector<uint8_t> values;
    std::string big(4000, 'y');
    values.insert(values.end(), {0x06, 0x40, 0x42, 0x0F, 0x00, 0xA0, 0x1F});  // id 1000000, length 4000
    values.insert(values.end(), big.begin(), big.end());
    for (int i = 1; i < count; ++i)
        values.insert(values.end(), {0x09, 0x40, 0x42, 0x0F, 0x00});
    values.push_back(0x0B);
    out.erase(valuesAt, out.end());
    out.insert(out.end(), values.begin(), values.end());
    std::string error;
    EXPECT_FALSE(Read(out, &error));
    EXPECT_NE(error.find("shared"), std::string::npos) << error;
}

TEST(NrbfReaderTest, RandomDamageNeverCrashes) {
    std::vector<uint8_t> bytes = FromHex(MONO_TABLE);
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = bytes;
        int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        std::string error;
        auto table = NrbfReader::ReadHashtable(damaged.data(), damaged.size(), error);
        EXPECT_TRUE(table.has_value() || !error.empty());
    }
}

}  // namespace
}  // namespace TavrelGame
