/*
 * Translates game progress into analytics reports sent through AnalyticsProxy. Awake publishes the
 * instance, the automation section and the handler for the plugin's exit message; Start subscribes
 * to level-ups, and OnDestroy undoes the subscription and, for the current instance, the section.
 * Level keys carry the game's own number, while the player level goes out one higher.
 */
#include "game/platform/GameAnalyticsManager.h"

#include <any>
#include <limits>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"
#include "game/platform/AnalyticsProxy.h"

namespace TavrelGame::GameShuvel::Analytics {

namespace {
// The plugin counts levels from one more than the game does.
int PluginLevel(int level) {
    // Level 7 gives 8; the largest int is returned unchanged, since adding one would be signed
    // overflow, which is undefined.
    return level < std::numeric_limits<int>::max() ? level + 1 : level;
}
}  // namespace

std::string GameAnalyticsManager::LevelKey(int levelName) {
    return "level-" + std::to_string(levelName);
}

void GameAnalyticsManager::Awake() {
    s_instance = this;
    engine::AutomationServer::SetStateSection(STATE_SECTION, []() -> engine::AutomationServer::Json {
        const auto& recent = AnalyticsProxy::RecentReports();
        return {{"recent",
                 engine::AutomationServer::Json(std::vector<std::string>(recent.begin(), recent.end()))}};
    });
    OnMessage(EXIT_GAME_PLAY, [this](const std::any& argument) {
        // The pointer form of any_cast gives null instead of throwing when the message holds
        // something other than a std::string; the exit is then still handled, with empty text.
        const auto* text = std::any_cast<std::string>(&argument);
        ExitGamePlay(text ? *text : std::string());
    });
}

void GameAnalyticsManager::Start() {
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(this, &GameAnalyticsManager::OnPlayerLevelUp);
    m_subscribed = true;
}

void GameAnalyticsManager::OnDestroy() {
    if (m_subscribed) {
        GameEvents::m_onPlayerLevelUpEvent.Unsubscribe(this, &GameAnalyticsManager::OnPlayerLevelUp);
        m_subscribed = false;
    }
    // A later Awake replaces s_instance, so an older instance destroyed afterwards must not clear
    // the newer one's pointer or section.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
    }
}

void GameAnalyticsManager::OnEvent(EventName name) {
    AnalyticsProxy::OnUserEvent(EventNameToString(name));
}

void GameAnalyticsManager::EntryLevel(int levelName) {
    AnalyticsProxy::EntryLevel(LevelKey(levelName));
}

void GameAnalyticsManager::PassLevel(int levelName) {
    AnalyticsProxy::PassLevel(LevelKey(levelName));
}

void GameAnalyticsManager::FailLevel(int levelName) {
    AnalyticsProxy::FailLevel(LevelKey(levelName));
}

void GameAnalyticsManager::SetPlayerMaxLevel(int levelName) {
    AnalyticsProxy::SetPlayerLevel(PluginLevel(levelName));
}

void GameAnalyticsManager::OnPlayerLevelUp(int oldLevel, int newLevel) {
    // Going from 3 to 4 sends SetPlayerLevel(5), PassLevel(level-3) and EntryLevel(level-4), in
    // that order.
    AnalyticsProxy::SetPlayerLevel(PluginLevel(newLevel));
    PassLevel(oldLevel);
    EntryLevel(newLevel);
}

void GameAnalyticsManager::ExitGamePlay(const std::string& msg) {
    engine::Log::Info(engine::Str("ExitGamePlay:================>called from android msg =", msg));
    // The level is read only once the player has a record; without one, the exit is logged but no
    // failure is reported.
    if (Player* player = Player::Instance(); player && player->m_playerData()) FailLevel(player->m_level());
}

void GameAnalyticsManager::OnApplicationFocus(bool focused) {
    if (focused) return;
    if (Player* player = Player::Instance(); player && player->m_playerData())
        AnalyticsProxy::SetPlayerLevel(PluginLevel(player->m_level()));
}

}  // namespace TavrelGame::GameShuvel::Analytics
