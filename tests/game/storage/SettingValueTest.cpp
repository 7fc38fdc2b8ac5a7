/*
 * Checks a value that holds one of sixteen typed kinds or nothing at all. The first test builds
 * one value per kind and compares each with all the others, so that no kind converts silently into
 * another. The remaining tests cover the kinds with a restricted range: decimals, characters and
 * dates. Input outside the range gives an empty value, which IsNone reports, and not an exception
 * or a clamped number.
 */
#include "game/storage/SettingValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace TavrelGame {
namespace {

using Kind = SettingValue::Kind;

// Which accessors answer for a value: each kind answers only its own.
std::vector<Kind> Answers(const SettingValue& v) {
    std::vector<Kind> out;
    // Collects each accessor that answers, so a value answering for two kinds shows up as a list
    // of two.
    auto note = [&](bool answers, Kind k) {
        if (answers) out.push_back(k);
    };
    note(v.AsBool().has_value(), Kind::Bool);
    note(v.AsInt().has_value(), Kind::Int);
    note(v.AsFloat().has_value(), Kind::Float);
    note(v.AsDouble().has_value(), Kind::Double);
    note(v.AsString() != nullptr, Kind::String);
    note(v.AsByte().has_value(), Kind::Byte);
    note(v.AsSByte().has_value(), Kind::SByte);
    note(v.AsChar().has_value(), Kind::Char);
    note(v.AsShort().has_value(), Kind::Short);
    note(v.AsUShort().has_value(), Kind::UShort);
    note(v.AsUInt().has_value(), Kind::UInt);
    note(v.AsLong().has_value(), Kind::Long);
    note(v.AsULong().has_value(), Kind::ULong);
    note(v.AsDecimal() != nullptr, Kind::Decimal);
    note(v.AsTimeSpanTicks().has_value(), Kind::TimeSpan);
    note(v.AsDateTimeData().has_value(), Kind::DateTime);
    return out;
}

TEST(SettingValueTest, EachKindAnswersOnlyItsOwnAccessorAndEqualsOnlyItsOwnKind) {
    // The order must match the enumerators of Kind, because the loop below casts the index to the
    // expected kind. The empty value comes first, as kind 0.
    const std::vector<SettingValue> values = {
        SettingValue(),
        SettingValue(true),
        SettingValue(1),
        SettingValue(1.0f),
        SettingValue(1.0),
        SettingValue("1"),
        SettingValue::Byte(1),
        SettingValue::SByte(1),
        SettingValue::Char(1),
        SettingValue::Short(1),
        SettingValue::UShort(1),
        SettingValue::UInt(1),
        SettingValue::Long(1),
        SettingValue::ULong(1),
        SettingValue::Decimal("1"),
        SettingValue::TimeSpan(1),
        SettingValue::DateTimeData(1),
    };
    for (size_t i = 0; i < values.size(); ++i) {
        const Kind kind = static_cast<Kind>(i);
        EXPECT_EQ(values[i].GetKind(), kind) << values[i].ToString();
        EXPECT_EQ(Answers(values[i]), i == 0 ? std::vector<Kind>{} : std::vector<Kind>{kind})
            << values[i].ToString();
        // Apart from the empty value, all of them hold 1, true or the text "1", so only the kind
        // can tell them apart: Int 1 must differ from Long 1.
        for (size_t j = 0; j < values.size(); ++j)
            EXPECT_EQ(values[i] == values[j], i == j) << values[i].ToString() << " " << values[j].ToString();
    }
}

// Decimal text, and the text it is kept as (none when no .NET decimal reads it).
struct DecimalCase {
    const char* text;
    std::optional<std::string> kept;
};

TEST(SettingValueTest, DecimalsKeepTheTextA_NetRuntimeGivesThem) {
    // The largest decimal is 2^96 - 1, which ends in 335; 336 is refused. 28 decimal places are
    // kept and a 29th is refused, not rounded. Leading zeros and the sign of a zero are dropped
    // while trailing zeros stay, so 007.50 becomes 7.50 and -0.00 becomes 0.00.
    const DecimalCase cases[] = {
        {"0", "0"},
        {"-123.4500", "-123.4500"},
        {"007.50", "7.50"},
        {"-0.00", "0.00"},
        {"-0", "0"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
        {"00000000000000000000000000000000001", "1"},
        {"79228162514264337593543950336", std::nullopt},
        {"0.00000000000000000000000000001", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"1e5", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1,000", std::nullopt},
        {"NaN", std::nullopt},
    };
    for (const DecimalCase& c : cases) {
        SettingValue d = SettingValue::Decimal(c.text);
        if (!c.kept) {
            EXPECT_TRUE(d.IsNone()) << c.text;
            continue;
        }
        // An assertion that stops the test, as the next line dereferences the pointer.
        ASSERT_NE(d.AsDecimal(), nullptr) << c.text;
        EXPECT_EQ(*d.AsDecimal(), *c.kept) << c.text;
    }
}

TEST(SettingValueTest, CharsAreWholeCharacters) {
    // 0xD800 to 0xDFFF are surrogates, halves of a UTF-16 pair and no characters by themselves.
    // The test takes both ends of that range and the neighbour just outside each.
    EXPECT_EQ(SettingValue::Char(u'\ud7ff').AsChar(), u'\ud7ff');
    EXPECT_TRUE(SettingValue::Char(0xD800).IsNone());
    EXPECT_TRUE(SettingValue::Char(0xDFFF).IsNone());
    EXPECT_EQ(SettingValue::Char(u'\ue000').AsChar(), u'\ue000');
}

TEST(SettingValueTest, DatesKeepTheirKindBitsAndReadAsTheGamesDates) {
    const uint64_t ticks = 638970426000000000ULL;
    // Indexed by the top two bits of the data: 0 is unspecified, 1 is UTC, and both 2 and 3 read
    // as local.
    const DateTime::Kind kinds[] = {DateTime::Kind::Unspecified, DateTime::Kind::Utc, DateTime::Kind::Local,
                                    DateTime::Kind::Local};
    for (uint64_t bits = 0; bits < 4; ++bits) {
        SettingValue v = SettingValue::DateTimeData(bits << 62 | ticks);
        // The raw data comes back unchanged, so 2 and 3 stay distinct although both read as the
        // same local date.
        EXPECT_EQ(v.AsDateTimeData(), bits << 62 | ticks);
        EXPECT_EQ(v.AsDateTime(), DateTime(static_cast<int64_t>(ticks), kinds[bits])) << bits;
    }
    // The way back sets the kind bits too: UTC gives 1 in the top two bits, above the ticks.
    EXPECT_EQ(SettingValue::FromDateTime(DateTime(static_cast<int64_t>(ticks), DateTime::Kind::Utc)),
              SettingValue::DateTimeData(1ULL << 62 | ticks));
    EXPECT_FALSE(SettingValue::DateTimeData(DateTime::MaxTicks).IsNone());
    // One tick past the maximum still fits into the 62 tick bits, so the range needs a check of
    // its own.
    EXPECT_TRUE(SettingValue::DateTimeData(DateTime::MaxTicks + 1).IsNone());
    // The same limit holds with kind bits set: the low 62 bits, all ones here, are compared
    // without them.
    EXPECT_TRUE(SettingValue::DateTimeData(2ULL << 62 | 0x3FFF'FFFF'FFFF'FFFFULL).IsNone());
}

}  // namespace
}  // namespace TavrelGame
