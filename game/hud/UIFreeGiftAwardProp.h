#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Timer.h"

namespace engine {
class UIParticles;
}

namespace TavrelGame::GameShuvel {
struct RewardData;
}

namespace TavrelGame::GameShuvel::Popup {

class UIFreeGiftBoxRewardItem;

// The gift box's award: one reward drawn from the gift box table, granted
// once, shown popping out of the box in a shower of sparkles; a moment later
// the caller hears back and a full-screen ad follows.
class UIFreeGiftAwardProp : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 1.5f;

    // --- set with the scene ---
    engine::Ref<UIFreeGiftBoxRewardItem> m_propItem;
    engine::Ref<engine::UIParticles> m_giftboxEffect;

    void ShowPropAnim(std::function<void()> onCompleted);
    // Hides the award, for the next showing of the box.
    void ResetProp();
    const RewardData* LastReward() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TimerHandle m_timer;
};

}  // namespace TavrelGame::GameShuvel::Popup
