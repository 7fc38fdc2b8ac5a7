#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Timer.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace TavrelGame::GameShuvel::DebugBuild {

// The development build's panel over the table: a report of the game's
// inner state, refreshed twice a second, and the cheat buttons that grant
// currency or start drops and effects. A build without the development tools
// never shows it.
class GameDebugPanel : public engine::Component {
public:
    static constexpr float FIRST_REFRESH = 0.1f;
    static constexpr float REFRESH_INTERVAL = 0.5f;
    static constexpr int CHEAT_AMOUNT = 100;
    static constexpr int CHEAT_SPINS = 10;
    static constexpr int CANNON_SHOTS = 3;

    // The report's label and the node that the toggle shows and hides.
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Node> _panel;
    // Where the next test particle flies: false the coin counter, true the gem counter.
    bool toogle = false;

    // The report as it stands now; empty while no game is being played.
    static std::string BuildReport();
    // Shows the report; leaves the label as it was while no game is being played.
    void Refresh();

    // The buttons.
    void OnToggleClick();
    void TestParticle(engine::Button* button);
    void OnAddCoinClick();
    void OnAddGemClick();
    void OnAddSpinClick();
    void OnOpenWallBtnClick();
    void OnCannonBtnClick();
    void OnDropSpecialRewardBtnClick();
    void OnGiftBtnClick();
    void OnDropGiantClick();
    void OnDropWallOutClick();
    void OnDropPrize();
    void OnDropCoinShower();
    void OnDropSpinCoin();

    engine::TimerHandle m_refreshTimer() const { return m_timer; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::TimerHandle m_timer;
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
