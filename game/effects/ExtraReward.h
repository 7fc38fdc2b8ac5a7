#pragma once
#include "engine/time/Routine.h"
#include "engine/time/Timer.h"
#include "game/machine/SilverCoinChance.h"

namespace TavrelGame::GameShuvel {

class Coin;

// Three strokes of luck whose odds the abilities set: a gold coin that has
// just landed may turn silver, an item lost over a side may still pay, and a
// collected giant gold coin may bring a prize a second later.
class ExtraReward : public SilverCoinChance {
public:
    // How long after a giant gold coin is collected its prize chance is drawn.
    static constexpr float EXTRA_GIFT_DELAY = 1;

    // Whether an item lost over a side pays as if collected: a draw at the side gift odds.
    bool IsSideGiftPossible() const;
    // A giant gold coin was collected: draws the prize chance in a second, unless a draw already waits; the
    // prize is the reward manager's random prize reward.
    void DoExtraGift();
    // With the gold-to-silver odds, the coin turns silver in the next frame, if it still lies on the table.
    void TryToTurnNewCoinToSilverCoin(Coin* coin) override;

    bool m_isExtraGiftPending() const { return m_timerhandler.IsValid(); }

protected:
    void OnDestroy() override;

private:
    void RandomPrize();
    static engine::Routine TurnToSilver(engine::Ref<Coin> coin, int instanceNum);

    engine::TimerHandle m_timerhandler;
};

}  // namespace TavrelGame::GameShuvel
