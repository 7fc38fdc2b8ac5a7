#pragma once
#include "game/features/PushItem.h"

namespace TavrelGame::GameShuvel {

// A card that slides in from beside the column and back out again: in with a
// small overshoot at `m_showSpeed`, out at `m_hideSpeed` (units a second).
// Asked to go the other way mid-slide it finishes the slide at once first, so
// a card never stops half-way.
class MovablePushItem : public PushItem {
public:
    float m_showSpeed = 200;
    float m_hideSpeed = 200;
    // The container's anchored x while the card is out of sight: beside the
    // column on the side the card slides out to.
    float m_hiddenX = 200;

    void Show() override;
    void Hide() override;

protected:
    void OnDestroy() override;

private:
    void SlideIn();
    void SlideOut();
    // To anchored x `x` at `speed`, in state `during` until the slide ends.
    void Slide(PanelState during, float x, float speed, bool showing);
};

}  // namespace TavrelGame::GameShuvel
