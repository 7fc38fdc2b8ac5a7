/*
 * Tracks which puzzle episodes are incomplete and which one is being collected, with completion
 * read from and written to the settings store. A routine begun in Start polls each frame until
 * settings and inventory are available, then Load filters the scene's episodes and picks a target.
 * Collected item names are passed on to that target. Completing it marks it, drops it from the
 * incomplete list and targets the front of what is left.
 */
#include "game/features/PuzzleManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Constants.h"
#include "game/framework/Finder.h"
#include "game/storage/GameData.h"

namespace TavrelGame::GameShuvel {

namespace {
// Null both when there is no settings object and when it has not finished loading, so callers need
// a single test.
GameData* Settings() {
    GameData* data = Finder::FindObjectInCached<GameData>();
    return data && data->m_isLoaded() ? data : nullptr;
}
const Inventory* TheInventory() {
    Player* player = Player::Instance();
    return player ? player->GetInventory() : nullptr;
}
}  // namespace

void PuzzleManager::Awake() {
    s_instance = this;
}

void PuzzleManager::Start() {
    StartRoutine(LoadWhenReady());
}

void PuzzleManager::OnDestroy() {
    if (s_instance.Get() == this) s_instance = nullptr;
}

engine::Routine PuzzleManager::LoadWhenReady() {
    // The settings and the inventory are read at start-up, before the table; this only waits out a slow one.
    while (!Settings() || !TheInventory())
        co_yield engine::Wait::Frame();
    Load();
}

bool PuzzleManager::IsEpisodeComplete(const std::string& episodeName) {
    GameData* data = Settings();
    if (!data) return false;
    std::optional<bool> unlocked = data->GetValue(UnlockKey(episodeName)).AsBool();
    return unlocked && *unlocked;
}

std::shared_ptr<const PuzzleEpisodeData> PuzzleManager::GetEpisodeDataByName(const std::string& name) const {
    for (const auto& episode : _allEpisodes)
        if (episode && episode->m_episodeName == name) return episode;
    return nullptr;
}

void PuzzleManager::Load() {
    m_loaded = true;
    _lockedEpisode.clear();
    for (const auto& episode : _allEpisodes)
        if (episode && !IsEpisodeComplete(episode->m_episodeName)) _lockedEpisode.push_back(episode);
    if (_lockedEpisode.empty()) return;
    std::shared_ptr<const PuzzleEpisodeData> chosen;
    if (GameData* data = Settings())
        if (const std::string* current = data->GetValue(Constants::Current_Episode_Name).AsString())
            for (const auto& episode : _lockedEpisode)
                if (episode->m_episodeName == *current) {
                    chosen = episode;
                    break;
                }
    // A saved name that is unknown or already complete matches nothing above, so play falls back
    // to the first incomplete episode.
    Target(chosen ? chosen : _lockedEpisode.front());
}

void PuzzleManager::OnCollectPuzzleItem(const std::string& name) {
    if (m_target) m_target->OnItemCollected(name);
}

void PuzzleManager::MarkComplete(const PuzzleEpisodeData& episode) {
    if (GameData* data = Settings()) {
        data->SetValue(UnlockKey(episode.m_episodeName), true);
        data->Save();
    }
    engine::Log::Info("Puzzle episode " + episode.m_episodeName + " complete");
    // The match is by address, so the argument must be the very object the list holds and not an
    // equal copy.
    auto it = std::find_if(_lockedEpisode.begin(), _lockedEpisode.end(),
                           [&](const auto& e) { return e.get() == &episode; });
    if (it != _lockedEpisode.end()) _lockedEpisode.erase(it);
}

void PuzzleManager::CompleteEpisodeAndUnlockNext() {
    if (m_target) {
        // Moving the pointer out leaves m_target null, which is how it stays when no episode
        // remains, while `done` keeps the data alive for MarkComplete.
        std::shared_ptr<PuzzleEpisode> done = std::move(m_target);
        if (done->m_episodeData()) MarkComplete(*done->m_episodeData());
    }
    if (!_lockedEpisode.empty()) Target(_lockedEpisode.front());
}

void PuzzleManager::Target(std::shared_ptr<const PuzzleEpisodeData> episode) {
    while (episode) {
        m_target = PuzzleEpisode::Load(TheInventory(), episode);
        if (!m_target->IsAllItemCollected() || episode->m_items.empty()) return;
        m_target = nullptr;
        // MarkComplete erases the episode from the list, which brings a new one to the front for
        // the next pass; the local pointer keeps this one alive meanwhile.
        MarkComplete(*episode);
        episode = _lockedEpisode.empty() ? nullptr : _lockedEpisode.front();
    }
}

}  // namespace TavrelGame::GameShuvel
