#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"
#include "game/framework/PanelState.h"

namespace engine {
class RectTransform;
}

namespace TavrelGame::GameShuvel {

class PushSlot;

// One offer card of a push slot: how often its slot draws it, how long it
// stays once shown, and the part of it that slides. The kinds of card say how
// it comes and goes (Show, Hide) and what a tap on it does.
class PushItem : public engine::Component {
public:
    // Copies of the card in its slot's draw (truncated to whole copies).
    float m_weight = 1;
    // Left out of its slot's draw; a card forced onto the table still shows once.
    bool m_excludeFromPush = false;
    // Seconds the card stays once shown; 0 or less keeps it until it is finished from outside.
    float m_visibleTime = 10;
    // The rectangle that slides.
    engine::Ref<engine::RectTransform> m_containerTransform;
    // The owning slot, set by the slot when it is made.
    engine::Ref<PushSlot> m_slot;

    Event<PushItem*> m_onHideCompleteEvent;
    Event<PushItem*> m_onShowCompleteEvent;

    PanelState m_state() const { return m_panelState; }

    virtual void Show() = 0;
    virtual void Hide() = 0;

    // The kind's name as the automation shows it ("GameItemPush").
    virtual const char* KindName() const = 0;
    // What takes the card's tap (its button), none for a card that takes none.
    virtual const engine::Component* ClickTarget() const { return nullptr; }

protected:
    void Awake() override;
    virtual void OnShowComplete();
    virtual void OnHideComplete();

    PanelState m_panelState = PanelState::Closed;
};

}  // namespace TavrelGame::GameShuvel
