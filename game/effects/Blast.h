#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class GameItem;

// The blast meter and the player's earthquake. Items lost over the sides fill
// the meter (blastLevel of the player record, so it lasts between runs); the
// HUD's blast button spends it on an earthquake whose strength is the meter's
// stage. A full meter is emptied by one blast; a blast at a lower stage keeps
// what lies above that stage's threshold.
class Blast : public engine::Component {
public:
    static constexpr const char* STATE_SECTION = "blast";
    // How many thresholds a meter has: stage 0 below entry 1, then stages 1, 2 and 3.
    static constexpr int LEVEL_COUNT = 4;
    static constexpr int MAX_STAGE = 3;
    // A lost item of a group is worth this many lost gold coins (puzzle pieces and bonus boxes one).
    static constexpr float PRIZE_SHARE = 6;
    static constexpr float COIN_SHARE = 4;

    // --- set with the scene ---
    // Where the blast's earthquake starts.
    engine::Ref<engine::Node> m_blastEffectStartPoint;
    // How many lost gold coins fill 1.0 of the meter.
    float m_blastLevelMax = 90;
    // The stage thresholds: entries 1, 2 and 3 are read; entry 3 is the top of the meter.
    std::vector<float> m_levels = {0, 0.2f, 0.5f, 1.0f};

    // The meter as the player record holds it (0 without a record).
    float m_blastLevel() const;
    // The meter's stage, 0 to 3.
    int GetCurrentBlastLevel() const;
    // The stage of a meter of `level` under these thresholds.
    int StageOf(float level) const;
    // Adds the share of one item lost over a side.
    void IncreaseBlast(GameItem* gameItem);
    // Spends the meter on an earthquake; false, and nothing done, while an item falls, a shake waits in the
    // effect queue, or the meter is at stage 0.
    bool UseBlast();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The top of the meter, 0 when the thresholds are incomplete.
    float Top() const;
    void IncreaseBlastLevel(float amount);
    void ConsumeBlastLevel(float amount);
    // Stores the clamped value and raises the hub's change event when it changed.
    void SetBlastLevel(float value);
};

}  // namespace TavrelGame::GameShuvel
