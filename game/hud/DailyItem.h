#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/framework/Event.h"

namespace engine {
class Button;
class Node;
class RectTransform;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::Popup {

// One tile of the daily calendar: its button (only the next tile's takes
// clicks), the tick of a claimed tile and the glow of the tile claimable today.
// The tile's node holds "Content", and the tick lies at "Content/Bg/Check".
class DailyItem : public engine::Component {
public:
    static constexpr const char* CONTENT = "Content";
    static constexpr const char* CHECK = "Content/Bg/Check";

    engine::Ref<engine::UIImage> m_checkImage;
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::RectTransform> m_contentTr;
    // Shown on the tile that can be claimed now; optional.
    engine::Ref<engine::Node> m_todayMark;
    int m_index = 0;
    Event<DailyItem*> m_onRewardClickEvent;

    // Fills the references from the tile's structure where they are not set.
    void FindParts();
    void SetState(bool claimed, bool claimableNow);
    bool IsClaimed() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> m_bound;
    engine::UIEvent<>::ListenerId m_listener = 0;
};

}  // namespace TavrelGame::GameShuvel::Popup
