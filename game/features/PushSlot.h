#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Timer.h"
#include "game/economy/ShuffleBag.h"
#include "game/framework/Event.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class PushItem;

// A place in the offer column that shows its cards one at a time: after a
// pause drawn from [m_delayRangeMin, m_delayRangeMax] it draws a card by
// weight, shows it for the card's time, hides it and pauses again. The cards
// are the slot's descendants, found when the slot is made.
class PushSlot : public engine::Component {
public:
    float m_delayRangeMin = 60;
    float m_delayRangeMax = 60;

    Event<PushSlot*> m_onSlotShowEvent;
    Event<PushSlot*> m_onSlotShowCompleteEvent;
    Event<PushSlot*> m_onSlotHideStartEvent;
    Event<PushSlot*> m_onSlotHideCompleteEvent;

    const std::vector<engine::Ref<PushItem>>& m_itemList() const { return m_items; }
    PushItem* m_curPushItem() const { return m_current.Get(); }
    PushItem* m_nextPushItem() const { return m_next.Get(); }
    engine::Node* m_cachedTr() const;

    // Builds the draw again from the cards' weights and exclusions.
    void UpdatePushItem();
    // Starts the pause before the next card, unless one is pending or a card shows.
    void SchedulePush();
    // The card showing slides out; the slot stays idle until scheduled.
    void FinishCurrentPushItem();
    // `item` is the next card shown, excluded or not: `now` shows it at once,
    // otherwise after the pending pause (a showing card leaves first, 1 s before).
    void ForceToShowPushItem(PushItem* item, bool now);
    // Keeps `item`, one of this slot's cards, in or out of the draw as its
    // feature allows: on a change the draw is rebuilt, the card leaves if it
    // is showing, and the slot is scheduled. False when nothing changed.
    bool SetExcluded(PushItem* item, bool exclude);

    // The pending pause before the next card, none when idle or showing.
    engine::TimerHandle m_timerHandle() const { return m_nextTimer; }
    // The pending end of the showing card's time, none when it has no time.
    engine::TimerHandle m_visiblePushTimerHandle() const { return m_visibleTimer; }
    // Copies in the draw (0 before it is first built).
    size_t DrawSize() const { return m_bag.Count(); }

    static constexpr float FORCED_SHOW_DELAY = 1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Subscribes to the card's slide ends, once.
    void Listen(PushItem* item);
    void NextPush();
    float RandomDelay() const;
    void StartNextTimer(float delay);
    void OnItemShowComplete(PushItem* item);
    void OnItemHideComplete(PushItem* item);

    mutable engine::Ref<engine::Node> m_tr;
    ShuffleBag<engine::Ref<PushItem>> m_bag;
    bool m_bagBuilt = false;
    engine::TimerHandle m_nextTimer;
    engine::TimerHandle m_visibleTimer;
    std::vector<engine::Ref<PushItem>> m_items;
    engine::Ref<PushItem> m_current;
    engine::Ref<PushItem> m_next;
};

}  // namespace TavrelGame::GameShuvel
