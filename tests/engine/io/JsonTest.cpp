/*
 * Checks how values become JSON text and come back, including numbers that do not fit their
 * target, malformed text and type tags on records. Item with its Write and Read functions stands
 * in for a typical saved record, and RoundTrip sends one float through text and back. The tests
 * compare exact strings or bit patterns, because member order, number format and the sign of zero
 * all matter here.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "engine/io/Json.h"

using namespace engine;

namespace {

enum class Colour { Blue = 0, Purple = 1, Red = 2 };

struct Item {
    Vector3 position;
    // The defaults are deliberate test data: after a read they show which members the text left
    // alone.
    std::string name = "unnamed";
    Colour colour = Colour::Blue;
    int count = 7;
    std::vector<int> list;
};

Json Write(const Item& item) {
    // Members come out in the order they are set, so reordering these calls changes the text that
    // the first test expects.
    Json j = Json::object();
    JsonSet(j, "position", item.position);
    JsonSet(j, "name", item.name);
    JsonSet(j, "colour", item.colour);
    JsonSet(j, "count", item.count);
    JsonSet(j, "list", item.list);
    return j;
}

Item Read(const Json& j) {
    // Reading starts from a default Item and ignores the results of JsonGet, so an absent or
    // mistyped member just keeps its default.
    Item item;
    JsonGet(j, "position", item.position);
    JsonGet(j, "name", item.name);
    JsonGet(j, "colour", item.colour);
    JsonGet(j, "count", item.count);
    JsonGet(j, "list", item.list);
    return item;
}

float RoundTrip(float value) {
    Json j = Json::object();
    JsonSet(j, "v", value);
    Json back;
    EXPECT_TRUE(JsonParse(JsonWrite(j), back));
    // A start value that no caller passes in, so a read that leaves the output alone cannot look
    // like a success.
    float out = -12345.0f;
    EXPECT_TRUE(JsonGet(back, "v", out));
    return out;
}

}  // namespace

TEST(Json, WritesCompactlyInDeclarationOrderWithVectorsAndEnumsAsNumbers) {
    Item item;
    item.position = {1.5f, -2.0f, 0.25f};
    item.name = "Coin";
    item.colour = Colour::Red;
    item.list = {3, 1, 2};
    EXPECT_EQ(
        JsonWrite(Write(item)),
        R"({"position":{"x":1.5,"y":-2.0,"z":0.25},"name":"Coin","colour":2,"count":7,"list":[3,1,2]})");
}

TEST(Json, ReadsMembersByNameAndKeepsDefaultsWhereTheTextIsSilentOrWrong) {
    Json j;
    // The position gives y alone, so x and z keep their 0, and the unknown "extra" member is
    // skipped.
    ASSERT_TRUE(JsonParse(R"({"count":"many","colour":1,"extra":true,"position":{"y":4}})", j));
    Item item = Read(j);
    EXPECT_EQ(item.count, 7);  // a string is not a number
    EXPECT_EQ(item.colour, Colour::Purple);
    EXPECT_EQ(item.name, "unnamed");
    EXPECT_EQ(item.position, Vector3(0, 4, 0));
}

TEST(Json, NumbersOutOfRangeAreClampedNotUndefined) {
    struct Case {
        const char* text;
        int expected;
    };
    // The cases cover a double far beyond int, an integer too large for 64 bits, one that fits 64
    // bits but not 32, and a fraction, which is cut rather than rounded: 41.9 gives 41. Clamping
    // still counts as a successful read.
    for (Case c :
         {Case{"1e300", std::numeric_limits<int>::max()}, Case{"-1e300", std::numeric_limits<int>::min()},
          Case{"99999999999999999999", std::numeric_limits<int>::max()},
          Case{"-9223372036854775808", std::numeric_limits<int>::min()}, Case{"41.9", 41}}) {
        Json j;
        ASSERT_TRUE(JsonParse(std::string("{\"v\":") + c.text + "}", j)) << c.text;
        int v = 0;
        EXPECT_TRUE(JsonGet(j, "v", v));
        EXPECT_EQ(v, c.expected) << c.text;
    }
    Json j;
    ASSERT_TRUE(JsonParse(R"({"v":1e300})", j));
    float f = 0;
    EXPECT_TRUE(JsonGet(j, "v", f));
    // A double too large for a float becomes the largest finite float, not infinity.
    EXPECT_EQ(f, FLT_MAX);
}

TEST(Json, FloatsReadBackAsTheSameFloatAndPrintShort) {
    // Bits are compared instead of values, because -0.0f == 0.0f would hide a lost sign. The list
    // also holds the smallest normal and the smallest subnormal float.
    for (float f :
         {0.1f, 1.0f / 3.0f, -0.0f, FLT_MIN, FLT_MAX, FLT_TRUE_MIN, 16777216.0f, 3.4028e38f, -7.5e-12f})
        EXPECT_EQ(std::bit_cast<uint32_t>(RoundTrip(f)), std::bit_cast<uint32_t>(f)) << f;

    std::mt19937 random(42);
    for (int i = 0; i < 20000; ++i) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Random bit patterns include infinities and NaNs. JSON has no notation for them, so they
        // are left out here; NaN is checked below, where it is written as 0.0.
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(std::bit_cast<uint32_t>(RoundTrip(f)), std::bit_cast<uint32_t>(f)) << f;
    }
    // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to choose the
    // shortest text that still gives the same float.
    EXPECT_EQ(JsonWrite(JsonFloat(0.1f)), "0.1");
    EXPECT_EQ(JsonWrite(JsonFloat(-3.7f)), "-3.7");
    EXPECT_EQ(JsonWrite(JsonFloat(std::numeric_limits<float>::quiet_NaN())), "0.0");
}

TEST(Json, TypeTagIsWrittenFirstAndOnlyWhenTheKindDiffers) {
    const std::string base = JsonTypeName("GameItemSerialization.BaseItem", "Game");
    const std::string derived = JsonTypeName("GameItemSerialization.ExpItem", "Game");
    Json body = Json::object();
    body["position"] = ToJson(Vector3(1, 2, 3));
    body["expType"] = 2;

    // A record of the base kind gets no tag, and reading its kind then gives an empty string.
    Json plain = JsonTagRecord(body, base, base);
    EXPECT_EQ(plain.find(JSON_TYPE_MEMBER), plain.end());
    EXPECT_EQ(JsonRecordKind(plain), "");

    Json tagged = JsonTagRecord(body, derived, base);
    EXPECT_EQ(
        JsonWrite(tagged),
        R"({"$type":"GameItemSerialization.ExpItem, Game","position":{"x":1.0,"y":2.0,"z":3.0},"expType":2})");
    Json back;
    ASSERT_TRUE(JsonParse(JsonWrite(tagged), back));
    // The tag holds "type, assembly", but the kind that is read back is just the part before the
    // comma.
    EXPECT_EQ(JsonRecordKind(back), "GameItemSerialization.ExpItem");
    // Retagging replaces the tag rather than writing two.
    EXPECT_EQ(JsonTagRecord(tagged, derived + "2", base).count(JSON_TYPE_MEMBER), 1u);
}

TEST(Json, BadTextIsRefusedWithAReasonAndNeverThrows) {
    // In order: empty text, an unclosed object, a brace too many, a misspelt literal, a trailing
    // comma, bytes that are not UTF-8, and a number too large for a double.
    for (const char* text : {"", "{", "{\"a\":1}}", "{\"a\":tru}", "[1,2,]", "\xff\xfe", "1e999"}) {
        Json j;
        std::string error;
        EXPECT_FALSE(JsonParse(text, j, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Json, DeepNestingIsRefusedButBracketsInsideStringsDoNotCount) {
    Json j;
    // The brackets are balanced, so this text is well formed and depth is the sole reason to
    // refuse it. Without a limit, a recursive parser could run out of stack.
    std::string deep(100000, '[');
    EXPECT_FALSE(JsonParse(deep + std::string(100000, ']'), j));
    std::string text = "{\"a\":\"" + std::string(1000, '[') + "\"}";
    ASSERT_TRUE(JsonParse(text, j));
    EXPECT_EQ(j["a"].get<std::string>().size(), 1000u);
}

TEST(Json, OutputIsAsciiEvenForTextThatIsNot) {
    Json j = Json::object();
    j["name"] = "caf\xc3\xa9";
    j["broken"] = "a\xffz";
    std::string text = JsonWrite(j);
    for (char c : text)
        EXPECT_GE(static_cast<signed char>(c), 0) << text;
    EXPECT_NE(text.find("caf\\u00e9"), std::string::npos) << text;
}
