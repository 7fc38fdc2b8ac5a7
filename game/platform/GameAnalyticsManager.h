#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/economy/PlayerEventReport.h"
#include "game/platform/EventName.h"

namespace TavrelGame::GameShuvel::Analytics {

// What the game reports to the analytics service: named player events and the
// level progression ("level-7" keys; the plugin's player level is the game's
// level plus one). Its node receives the plugin's message that the player is
// leaving through the exit dialog ("ExitGamePlay"), under NODE_NAME.
class GameAnalyticsManager : public PlayerEventReport {
public:
    static constexpr const char* NODE_NAME = "GameAnalyticsManager";
    static constexpr const char* EXIT_GAME_PLAY = "ExitGamePlay";
    // The automation state section: the last reports sent.
    static constexpr const char* STATE_SECTION = "analytics";

    static GameAnalyticsManager* Instance() { return s_instance.Get(); }
    // "level-{0}".
    static std::string LevelKey(int levelName);

    void OnEvent(EventName name);
    void EntryLevel(int levelName);
    void PassLevel(int levelName);
    void FailLevel(int levelName);
    void SetPlayerMaxLevel(int levelName);
    // The plugin's message: the player leaves; the current level counts as failed.
    void ExitGamePlay(const std::string& msg);

    void OnPlayerLevelUp(int oldLevel, int newLevel);

protected:
    void OnAdReward() override { OnEvent(EventName::event_click_Ad); }
    void OnPrizeSale() override { OnEvent(EventName::event_click_Prize); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static inline engine::Ref<GameAnalyticsManager> s_instance;
    bool m_subscribed = false;
};

}  // namespace TavrelGame::GameShuvel::Analytics
