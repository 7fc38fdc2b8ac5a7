#include "game/storage/GameData.h"

#include "engine/io/WorkQueue.h"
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
    std::lock_guard<std::mutex> lock(m_save->_saveLock);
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
    auto bytes = std::make_shared<const std::vector<uint8_t>>(FileIoUtility::Serialize(_value));
    std::shared_ptr<SaveState> state = m_save;
    uint64_t snapshot = ++m_snapshots;
    {
        std::lock_guard<std::mutex> count(state->countLock);
        ++state->pending;
    }
    engine::WorkQueue::Shared().Post([state, bytes, snapshot, path = GetFilePath()] {
        {
            std::lock_guard<std::mutex> lock(state->_saveLock);
            // Writes land in the order of their snapshots: an older one never replaces a newer.
            if (snapshot > state->lastWritten) {
                FileIoUtility::SaveFile(path, *bytes);
                state->lastWritten = snapshot;
            }
        }
        std::lock_guard<std::mutex> count(state->countLock);
        --state->pending;
        state->idle.notify_all();
    });
}

void GameData::WaitSave() {
    // Waiting for the count, not just for the lock: a write queued but not yet
    // started is waited for too.
    std::unique_lock<std::mutex> count(m_save->countLock);
    m_save->idle.wait(count, [this] { return m_save->pending == 0; });
}

}  // namespace TavrelGame
