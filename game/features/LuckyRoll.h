#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/economy/ShuffleBag.h"
#include "game/features/WrapItem.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace TavrelGame::GameShuvel::Spin {

class DataDef;
class LuckyItem;
class SpinAnim;
class UIRandGiftboxAnimControler;

// The prize wheel: it gives its slots their rewards, draws the winning slot
// from a bag weighted by the rewards (the player's spin-win ability takes
// copies from the no-win slot), turns five or six times and slows to rest on
// the drawn slot, then has the gift box reveal the win and records it.
class LuckyRoll : public engine::Component {
public:
    // Full turns before the wheel comes to rest, and how fast it sets off.
    static constexpr int MIN_TURNS = 5;
    static constexpr int MAX_TURNS = 6;
    static constexpr float TURN_SPEED = 280;

    // The big display of the win in the middle.
    engine::Ref<LuckyItem> LotteryItem;
    engine::Ref<SpinAnim> m_spinAnim;
    engine::Ref<UIRandGiftboxAnimControler> gifboxAnimControler;
    // The burst of light behind a win while it shows.
    engine::Ref<engine::Node> particleSys;
    // The dark overlay behind the reveal.
    engine::Ref<engine::Node> shadeView;
    engine::Ref<engine::Node> m_spinMidTr;
    // Raised when a play has ended, with or without a win.
    std::function<void()> OnRollAnimCompleted;

    // Sets the wheel up; false (logged) when the slots and the data disagree. `isFree` is unused.
    bool Init(bool isFree);
    bool InitWrapItemFromRewardData();
    bool isRolling() const { return !isPause; }
    // Starts a turn; nothing while one runs.
    void OnStartSpin();

    const std::vector<engine::Ref<WrapItem>>& m_allWarpItems() const { return _allWarpItems; }
    // The wheel bag: the slots, each as often as it may be drawn in a cycle.
    ShuffleBag<engine::Ref<WrapItem>>& m_allRewardDataItemList() { return _bag; }
    // The slot the last turn was drawn to stop on.
    WrapItem* m_rolledItem() const { return _rolledItem.Get(); }
    // The turn's tween while the wheel turns.
    const engine::Tween& m_rollTween() const { return _rollTween; }

private:
    void OnRollEnded();
    void ShowWin(const std::string& icon, int amount);
    void FinishPlay();

    engine::Ref<engine::RectTransform> mRoolPanel;
    DataDef* m_dataDef = nullptr;
    ShuffleBag<engine::Ref<WrapItem>> _bag;
    bool isPause = true;
    std::vector<engine::Ref<WrapItem>> _allWarpItems;
    engine::Ref<WrapItem> _rolledItem;
    engine::Tween _rollTween;
};

}  // namespace TavrelGame::GameShuvel::Spin
