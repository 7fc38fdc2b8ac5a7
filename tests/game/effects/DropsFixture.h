/*
 * Records each item the board creates, as a snapshot taken inside the creation event, so tests can
 * check where, when and how it was let go after it has moved on. SetUp subscribes once the base
 * fixture has built the parts, and TearDown unsubscribes before they go. Followed and Ended use
 * the journal of the base fixture: a task must be followed under a name before its end can be
 * asked for.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "tests/game/effects/EffectsFixture.h"

namespace effects_test {

// One item as it was let go.
struct Drop {
    TavrelGame::GameShuvel::GameItem* item;
    TavrelGame::GameShuvel::GameItemType type;
    engine::Vector3 from;
    float tilt;  // local x rotation, -180 to 180
    double at;   // game time
    uint64_t frame;
};

// The effects fixture with the drop queue at hand and every item the board
// creates noted as it is let go.
class DropsFixture : public EffectsFixture {
protected:
    using GameItem = TavrelGame::GameShuvel::GameItem;
    using GameItemType = TavrelGame::GameShuvel::GameItemType;
    using GameEvents = TavrelGame::GameShuvel::GameEvents;

    void SetUp() override {
        EffectsFixture::SetUp();
        queue = parts.dropQueue;
        // The angle is turned into the range -180 to 180 by DeltaAngle from zero: an angle of 300
        // is noted as -60.
        GameEvents::m_onCreateGameItemEvent.Subscribe(this, [this](GameItem* item) {
            float tilt = item->GetNode()->GetLocalEulerAngles().x;
            drops.push_back({item, item->m_itemType(), item->m_dropPoint(),
                             engine::Mathf::DeltaAngle(0, tilt), engine::Time::GetTime(),
                             engine::Time::FrameCount()});
        });
    }
    void TearDown() override {
        GameEvents::m_onCreateGameItemEvent.Unsubscribe(this);
        EffectsFixture::TearDown();
    }
    std::shared_ptr<TavrelGame::TaskItem> Followed(std::shared_ptr<TavrelGame::TaskItem> task,
                                                   const std::string& name) {
        Follow(task, name);
        return task;
    }
    // A negative frame means the journal has no such entry yet.
    bool Ended(const std::string& name) const { return journal.FrameOf(name + " ended") >= 0; }
    size_t Dropped(GameItemType type) const {
        return static_cast<size_t>(
            std::count_if(drops.begin(), drops.end(), [type](const Drop& d) { return d.type == type; }));
    }

    TavrelGame::GameShuvel::ItemDropQueue* queue = nullptr;
    std::vector<Drop> drops;
};

}  // namespace effects_test
