/*
 * Runs the slot on two timers, one for the pause and one for the showing card's time. SchedulePush
 * starts the pause, NextPush ends it and shows a card, and the visible timer finishes that card
 * and schedules again. A card without a time stops this loop until a call from outside finishes it
 * and schedules. A forced card waits in m_next, which goes before the draw.
 */
#include "game/features/PushSlot.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/features/PushItem.h"
#include "game/framework/RandomHelper.h"

namespace TavrelGame::GameShuvel {

void PushSlot::Awake() {
    std::vector<PushItem*> found;
    GetNode()->GetComponentsInChildren<PushItem>(found, true);
    for (PushItem* item : found) {
        item->m_slot = this;
        m_items.emplace_back(item);
        // Heard from the start, so that a card forced on before the first draw still reports its slides.
        Listen(item);
    }
}

// Runs from Awake and again at each rebuild of the draw; unsubscribing first keeps one
// subscription, where a second would report each slide end twice.
void PushSlot::Listen(PushItem* item) {
    item->m_onShowCompleteEvent.Unsubscribe(this, &PushSlot::OnItemShowComplete);
    item->m_onShowCompleteEvent.Subscribe(this, &PushSlot::OnItemShowComplete);
    item->m_onHideCompleteEvent.Unsubscribe(this, &PushSlot::OnItemHideComplete);
    item->m_onHideCompleteEvent.Subscribe(this, &PushSlot::OnItemHideComplete);
}

void PushSlot::OnDestroy() {
    engine::TimerManager::Main().Cancel(m_nextTimer);
    engine::TimerManager::Main().Cancel(m_visibleTimer);
    for (const engine::Ref<PushItem>& ref : m_items)
        if (PushItem* item = ref.Get()) {
            item->m_onShowCompleteEvent.Unsubscribe(this, &PushSlot::OnItemShowComplete);
            item->m_onHideCompleteEvent.Unsubscribe(this, &PushSlot::OnItemHideComplete);
        }
}

engine::Node* PushSlot::m_cachedTr() const {
    if (!m_tr) m_tr = GetNode();
    return m_tr.Get();
}

// A weight of 2.7 puts in two copies and 0.5 none. A later change to a weight counts only after
// another call.
void PushSlot::UpdatePushItem() {
    m_bag.Clear();
    m_bagBuilt = true;
    for (const engine::Ref<PushItem>& ref : m_items) {
        PushItem* item = ref.Get();
        if (!item) continue;
        Listen(item);
        if (!item->m_excludeFromPush && item->m_weight >= 1)
            m_bag.Add(ref, static_cast<unsigned>(item->m_weight));
    }
}

void PushSlot::SchedulePush() {
    if (m_nextTimer.IsValid() || m_current) return;
    if (!m_bagBuilt) UpdatePushItem();
    // With an empty draw no pause starts and the slot stays idle.
    if (m_bag.Count() > 0) StartNextTimer(RandomDelay());
}

// The two bounds may come in either order: for 90 and 30, a random value of 0.25 gives 30 + 60 *
// 0.25 = 45 seconds.
float PushSlot::RandomDelay() const {
    float lo = std::min(m_delayRangeMin, m_delayRangeMax), hi = std::max(m_delayRangeMin, m_delayRangeMax);
    return lo + (hi - lo) * RandomHelper::Value();
}

void PushSlot::StartNextTimer(float delay) {
    engine::Ref<PushSlot> self(this);
    m_nextTimer = engine::TimerManager::Main().Once(delay, [self] {
        if (PushSlot* slot = self.Get()) slot->NextPush();
    });
}

void PushSlot::NextPush() {
    // A forced card can come here with the pause still pending; left running, that timer would
    // bring on another card. The cleared handle also lets SchedulePush start a new pause later.
    engine::TimerManager::Main().Cancel(m_nextTimer);
    m_nextTimer = {};
    PushItem* item = m_next.Get();
    if (!item && m_bag.Count() > 0) item = m_bag.NextItem().Get();
    m_next = nullptr;
    if (!item) return;
    // Set before Show, which can raise the show-complete event before it returns, so listeners
    // already find the card.
    m_current = item;
    item->Show();
    m_onSlotShowEvent.Raise(this);
    if (item->m_visibleTime > 0) {
        engine::Ref<PushSlot> self(this);
        m_visibleTimer = engine::TimerManager::Main().Once(item->m_visibleTime, [self] {
            if (PushSlot* slot = self.Get()) {
                slot->m_visibleTimer = {};
                slot->FinishCurrentPushItem();
                // Must follow the finish: SchedulePush does nothing while m_current is set.
                slot->SchedulePush();
            }
        });
    }
}

void PushSlot::FinishCurrentPushItem() {
    PushItem* item = m_current.Get();
    if (!item) return;
    engine::TimerManager::Main().Cancel(m_visibleTimer);
    m_visibleTimer = {};
    item->Hide();
    // The card is let go when its slide out starts, not when it ends, so the next pause overlaps
    // the slide.
    m_current = nullptr;
    m_onSlotHideStartEvent.Raise(this);
}

// With a pause pending and `now` false, the card just takes that pause's turn. While a card shows,
// `now` makes no difference: the card leaves and the forced one follows after FORCED_SHOW_DELAY.
void PushSlot::ForceToShowPushItem(PushItem* item, bool now) {
    m_next = item;
    if (!m_nextTimer.IsValid()) {
        if (m_current) {
            FinishCurrentPushItem();
            StartNextTimer(FORCED_SHOW_DELAY);
        } else if (now) {
            NextPush();
        } else {
            StartNextTimer(RandomDelay());
        }
    } else if (now) {
        NextPush();
    }
}

bool PushSlot::SetExcluded(PushItem* item, bool exclude) {
    if (!item || item->m_excludeFromPush == exclude) return false;
    item->m_excludeFromPush = exclude;
    UpdatePushItem();
    // Finished before scheduling, so that the slot is free for a new pause. If another card shows
    // or a pause is pending, SchedulePush leaves it as it is.
    if (m_current.Get() == item) FinishCurrentPushItem();
    SchedulePush();
    return true;
}

void PushSlot::OnItemShowComplete(PushItem*) {
    m_onSlotShowCompleteEvent.Raise(this);
}

void PushSlot::OnItemHideComplete(PushItem*) {
    m_onSlotHideCompleteEvent.Raise(this);
}

}  // namespace TavrelGame::GameShuvel
