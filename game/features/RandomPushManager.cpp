/*
 * Arranges the showing slots in a column of fixed places and glides them up when gaps open. Awake
 * records the places from the scene's slot positions and subscribes to each slot's events. A slot
 * that shows claims a place, one that starts hiding frees it, and Compact hands free places to
 * slots further down. Compact changes only the assignment; Update moves the nodes and runs Compact
 * again after an arrival. The layout is the state they all share, and a place whose slot reference
 * is empty is free.
 */
#include "game/features/RandomPushManager.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/time/Time.h"
#include "game/features/PushItem.h"
#include "game/features/PushSlot.h"
#include "game/framework/PanelState.h"

namespace TavrelGame::GameShuvel {

void RandomPushManager::Awake() {
    s_instance = this;
    // The callback captures a Ref and tests it on each query, answering null when there is no
    // manager behind it.
    engine::Ref<RandomPushManager> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const RandomPushManager* manager = self.Get();
        return manager ? manager->State() : engine::AutomationServer::Json(nullptr);
    });
    m_layout.clear();
    const size_t count = m_slotList.size();
    for (size_t i = 0; i < count; ++i) {
        SlotState state;
        state.index = static_cast<int>(i);
        if (PushSlot* slot = m_slotList[i].Get()) state.position = slot->GetNode()->GetLocalPosition();
        m_layout.push_back(state);
    }
    // One place more, continuing the column's spacing, for a slot that shows
    // while every other place is still taken by one on its way up.
    SlotState extra;
    extra.index = static_cast<int>(count);
    if (count >= 2) {
        engine::Vector3 last = m_layout[count - 1].position, before = m_layout[count - 2].position;
        // With the last two places at y = -200 and y = -300 the gap is 100, so the extra place
        // lies at y = -400; x and z are those of the last place.
        extra.position = last + engine::Vector3{0, -(before.y - last.y), 0};
    } else if (count == 1) {
        // A single place has no spacing to continue, so the extra one goes one unit below it.
        extra.position = m_layout[0].position + engine::Vector3{0, -1, 0};
    }
    m_layout.push_back(extra);
    for (const engine::Ref<PushSlot>& ref : m_slotList)
        if (PushSlot* slot = ref.Get()) {
            slot->m_onSlotShowEvent.Subscribe(this, &RandomPushManager::OnSlotShow);
            slot->m_onSlotHideStartEvent.Subscribe(this, &RandomPushManager::OnSlotHideStart);
            slot->m_onSlotShowCompleteEvent.Subscribe(this, &RandomPushManager::OnSlotShowComplete);
        }
}

namespace {

using Json = engine::AutomationServer::Json;

// Seconds until a pending timer calls, null for none.
Json Until(engine::TimerHandle handle) {
    if (!engine::TimerManager::Main().IsActive(handle)) return nullptr;
    return engine::TimerManager::Main().TimeUntilNext(handle);
}

Json CardState(const PushItem* card) {
    const engine::Node* button = nullptr;
    // What a click on the card must reach.
    if (const engine::Component* target = card->ClickTarget()) button = target->GetNode();
    return {{"card", card->KindName()},
            {"slot", card->m_slot ? Json(card->m_slot->GetNode()->GetName()) : Json(nullptr)},
            {"state", PanelStateName(card->m_state())},
            {"path", button ? Json(button->GetPath()) : Json(nullptr)}};
}

}  // namespace

void RandomPushManager::OnDestroy() {
    // A later instance registers its section under the same name, so only the current holder may
    // remove it.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
    }
    for (const engine::Ref<PushSlot>& ref : m_slotList)
        if (PushSlot* slot = ref.Get()) {
            slot->m_onSlotShowEvent.Unsubscribe(this, &RandomPushManager::OnSlotShow);
            slot->m_onSlotHideStartEvent.Unsubscribe(this, &RandomPushManager::OnSlotHideStart);
            slot->m_onSlotShowCompleteEvent.Unsubscribe(this, &RandomPushManager::OnSlotShowComplete);
        }
}

engine::AutomationServer::Json RandomPushManager::State() const {
    Json cards = Json::array(), slots = Json::array();
    for (PushSlot* slot : ColumnOrder())
        if (PushItem* card = slot->m_curPushItem()) cards.push_back(CardState(card));
    // Walks the scene's list and not the column, so slots without a card are reported too, with
    // null as what they show.
    for (const engine::Ref<PushSlot>& ref : m_slotList) {
        const PushSlot* slot = ref.Get();
        if (!slot) continue;
        Json excluded = Json::array();
        for (const engine::Ref<PushItem>& item : slot->m_itemList())
            if (item && item->m_excludeFromPush) excluded.push_back(item->KindName());
        const PushItem* showing = slot->m_curPushItem();
        slots.push_back({{"slot", slot->GetNode()->GetName()},
                         {"showing", showing ? Json(showing->KindName()) : Json(nullptr)},
                         {"nextShowIn", Until(slot->m_timerHandle())},
                         {"hideIn", Until(slot->m_visiblePushTimerHandle())},
                         {"excluded", excluded}});
    }
    return {{"cards", cards}, {"slots", slots}};
}

std::vector<PushItem*> RandomPushManager::AllItems() const {
    std::vector<PushItem*> items;
    for (const engine::Ref<PushSlot>& ref : m_slotList)
        if (PushSlot* slot = ref.Get())
            for (const engine::Ref<PushItem>& item : slot->m_itemList())
                if (item) items.push_back(item.Get());
    return items;
}

void RandomPushManager::SchedulePush() {
    for (const engine::Ref<PushSlot>& ref : m_slotList)
        if (PushSlot* slot = ref.Get()) slot->SchedulePush();
}

void RandomPushManager::FinishCurrentPushItem() {
    for (const engine::Ref<PushSlot>& ref : m_slotList)
        if (PushSlot* slot = ref.Get()) slot->FinishCurrentPushItem();
}

std::vector<PushSlot*> RandomPushManager::ColumnOrder() const {
    std::vector<PushSlot*> order;
    for (const SlotState& state : m_layout)
        if (PushSlot* slot = state.slot.Get()) order.push_back(slot);
    return order;
}

int RandomPushManager::FindEmptySlotState(int start) const {
    // With places 0 and 1 held and 2 to 4 empty, a search from 4 passes 4 and 3, since the place
    // before each is empty, and returns 2. With 0 empty, 1 held and 2 empty, a search from 2 also
    // returns 2: the first match on the way up wins, not the topmost gap.
    for (int i = start; i >= 0; --i) {
        if (m_layout[static_cast<size_t>(i)].slot) continue;
        if (i == 0 || m_layout[static_cast<size_t>(i - 1)].slot) return i;
    }
    return -1;
}

void RandomPushManager::OnSlotShow(PushSlot* slot) {
    // Starting at the last place puts the slot after the lowest held one, not into a gap higher
    // up, as long as the last place is free.
    int free = FindEmptySlotState(static_cast<int>(m_layout.size()) - 1);
    if (free < 0) return;
    SlotState& state = m_layout[static_cast<size_t>(free)];
    state.slot = slot;
    state.isMoving = false;
    // A slot that has just shown is set in its place at once; only later changes of place are
    // glided.
    slot->GetNode()->SetLocalPosition(state.position);
}

void RandomPushManager::OnSlotHideStart(PushSlot* slot) {
    for (SlotState& state : m_layout)
        if (state.slot.Get() == slot) {
            state.slot = nullptr;
            state.isMoving = false;
        }
    Compact();
}

void RandomPushManager::OnSlotShowComplete(PushSlot*) {
    // Compact passes over a slot while its card is opening, so a gap above it may have been left
    // for this moment.
    Compact();
}

void RandomPushManager::Compact() {
    // Going from the top down lets a move free a place for the next slot: with 0 empty and 1 and 2
    // held, the slot at 1 goes to 0 and then the one at 2 goes to 1.
    for (size_t i = 1; i < m_layout.size(); ++i) {
        PushSlot* slot = m_layout[i].slot.Get();
        if (!slot) continue;
        PushItem* card = slot->m_curPushItem();
        if (card && card->m_state() == PanelState::Openning) continue;
        int free = FindEmptySlotState(static_cast<int>(i));
        // Minus one means that no place above is empty, so the slot stays where it is.
        if (free < 0 || free == static_cast<int>(i)) continue;
        SlotState& to = m_layout[static_cast<size_t>(free)];
        to.slot = slot;
        to.isMoving = true;
        // The old place is free from here on, although the node has not moved yet, so another slot
        // can be assigned to it in the same pass.
        m_layout[i].slot = nullptr;
        m_layout[i].isMoving = false;
    }
}

void RandomPushManager::Update() {
    bool arrived = false;
    // For a frame of 0.02 seconds the step is 0.1, so a node 50 units away moves 5 in that frame
    // and less in the next.
    float step = engine::Time::DeltaTime() * GLIDE_RATE;
    for (SlotState& state : m_layout) {
        PushSlot* slot = state.slot.Get();
        if (!slot || !state.isMoving) continue;
        engine::Node* node = slot->GetNode();
        engine::Vector3 at = engine::Vector3::Lerp(node->GetLocalPosition(), state.position, step);
        node->SetLocalPosition(at);
        // Each step covers a share of the remaining distance, so the moves keep shrinking;
        // snapping at close range ends the glide at the exact position.
        if ((at - state.position).Magnitude() < SNAP_DISTANCE) {
            node->SetLocalPosition(state.position);
            state.isMoving = false;
            arrived = true;
        }
    }
    // Left until the loop is over, so that places are not reassigned while it walks them.
    if (arrived) Compact();
}

}  // namespace TavrelGame::GameShuvel
