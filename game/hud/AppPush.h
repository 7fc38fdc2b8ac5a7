#pragma once
#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/features/MovablePushItem.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// The advertising plugin's promoted app: in the draw only while the plugin
// has an icon advertisement; a tap is reported to the plugin, which opens it.
class AppPush : public MovablePushItem {
public:
    engine::Ref<engine::Button> m_buttonOk;
    engine::Ref<engine::UIImage> m_imageIcon;

    const char* KindName() const override { return "AppPush"; }
    const engine::Component* ClickTarget() const override;
    // The card's tap.
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::UIEvent<>::ListenerId m_click = 0;
};

}  // namespace TavrelGame::GameShuvel
