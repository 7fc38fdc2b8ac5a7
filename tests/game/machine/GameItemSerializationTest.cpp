/*
 * Checks the saved form of the board: records for plain items, experience coins and prizes, and
 * the root object that holds them together with the pusher's state. Derived records carry a type
 * tag, by which the reader picks the class to create; a record without one becomes a plain item.
 * The tests cover the written layout, a full trip through text and back, and input that is partly
 * unreadable.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"
#include "game/machine/GameItemSerialization.h"

namespace {

using namespace TavrelGame::GameShuvel;
using namespace TavrelGame::GameShuvel::GameItemSerialization;
using engine::Json;
using TavrelGame::EntityName;

TEST(GameItemSerializationTest, DerivedRecordsStartWithTheirTypeTagAndPlainOnesCarryNone) {
    BaseItem plain;
    plain.name = "GoldCoin";
    plain.prefabName = EntityName::GoldCoin;
    ExpItem exp;
    exp.expType = ExpType::Exp75;
    PrizeItem prize;
    prize.prizeColor = PrizeColor::Red;
    prize.name = "Prize_2";

    Json p = plain.ToJson();
    EXPECT_FALSE(p.contains("$type"));
    // The order of members is part of the format: a plain record opens with its position, a
    // derived one with its tag.
    EXPECT_EQ(p.begin().key(), "position");
    // Enum values are written as numbers, so renumbering an enum would change the meaning of saved
    // boards.
    EXPECT_EQ(p["prefabName"], 1);

    Json e = exp.ToJson();
    EXPECT_EQ(e.begin().key(), "$type");
    EXPECT_EQ(e["$type"], "GameItemSerialization.ExpItem, coinpusher");
    EXPECT_EQ(e["expType"], 4);

    Json z = prize.ToJson();
    EXPECT_EQ(z.begin().key(), "$type");
    EXPECT_EQ(z["$type"], "GameItemSerialization.PrizeItem, coinpusher");
    EXPECT_EQ(z["prizeColor"], 2);
    // The prefab was never set on this prize and is written as 0; the name is what tells which
    // prize it is.
    EXPECT_EQ(z["prefabName"], 0);
    EXPECT_EQ(z["name"], "Prize_2");
}

TEST(GameItemSerializationTest, TheRootRoundTripsWithEveryRecordKind) {
    DataDef data;
    data.version = 3;
    data.pusherPosition = {0.25f, 0.5f, -3.1f};
    data.isPusherToTarget = true;
    auto a = std::make_unique<BaseItem>();
    a->position = {1.5f, 0.06f, -2};
    a->rotation = {0, 270.5f, 0};
    a->name = "GoldCoin";
    a->prefabName = EntityName::GoldCoin;
    auto b = std::make_unique<ExpItem>();
    b->expType = ExpType::ExpRandom;
    b->prefabName = EntityName::ExpCoin;
    auto c = std::make_unique<PrizeItem>();
    c->prizeColor = PrizeColor::Green;
    c->name = "Prize_10";
    // The list owns its records, so a, b and c are null after these moves and the checks below
    // read from the list that was loaded.
    data.m_itemDataList.push_back(std::move(a));
    data.m_itemDataList.push_back(std::move(b));
    data.m_itemDataList.push_back(std::move(c));

    std::string text = engine::JsonWrite(ToJson(data));
    // Compact: no line breaks, no space between members (the type tag's own text has one).
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find("\": "), std::string::npos);
    EXPECT_EQ(text.find(", \""), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and with it the order of the first three members.
    EXPECT_EQ(text.rfind("{\"version\":3,\"fromResource\":false,\"pusherPosition\":", 0), 0u) << text;

    Json parsed;
    ASSERT_TRUE(engine::JsonParse(text, parsed));
    DataDef back;
    ASSERT_TRUE(FromJson(parsed, back));
    EXPECT_EQ(back.version, 3);
    EXPECT_EQ(back.pusherPosition, data.pusherPosition);
    EXPECT_TRUE(back.isPusherToTarget);
    ASSERT_EQ(back.m_itemDataList.size(), 3u);
    // An untagged record has to come back as the base class itself, not merely as something
    // convertible to it.
    EXPECT_EQ(back.m_itemDataList[0]->ClassName(), BaseItem::CLASS_NAME);
    EXPECT_EQ(back.m_itemDataList[0]->position, engine::Vector3(1.5f, 0.06f, -2));
    EXPECT_EQ(back.m_itemDataList[0]->rotation.y, 270.5f);
    // The list holds base pointers, so the cast shows that the tag led to the right derived class;
    // it yields null for another kind.
    auto* exp = dynamic_cast<ExpItem*>(back.m_itemDataList[1].get());
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->expType, ExpType::ExpRandom);
    EXPECT_EQ(exp->prefabName, EntityName::ExpCoin);
    auto* prize = dynamic_cast<PrizeItem*>(back.m_itemDataList[2].get());
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->prizeColor, PrizeColor::Green);
    EXPECT_EQ(prize->name, "Prize_10");
}

TEST(GameItemSerializationTest, ReadersMatchMembersByNameAndSkipWhatTheyCannotRead) {
    Json parsed;
    // Four entries, of which the unknown tag and the bare number are dropped without failing the
    // whole read. The last one has a known class name with a different module name behind the
    // comma.
    ASSERT_TRUE(engine::JsonParse(
        R"({"m_itemDataList":[
              {"name":"GoldCoin","prefabName":1,"position":{"z":2,"x":1}},
              {"$type":"GameItemSerialization.Unknown, coinpusher","name":"x"},
              7,
              {"$type":"GameItemSerialization.ExpItem, SomeOtherModule","expType":2}],
            "isPusherToTarget":"yes","version":3})",
        parsed));
    DataDef data;
    ASSERT_TRUE(FromJson(parsed, data));
    EXPECT_EQ(data.version, 3);
    EXPECT_FALSE(data.isPusherToTarget) << "a member of the wrong kind keeps its default";
    // The experience coin is fourth in the text but second in the list, since skipped entries
    // leave no gap.
    ASSERT_EQ(data.m_itemDataList.size(), 2u);
    // x and z are matched by name although they come in reverse order, and the absent y stays 0.
    EXPECT_EQ(data.m_itemDataList[0]->position, engine::Vector3(1, 0, 2));
    auto* exp = dynamic_cast<ExpItem*>(data.m_itemDataList[1].get());
    ASSERT_NE(exp, nullptr) << "the module part of the tag does not decide the kind";
    EXPECT_EQ(exp->expType, ExpType::Exp30);

    DataDef untouched;
    // The root has to be an object; an array makes the read as a whole report failure.
    EXPECT_FALSE(FromJson(Json::array(), untouched));
}

}  // namespace
