#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/Json.h"
#include "engine/math/Vector3.h"

namespace TavrelGame::GameShuvel {

class PushItem;
class PushSlot;

// Stacks the slots that show a card in one column: a slot that starts showing
// takes the next free place at the column's end, and when one leaves, those
// below it glide up to close the gap (a slot whose card is still sliding in
// waits until it has arrived).
class RandomPushManager : public engine::Component {
public:
    // The automation state section: the cards on the table, top first, and each slot's next card.
    static constexpr const char* STATE_SECTION = "push";

    static RandomPushManager* Instance() { return s_instance.Get(); }

    // A place in the column, in the slots' parent's space, and who holds it.
    struct SlotState {
        engine::Vector3 position;
        int index = 0;
        engine::Ref<PushSlot> slot;
        bool isMoving = false;
    };

    // Interpolation rate of the glide (per second) and the distance at which a slot snaps into place.
    static constexpr float GLIDE_RATE = 5;
    static constexpr float SNAP_DISTANCE = 1;

    // Set with the scene, in column order, before this component wakes.
    std::vector<engine::Ref<PushSlot>> m_slotList;

    const std::vector<SlotState>& m_slotStateLayout() const { return m_layout; }

    // The first card of kind T, through the slots in order and each slot's cards in order.
    template <typename T>
    T* FindPush() const {
        for (PushItem* item : AllItems())
            if (auto* found = dynamic_cast<T*>(item)) return found;
        return nullptr;
    }
    void SchedulePush();
    void FinishCurrentPushItem();

    // The slots holding a place, top first.
    std::vector<PushSlot*> ColumnOrder() const;
    // What the automation's section shows.
    nlohmann::json State() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<PushItem*> AllItems() const;
    // From `start` down to 0: the first empty place whose predecessor is held (0 when empty); -1 for none.
    int FindEmptySlotState(int start) const;
    void OnSlotShow(PushSlot* slot);
    void OnSlotHideStart(PushSlot* slot);
    void OnSlotShowComplete(PushSlot* slot);
    void Compact();

    std::vector<SlotState> m_layout;
    static inline engine::Ref<RandomPushManager> s_instance;
};

}  // namespace TavrelGame::GameShuvel
