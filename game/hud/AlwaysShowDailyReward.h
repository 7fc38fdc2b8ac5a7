#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Toggle;
}

namespace TavrelGame::GameShuvel::Popup {

// A switch for testers: on, the daily calendar shows at every start (and its
// next tile can be claimed again the same day). It shows and stores the
// key-value store's "AlwaysShowDailyReward".
class AlwaysShowDailyReward : public engine::Component {
public:
    engine::Ref<engine::Toggle> m_toggle;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Toggle> m_bound;
    engine::UIEvent<bool>::ListenerId m_listener = 0;
};

}  // namespace TavrelGame::GameShuvel::Popup
