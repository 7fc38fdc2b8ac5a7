#include "game/storage/GameData.h"

#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "game/framework/Constants.h"
#include "game/storage/FileIoUtility.h"

namespace TavrelGame {

std::string GameData::GetFilePath() {
    const std::string& folder = Constants::PersistentDataPath.empty() ? engine::Device::PersistentDataPath()
                                                                      : Constants::PersistentDataPath;
    return folder + "/savedata.bin";
}

void GameData::Load() {
    m_save.WaitSave();  // a write still running must not be read half-done
    auto table = FileIoUtility::LoadFromPath(GetFilePath());
    _value = table ? std::move(*table) : Hashtable();
    _isDirty = false;
    _isLoaded = true;
}

GameData& GameData::SetValue(const std::string& key, SettingValue value) {
    // Only the main thread touches the table: a background write works on its own snapshot.
    _isDirty = true;
    _value.Set(key, std::move(value));
    return *this;
}

void GameData::Save() {
    if (!_isDirty) return;
    _isDirty = false;
    _lastSaveTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    m_save.Save(GetFilePath(), FileIoUtility::Serialize(_value), true);
}

void GameData::WaitSave() {
    m_save.WaitSave();
}

}  // namespace TavrelGame
