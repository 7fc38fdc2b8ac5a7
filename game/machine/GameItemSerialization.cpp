/*
 * Turns the machine record into JSON and back. Writing goes through BaseItem::ToJson, which calls
 * the virtual WriteOwnMembers for what a derived kind adds; reading goes through ReadItem, which
 * picks the class from the tag before the virtual ReadMembers fills it. A new record kind
 * therefore needs its own class name, its overrides and a branch in ReadItem, or its records are
 * skipped on load.
 */
#include "game/machine/GameItemSerialization.h"

#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel::GameItemSerialization {

std::string TypeTag(std::string_view className) {
    return engine::JsonTypeName(className, MODULE_NAME);
}

engine::Json BaseItem::ToJson() const {
    engine::Json j = engine::Json::object();
    // ReadItem takes a record without a kind as a BaseItem, so a plain item needs no tag.
    if (ClassName() != BaseItem::CLASS_NAME) j[engine::JSON_TYPE_MEMBER] = TypeTag(ClassName());
    WriteOwnMembers(j);
    engine::JsonSet(j, "position", position);
    engine::JsonSet(j, "rotation", rotation);
    engine::JsonSet(j, "name", name);
    engine::JsonSet(j, "prefabName", prefabName);
    return j;
}

void BaseItem::ReadMembers(const engine::Json& j) {
    engine::JsonGet(j, "position", position);
    engine::JsonGet(j, "rotation", rotation);
    engine::JsonGet(j, "name", name);
    engine::JsonGet(j, "prefabName", prefabName);
}

void ExpItem::WriteOwnMembers(engine::Json& j) const {
    engine::JsonSet(j, "expType", expType);
}

void ExpItem::ReadMembers(const engine::Json& j) {
    // This override hides the base version, so the shared members must be read by an explicit
    // call; on writing, ToJson adds them itself.
    BaseItem::ReadMembers(j);
    engine::JsonGet(j, "expType", expType);
}

void PrizeItem::WriteOwnMembers(engine::Json& j) const {
    engine::JsonSet(j, "prizeColor", prizeColor);
}

void PrizeItem::ReadMembers(const engine::Json& j) {
    BaseItem::ReadMembers(j);
    engine::JsonGet(j, "prizeColor", prizeColor);
}

std::unique_ptr<BaseItem> ReadItem(const engine::Json& j) {
    if (!j.is_object()) return nullptr;
    std::string kind = engine::JsonRecordKind(j);
    std::unique_ptr<BaseItem> item;
    // An unknown kind gives none rather than a plain item, so that FromJson can count it as
    // unreadable.
    if (kind.empty() || kind == BaseItem::CLASS_NAME)
        item = std::make_unique<BaseItem>();
    else if (kind == ExpItem::CLASS_NAME)
        item = std::make_unique<ExpItem>();
    else if (kind == PrizeItem::CLASS_NAME)
        item = std::make_unique<PrizeItem>();
    else
        return nullptr;
    item->ReadMembers(j);
    return item;
}

engine::Json ToJson(const DataDef& data) {
    engine::Json j = engine::Json::object();
    engine::JsonSet(j, "version", data.version);
    engine::JsonSet(j, "fromResource", data.fromResource);
    engine::JsonSet(j, "pusherPosition", data.pusherPosition);
    engine::JsonSet(j, "isPusherToTarget", data.isPusherToTarget);
    engine::Json items = engine::Json::array();
    for (const std::unique_ptr<BaseItem>& item : data.m_itemDataList)
        if (item) items.push_back(item->ToJson());
    j["m_itemDataList"] = std::move(items);
    return j;
}

bool FromJson(const engine::Json& j, DataDef& data) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "version", data.version);
    engine::JsonGet(j, "fromResource", data.fromResource);
    engine::JsonGet(j, "pusherPosition", data.pusherPosition);
    engine::JsonGet(j, "isPusherToTarget", data.isPusherToTarget);
    auto list = j.find("m_itemDataList");
    // Without a readable array the items already in `data` stay; with one they are replaced.
    if (list != j.end() && list->is_array()) {
        data.m_itemDataList.clear();
        data.m_itemDataList.reserve(list->size());
        size_t unreadable = 0;
        for (const engine::Json& record : *list) {
            if (std::unique_ptr<BaseItem> item = ReadItem(record))
                data.m_itemDataList.push_back(std::move(item));
            else
                ++unreadable;
        }
        // Bad records do not fail the load: 3 out of 40 leave 37 items in file order, one log line
        // and a result of true.
        if (unreadable > 0)
            engine::Log::Error(
                engine::Str("machine record: skipped ", unreadable, " unreadable item records"));
    }
    return true;
}

}  // namespace TavrelGame::GameShuvel::GameItemSerialization
