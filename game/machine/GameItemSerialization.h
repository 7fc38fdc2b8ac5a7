#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/math/Vector3.h"
#include "game/economy/ExpType.h"
#include "game/framework/EntityName.h"
#include "game/prizes/PrizeColor.h"

// The records of the machine file ("Scene_" + machine name): the board as it
// lay when the game saved. Members keep their field names; a record of a
// derived kind starts with "$type" ("GameItemSerialization.ExpItem, coinpusher").
namespace TavrelGame::GameShuvel::GameItemSerialization {

// The program module named in the type tags.
inline constexpr std::string_view MODULE_NAME = "coinpusher";

// One item lying on the table.
class BaseItem {
public:
    static constexpr std::string_view CLASS_NAME = "GameItemSerialization.BaseItem";

    virtual ~BaseItem() = default;

    engine::Vector3 position;
    // World Euler angles in degrees.
    engine::Vector3 rotation;
    // The item's node name (how prizes and puzzle pieces are found again).
    std::string name;
    // None for templates that are found by name.
    EntityName prefabName = EntityName::None;

    // The full class name that the "$type" tag carries.
    virtual std::string_view ClassName() const { return CLASS_NAME; }
    // The record as a JSON object, tagged when it is of a derived kind.
    engine::Json ToJson() const;
    // Reads the members that are there; the rest keep their defaults.
    virtual void ReadMembers(const engine::Json& j);

protected:
    // The members of the kind itself, written after the tag and before the base members.
    virtual void WriteOwnMembers(engine::Json& /*j*/) const {}
};

// An experience coin: its experience kind.
class ExpItem : public BaseItem {
public:
    static constexpr std::string_view CLASS_NAME = "GameItemSerialization.ExpItem";

    ExpType expType = ExpType::Invalid;

    std::string_view ClassName() const override { return CLASS_NAME; }
    void ReadMembers(const engine::Json& j) override;

protected:
    void WriteOwnMembers(engine::Json& j) const override;
};

// A prize: its colour.
class PrizeItem : public BaseItem {
public:
    static constexpr std::string_view CLASS_NAME = "GameItemSerialization.PrizeItem";

    PrizeColor prizeColor = PrizeColor::Blue;

    std::string_view ClassName() const override { return CLASS_NAME; }
    void ReadMembers(const engine::Json& j) override;

protected:
    void WriteOwnMembers(engine::Json& j) const override;
};

// The whole machine file.
class DataDef {
public:
    int version = 0;
    // Set on load when the record came from the default board; always written false.
    bool fromResource = false;
    engine::Vector3 pusherPosition;
    bool isPusherToTarget = false;
    // In the order the items came to rest.
    std::vector<std::unique_ptr<BaseItem>> m_itemDataList;
};

// The "$type" text of a record class.
std::string TypeTag(std::string_view className);
// An item record of the kind its tag names (a plain BaseItem without a tag);
// none for a value that is not an object or a tag that names no record kind.
std::unique_ptr<BaseItem> ReadItem(const engine::Json& j);

engine::Json ToJson(const DataDef& data);
// False when `j` is not an object; items that cannot be read are left out.
bool FromJson(const engine::Json& j, DataDef& data);

}  // namespace TavrelGame::GameShuvel::GameItemSerialization
