#pragma once
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/features/MovablePushItem.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// The beginner kit's offer card: its countdown while the kit is on offer, and
// a tap that opens the kit's popup. In the draw only while the kit is available.
class BeginnerKitPush : public MovablePushItem {
public:
    engine::Ref<engine::Text> m_textTime;
    engine::Ref<engine::Button> m_buttonOk;

    const char* KindName() const override { return "BeginnerKitPush"; }
    const engine::Component* ClickTarget() const override;
    // The card's tap.
    void OnClick();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::UIEvent<>::ListenerId m_click = 0;
};

}  // namespace TavrelGame::GameShuvel
