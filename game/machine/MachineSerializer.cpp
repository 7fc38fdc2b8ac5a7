#include "game/machine/MachineSerializer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/economy/GameEvents.h"
#include "game/framework/Constants.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/machine/Pusher.h"
#include "game/storage/FileIoUtility.h"

namespace TavrelGame::GameShuvel {

using engine::Log;
using engine::Str;
using GameItemSerialization::BaseItem;
using GameItemSerialization::DataDef;

namespace {
bool Sane(const engine::Vector3& v) {
    auto ok = [](float c) { return std::isfinite(c) && std::fabs(c) <= MachineSerializer::MAX_COORDINATE; };
    return ok(v.x) && ok(v.y) && ok(v.z);
}
}  // namespace

Machine* MachineSerializer::FindMachine() {
    return Finder::FindObjectInCached<Machine>();
}

ItemManager* MachineSerializer::FindItemManager() {
    return Finder::FindObjectInCached<ItemManager>();
}

std::string MachineSerializer::MachineName() {
    Machine* machine = FindMachine();
    return machine ? machine->m_machineName : std::string();
}

std::string MachineSerializer::UserFullFilePath() {
    return Constants::PersistentDataPath + "/" + FILE_PREFIX + MachineName();
}

std::string MachineSerializer::GameFullFilePath() {
    return FILE_PREFIX + MachineName();
}

std::string MachineSerializer::ToText(const DataDef& data) {
    return engine::JsonWrite(GameItemSerialization::ToJson(data));
}

std::unique_ptr<DataDef> MachineSerializer::Parse(const std::string& text, const std::string& source) {
    engine::Json json;
    std::string error;
    auto data = std::make_unique<DataDef>();
    if (!engine::JsonParse(text, json, &error) || !GameItemSerialization::FromJson(json, *data)) {
        Log::Error(
            Str("parse machine file ", source, " fail: ", error.empty() ? "not a machine record" : error));
        return nullptr;
    }
    return data;
}

void MachineSerializer::SaveMachine(bool async) {
    Machine* machine = FindMachine();
    if (!machine) {
        Log::Error("SaveMachine: no machine in the scene");
        return;
    }
    _dataDef = std::make_unique<DataDef>();
    DataDef& data = *_dataDef;
    if (ItemManager* itemManager = FindItemManager()) {
        const engine::Node* flat = machine->m_flatHeightTr.Get();
        for (GameItem* item : itemManager->GetOnBoardItemList()) {
            // Below the table it is on its way off the edge: neither paid nor kept.
            if (flat && item->GetNode()->GetPosition().y < flat->GetPosition().y) continue;
            std::unique_ptr<BaseItem> record = item->GetSerializationItem();
            item->OnSave(*record);
            data.m_itemDataList.push_back(std::move(record));
        }
    }
    if (Pusher* pusher = machine->m_pusher.Get())
        pusher->OnSaveData(data.pusherPosition, data.isPusherToTarget);
    data.fromResource = false;
    data.version = m_version;

    std::string text = ToText(data);
    _dataDef.reset();
    _save.SaveText(UserFullFilePath(), text, async);
}

void MachineSerializer::WaitSave() {
    _save.WaitSave();
}

void MachineSerializer::LoadData() {
    std::unique_ptr<DataDef> result;
    std::unique_ptr<DataDef> otherVersion;
    const std::string path = UserFullFilePath();
    if (engine::Files::Exists(path) || engine::Files::Exists(path + ".old")) {
        // A damaged file is not the end of the board: its ".old" twin is offered next.
        FileIoUtility::ReadTextWithBackup(path, [&](const std::string& text) {
            std::unique_ptr<DataDef> record = Parse(text, path);
            if (!record) return false;
            if (record->version == m_version) {
                result = std::move(record);
                return true;
            }
            if (!otherVersion) otherVersion = std::move(record);
            return false;
        });
    }
    if (!result) {
        const std::string resource = GameFullFilePath();
        if (engine::Resources::Exists(resource)) {
            Log::Info("Load scene file from res");
            std::shared_ptr<const std::string> text = engine::Resources::LoadText(resource);
            std::unique_ptr<DataDef> record = text ? Parse(*text, resource) : nullptr;
            if (record && record->version == m_version) {
                record->fromResource = true;
                result = std::move(record);
            }
        }
    }
    if (!result) result = std::move(otherVersion);
    // An empty record holds no pusher position: the pusher stays where the scene put it.
    _hasPusherRecord = result && !result->fromResource;
    if (!result) result = std::make_unique<DataDef>();
    _dataDef = std::move(result);
}

void MachineSerializer::RestoreMachineFromSavedata() {
    if (!_dataDef) {
        Log::Error("RestoreMachineFromSavedata: nothing loaded");
        return;
    }
    const DataDef& data = *_dataDef;
    Machine* machine = FindMachine();
    if (!data.fromResource && _hasPusherRecord && machine) {
        if (Pusher* pusher = machine->m_pusher.Get()) {
            if (Sane(data.pusherPosition))
                pusher->OnRestoreData(data.pusherPosition, data.isPusherToTarget);
            else
                Log::Error("machine file: pusher position out of range; the pusher stays where it is");
        }
    }
    ItemManager* itemManager = FindItemManager();
    if (!itemManager) {
        Log::Error("RestoreMachineFromSavedata: no ItemManager in the scene");
        return;
    }
    size_t count = data.m_itemDataList.size();
    if (count > MAX_RESTORED_ITEMS) {
        Log::Error(Str("machine file holds ", count, " items; restoring the first ", MAX_RESTORED_ITEMS));
        count = MAX_RESTORED_ITEMS;
    }
    for (size_t i = 0; i < count; ++i)
        if (const BaseItem* record = data.m_itemDataList[i].get()) RestoreItem(itemManager, *record);
}

bool MachineSerializer::RestoreItem(ItemManager* itemManager, const BaseItem& record) {
    if (!Sane(record.position) || !Sane(record.rotation)) {
        Log::Error(Str("machine file: ", record.name, " lies out of range; skipped"));
        return false;
    }
    Entity* entity = EntityFactory::CreateEntity(record.prefabName, record.name, nullptr);
    auto* item = dynamic_cast<GameItem*>(entity);
    if (!item) {
        // A template that is no board item (an effect) goes straight back.
        if (entity) EntityFactory::DestroyEntity(entity);
        Log::Error(Str("CreateEntity for ", record.name, " fail"));
        return false;
    }
    item->OnRestore(record);
    itemManager->AddOnBoardGameItem(item);
    GameEvents::OnCreateGameItem(item);
    return true;
}

}  // namespace TavrelGame::GameShuvel
