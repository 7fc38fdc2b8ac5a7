#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TavrelGame::GameShuvel::Rank {

// The leaderboard: the player's collected-coin total submitted at the start
// of play, and the board opened on request.
class GameRankManger : public engine::Component {
public:
    // The automation state section: whether the plugin gave a leaderboard, and the last score sent.
    static constexpr const char* STATE_SECTION = "leaderboard";

    static GameRankManger* Instance() { return s_instance.Get(); }

    void ShowLeaderboard();
    // Submits `coin` when it is above 0.
    void UploadCoinToLeaderboard(int coin);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameRankManger> s_instance;
};

}  // namespace TavrelGame::GameShuvel::Rank
