#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"
#include "game/hud/UIBasePanel.h"

namespace engine {
class Button;
}

namespace TavrelGame::GameShuvel::Prize {
class PrizeModelViewSetup;
class UIPrizeRowInfo;
}  // namespace TavrelGame::GameShuvel::Prize

namespace TavrelGame::GameShuvel::UIPanel {

// The full-screen collection view: one row per prize with its colours as
// turning models and its ability's stars. A tap on a model offers to sell one
// of that colour; a tap on the stars tells what the prize is. While it is
// open the table's camera rests and the models' cameras draw instead.
class UIPrizePanel : public UIBasePanel {
public:
    engine::Ref<engine::Button> m_buttonBack;
    engine::Ref<Prize::PrizeModelViewSetup> m_modeViewSetup;
    std::vector<engine::Ref<Prize::UIPrizeRowInfo>> m_uiPrizeRowInfo;  // filled on creation

    void OnBackClick() override;
    void OnShowComplete() override;
    void OnHideComplete() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnModelSelected(Prize::UIPrizeRowInfo* row, int color);
    void OnStarbarClick(Prize::UIPrizeRowInfo* row);
    static void SetTableCameraOn(bool on);
    void SetModelViewShown(bool shown);

    bool m_bound = false;
    engine::UIEvent<>::ListenerId m_backListener = 0;
};

}  // namespace TavrelGame::GameShuvel::UIPanel
