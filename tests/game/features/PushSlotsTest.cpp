// The offer cards' slots and column on virtual time: when a slot shows a card
// and for how long, what forcing a card does, how the draw weighs the cards,
// and how the column closes a gap.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/features/MovablePushItem.h"
#include "game/features/PushSlot.h"
#include "game/features/RandomPushManager.h"
#include "game/framework/RandomHelper.h"
#include "tests/support/EngineTest.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

// Builds a column of slots with cards by hand and steps frames to see when cards come and go and
// where the slots stand. A slot waits out its delay, draws a card and slides that card's container
// in and out, while the manager keeps the showing slots in order and closes gaps. Slots are added
// first and the manager after them, since it takes its list from those already made. This card and
// the next differ only in their kind, which is what FindPush searches by.
class TestCard : public MovablePushItem {
public:
    const char* KindName() const override { return "TestCard"; }
};

// A second kind, so that a search has cards to pass over.
class OtherCard : public MovablePushItem {
public:
    const char* KindName() const override { return "OtherCard"; }
};

// Fields left out of a braced list keep these defaults, so {1, 0} is a card of weight 1 that is
// neither excluded nor of the other kind.
struct CardSpec {
    // Cut down to whole copies in the draw: 1.9 counts as one, and anything below 1 as none.
    float weight = 1;
    // Seconds counted from the start of the slide in; 0 keeps the card until something finishes
    // it.
    float visibleTime = 10;
    bool excluded = false;
    bool other = false;
};

class PushSlotsTest : public testing_support::EngineTest {
protected:
    static constexpr float SPACING = 100;

    void SetUp() override {
        EngineTest::SetUp();
        engine::EnsureTweenSystem(*engine);
        // A fixed seed makes the draws the same on every run.
        RandomHelper::Seed(7);
        column = engine::RectTransform::Create("Column")->GetNode();
    }
    void TearDown() override {
        RandomHelper::SetValueSource({});
        EngineTest::TearDown();
    }

    // A slot at its place in the column with its cards, each 200 units wide, sliding 400 units a second.
    PushSlot* AddSlot(std::vector<CardSpec> cards, float delay = 60) {
        // The number of slots so far decides the place, 100 units further down for each. A test
        // that destroys its slot must also clear the list, or the next slot starts lower.
        int index = static_cast<int>(slots.size());
        engine::Node* node = engine::RectTransform::Create("Slot" + std::to_string(index), column)->GetNode();
        node->SetLocalPosition({0, -SPACING * static_cast<float>(index), 0});
        for (size_t i = 0; i < cards.size(); ++i) {
            engine::Node* cardNode =
                engine::RectTransform::Create("Card" + std::to_string(i), node)->GetNode();
            engine::RectTransform* container = engine::RectTransform::Create("Container", cardNode);
            // 200 units aside is the hidden position and 0 the shown one, so at 400 units a second
            // a slide takes half a second.
            container->SetAnchoredPosition({200, 0});
            // The cast gives both branches a common type; the two card classes are unrelated
            // pointers otherwise.
            MovablePushItem* card = cards[i].other
                                        ? static_cast<MovablePushItem*>(cardNode->AddComponent<OtherCard>())
                                        : cardNode->AddComponent<TestCard>();
            card->m_containerTransform = container;
            card->m_weight = cards[i].weight;
            card->m_visibleTime = cards[i].visibleTime;
            card->m_excludeFromPush = cards[i].excluded;
            card->m_showSpeed = card->m_hideSpeed = 400;
        }
        // Added after its cards are in place under the node: nothing hands them over, yet Card()
        // reads them from the slot's list straight away.
        auto* slot = node->AddComponent<PushSlot>();
        // An equal minimum and maximum leave no random part in the delay, so tests can expect
        // exact times.
        slot->m_delayRangeMin = slot->m_delayRangeMax = delay;
        slots.push_back(slot);
        return slot;
    }
    // The list is set with the scene, before the manager wakes.
    RandomPushManager* AddManager() {
        engine::BuildScope scope;
        manager = column->AddComponent<RandomPushManager>();
        for (PushSlot* slot : slots)
            manager->m_slotList.emplace_back(slot);
        return manager;
    }
    static PushItem* Card(PushSlot* slot, size_t i) { return slot->m_itemList()[i].Get(); }
    static float ContainerX(PushItem* card) { return card->m_containerTransform->GetAnchoredPosition().x; }
    static float Y(PushSlot* slot) { return slot->GetNode()->GetLocalPosition().y; }
    // Steps until `done` holds, at most `seconds`; the game time it took, or -1.
    template <typename F>
    double Until(F done, double seconds) {
        double start = engine::Time::GetTime();
        // Counts 60 frames to the second. The condition is tested before each frame, so one that
        // already holds gives 0. Callers that ask for more than 0 therefore reject both a timeout
        // and a condition that was true from the start.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) return engine::Time::GetTime() - start;
            Frames(1);
        }
        return done() ? engine::Time::GetTime() - start : -1;
    }

    engine::Node* column = nullptr;
    std::vector<PushSlot*> slots;
    RandomPushManager* manager = nullptr;
};

TEST_F(PushSlotsTest, ACardWithTenSecondsShowsAfterTheDelayLeavesTenSecondsLaterAndComesBackAfterTheDelay) {
    PushSlot* slot = AddSlot({{1, 10}});
    PushItem* card = Card(slot, 0);
    EXPECT_EQ(card->m_state(), PanelState::Closed);
    EXPECT_FALSE(card->GetNode()->ActiveSelf());
    slot->SchedulePush();
    double shownAt = Until([&] { return slot->m_curPushItem() != nullptr; }, 100);
    EXPECT_NEAR(shownAt, 60, 0.05);
    EXPECT_TRUE(card->GetNode()->ActiveSelf());
    EXPECT_EQ(card->m_state(), PanelState::Openning);
    EXPECT_GT(Until([&] { return card->m_state() == PanelState::Openned; }, 2), 0);
    EXPECT_FLOAT_EQ(ContainerX(card), 0);
    // The ten seconds began with the slide in, and half a second of them had gone when the card
    // arrived, which leaves 9.5.
    double hiddenAfter = Until([&] { return slot->m_curPushItem() == nullptr; }, 20);
    EXPECT_NEAR(hiddenAfter, 10 - 0.5, 0.05);  // counted from the end of the half-second slide in
    EXPECT_EQ(card->m_state(), PanelState::Closing);
    EXPECT_GT(Until([&] { return card->m_state() == PanelState::Closed; }, 2), 0);
    EXPECT_FALSE(card->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(ContainerX(card), 200);
    // Scheduled again at the card's end: the next card 60 s after it left.
    EXPECT_TRUE(slot->m_timerHandle().IsValid());
    // The delay runs from the moment the card began to leave. The slide out took the first half
    // second of it, so 59.5 s are left.
    EXPECT_NEAR(Until([&] { return slot->m_curPushItem() != nullptr; }, 100), 60 - 0.5, 0.05);
}

TEST_F(PushSlotsTest, AScheduleWhileACardShowsOrATimerWaitsChangesNothing) {
    PushSlot* slot = AddSlot({{1, 0}}, 5);
    slot->SchedulePush();
    // The handle identifies the waiting timer. An equal handle after the second call shows that
    // the delay was neither restarted nor doubled.
    engine::TimerHandle first = slot->m_timerHandle();
    Frames(60);
    slot->SchedulePush();
    EXPECT_EQ(slot->m_timerHandle(), first);
    ASSERT_GT(Until([&] { return slot->m_curPushItem() != nullptr; }, 10), 0);
    slot->SchedulePush();
    // The timer is spent once the card shows, and scheduling now must not start another behind it.
    EXPECT_FALSE(slot->m_timerHandle().IsValid());
    // A card of no time stays until it is finished from outside.
    Frames(60 * 120);
    EXPECT_EQ(slot->m_curPushItem(), Card(slot, 0));
    slot->FinishCurrentPushItem();
    EXPECT_EQ(slot->m_curPushItem(), nullptr);
    EXPECT_FALSE(slot->m_timerHandle().IsValid());  // idle until scheduled
}

TEST_F(PushSlotsTest, ForcingACardWithNowWhileAnotherShowsSlidesThatOneOutAndTheForcedOneInASecondLater) {
    // The second card is excluded, so only forcing can bring it up; the first has no time of its
    // own and would otherwise stay.
    PushSlot* slot = AddSlot({{1, 0}, {1, 0, true, true}}, 5);
    PushItem* shown = Card(slot, 0);
    PushItem* forced = Card(slot, 1);
    slot->SchedulePush();
    ASSERT_GT(Until([&] { return shown->m_state() == PanelState::Openned; }, 10), 0);
    slot->ForceToShowPushItem(forced, true);
    EXPECT_EQ(shown->m_state(), PanelState::Closing);
    EXPECT_EQ(slot->m_nextPushItem(), forced);
    // The slide out takes half a second and the forced card waits a whole one, so the old card is
    // fully closed before the new one starts.
    EXPECT_NEAR(Until([&] { return slot->m_curPushItem() == forced; }, 5), PushSlot::FORCED_SHOW_DELAY, 0.05);
    EXPECT_EQ(shown->m_state(), PanelState::Closed);
    EXPECT_EQ(forced->m_state(), PanelState::Openning);  // excluded from the draw, shown once all the same
    EXPECT_EQ(slot->m_nextPushItem(), nullptr);
}

TEST_F(PushSlotsTest, ForcingWithAndWithoutNowOnAnIdleOrWaitingSlot) {
    struct Case {
        const char* name;
        bool scheduled, now;
        double expectedAt;
    };
    for (Case c : {Case{"idle, now", false, true, 0}, Case{"idle, later", false, false, 30},
                   Case{"waiting, now", true, true, 0}, Case{"waiting, later", true, false, 30}}) {
        SCOPED_TRACE(c.name);
        // Both cards could be drawn here, so seeing the second one shows that the forced card goes
        // ahead of the draw.
        PushSlot* slot = AddSlot({{1, 0}, {1, 0, false, true}}, 30);
        if (c.scheduled) slot->SchedulePush();
        engine::TimerHandle waiting = slot->m_timerHandle();
        slot->ForceToShowPushItem(Card(slot, 1), c.now);
        // Forcing without now leaves a running timer alone and only settles which card it will
        // bring. An idle slot has no timer, so there the call starts one with the full delay.
        if (c.scheduled && !c.now) {
            EXPECT_EQ(slot->m_timerHandle(), waiting);
        }
        EXPECT_NEAR(Until([&] { return slot->m_curPushItem() != nullptr; }, 40), c.expectedAt, 0.05);
        EXPECT_EQ(slot->m_curPushItem(), Card(slot, 1));
        EXPECT_FALSE(slot->m_timerHandle().IsValid());
        // Destroyed at once so that its timer and card cannot run on into the next case, and the
        // list is cleared because it would hold a dead pointer.
        engine::Object::DestroyImmediate(slot->GetNode());
        slots.clear();
    }
}

TEST_F(PushSlotsTest, TheDrawWeighsTheCardsByWholeCopiesAndLeavesExcludedAndLightOnesOut) {
    // The copies are 3, 1, 0 and 0: 1.9 is cut to 1, 0.5 to nothing, and the card of weight 5 is
    // excluded.
    PushSlot* slot = AddSlot({{3, 1}, {1.9f, 1}, {0.5f, 1}, {5, 1, true}}, 1);
    slot->SchedulePush();
    std::map<PushItem*, int> shown;
    PushItem* last = nullptr;
    constexpr int DRAWS = 300;
    // Three seconds allowed for each draw, against about two that it takes: one of delay and one
    // of showing.
    for (int i = 0; i < 60 * 3 * DRAWS; ++i) {
        Frames(1);
        PushItem* now = slot->m_curPushItem();
        // A showing is counted when the card appears. The slot is empty during the delay, which
        // resets last, so the same card drawn twice running counts twice.
        if (now && now != last) ++shown[now];
        last = now;
        int total = 0;
        for (auto& [card, n] : shown)
            total += n;
        // Stops right at 300 showings, which is 75 full bags of four. Stopping inside a bag would
        // spoil the exact counts of 225 and 75.
        if (total == DRAWS) break;
    }
    EXPECT_EQ(slot->DrawSize(), 4u);  // 3 + 1 copies
    // Whole cycles of the bag: three of the first for every one of the second, exactly.
    EXPECT_EQ(shown[Card(slot, 0)], DRAWS * 3 / 4);
    EXPECT_EQ(shown[Card(slot, 1)], DRAWS / 4);
    // Uses count because the index operator would add the missing card to the map.
    EXPECT_EQ(shown.count(Card(slot, 2)), 0u);
    EXPECT_EQ(shown.count(Card(slot, 3)), 0u);
}

TEST_F(PushSlotsTest, ASlotWhoseCardsAreAllLeftOutIsNeverScheduled) {
    // One card is excluded and the other's 0.9 makes no whole copy, so the draw is empty in both
    // ways.
    PushSlot* slot = AddSlot({{1, 5, true}, {0.9f, 5}}, 1);
    slot->SchedulePush();
    EXPECT_FALSE(slot->m_timerHandle().IsValid());
    Frames(60 * 10);
    EXPECT_EQ(slot->m_curPushItem(), nullptr);
}

TEST_F(PushSlotsTest, ChangingACardsExclusionRebuildsTheDrawTakesItOffTheTableAndSchedulesTheSlot) {
    PushSlot* slot = AddSlot({{1, 0, true}}, 5);
    PushItem* card = Card(slot, 0);
    slot->SchedulePush();
    EXPECT_FALSE(slot->m_timerHandle().IsValid());
    EXPECT_FALSE(slot->SetExcluded(card, true));  // no change, nothing done
    // The return value tells whether anything changed. With a card to draw again, the slot
    // schedules itself without a call from outside.
    EXPECT_TRUE(slot->SetExcluded(card, false));
    EXPECT_TRUE(slot->m_timerHandle().IsValid());
    ASSERT_NEAR(Until([&] { return slot->m_curPushItem() == card; }, 10), 5, 0.05);
    // Excluding the showing card ends it at once, with its slide out, and the empty draw leaves no
    // timer behind.
    EXPECT_TRUE(slot->SetExcluded(card, true));
    EXPECT_EQ(slot->m_curPushItem(), nullptr);
    EXPECT_EQ(card->m_state(), PanelState::Closing);
    EXPECT_FALSE(slot->m_timerHandle().IsValid());
    Frames(60 * 30);
    EXPECT_EQ(slot->m_curPushItem(), nullptr);
}

TEST_F(PushSlotsTest, TheColumnPlacesSlotsInTheOrderTheyShowAndASlotThatLeavesLetsTheOnesBelowGlideUp) {
    for (int i = 0; i < 3; ++i)
        AddSlot({{1, 0}}, 1);
    AddManager();
    const auto& layout = manager->m_slotStateLayout();
    ASSERT_EQ(layout.size(), 4u);
    EXPECT_FLOAT_EQ(layout[3].position.y, -3 * SPACING);  // one more place, at the column's spacing
    // Shown bottom slot first: the first to show takes the top place.
    for (int i = 2; i >= 0; --i) {
        // Forced with now so that the order of showing is set by this loop and not by the delays.
        slots[static_cast<size_t>(i)]->ForceToShowPushItem(Card(slots[static_cast<size_t>(i)], 0), true);
        Frames(1);
    }
    EXPECT_EQ(manager->ColumnOrder(), (std::vector<PushSlot*>{slots[2], slots[1], slots[0]}));
    EXPECT_FLOAT_EQ(Y(slots[2]), 0);
    EXPECT_FLOAT_EQ(Y(slots[1]), -SPACING);
    EXPECT_FLOAT_EQ(Y(slots[0]), -2 * SPACING);
    Frames(60);  // all in

    // The slot gives up its place as soon as its card starts to leave, not when the slide out is
    // over.
    slots[2]->FinishCurrentPushItem();
    EXPECT_EQ(manager->ColumnOrder(), (std::vector<PushSlot*>{slots[1], slots[0]}));
    Frames(1);
    // Gliding: part of the way, not there yet.
    EXPECT_GT(Y(slots[1]), -SPACING);
    EXPECT_LT(Y(slots[1]), 0);
    EXPECT_GT(Y(slots[0]), -2 * SPACING);
    EXPECT_LT(Y(slots[0]), -SPACING);
    Frames(120);
    EXPECT_FLOAT_EQ(Y(slots[1]), 0);
    EXPECT_FLOAT_EQ(Y(slots[0]), -SPACING);
    EXPECT_FALSE(manager->m_slotStateLayout()[0].isMoving);

    // The slot that left comes back at the end of the column.
    slots[2]->ForceToShowPushItem(Card(slots[2], 0), true);
    EXPECT_EQ(manager->ColumnOrder(), (std::vector<PushSlot*>{slots[1], slots[0], slots[2]}));
    EXPECT_FLOAT_EQ(Y(slots[2]), -2 * SPACING);
}

TEST_F(PushSlotsTest, ASlotWhoseCardIsStillSlidingInWaitsUntilItHasArrivedBeforeMovingUp) {
    AddSlot({{1, 0}}, 1);
    AddSlot({{1, 0}}, 1);
    AddManager();
    // 200 units at 50 a second, so the card is still on its way in throughout the checks that
    // follow.
    static_cast<MovablePushItem*>(Card(slots[1], 0))->m_showSpeed = 50;  // four seconds to come in
    slots[0]->ForceToShowPushItem(Card(slots[0], 0), true);
    slots[1]->ForceToShowPushItem(Card(slots[1], 0), true);
    Frames(60);
    ASSERT_EQ(Card(slots[1], 0)->m_state(), PanelState::Openning);
    slots[0]->FinishCurrentPushItem();
    // Two of the four seconds are over and the place above has been free for one of them, yet the
    // slot has not moved.
    Frames(60);
    EXPECT_FLOAT_EQ(Y(slots[1]), -SPACING);
    ASSERT_GT(Until([&] { return Card(slots[1], 0)->m_state() == PanelState::Openned; }, 5), 0);
    // The flag belongs to the place being filled, here the top one, and is up as soon as the card
    // has arrived.
    EXPECT_TRUE(manager->m_slotStateLayout()[0].isMoving);
    // The comparison is exact, so the glide must end on the place itself and not merely close to
    // it.
    EXPECT_GT(Until([&] { return Y(slots[1]) == 0; }, 3), 0);
}

TEST_F(PushSlotsTest, FindPushGivesTheFirstCardOfAKindThroughTheSlotsInOrder) {
    AddSlot({{1, 0}, {1, 0, false, true}});
    AddSlot({{1, 0, false, true}});
    AddManager();
    EXPECT_EQ(manager->FindPush<TestCard>(), Card(slots[0], 0));
    // Both slots hold a card of this kind. The earlier slot wins although the card is second in it
    // and first in the other.
    EXPECT_EQ(manager->FindPush<OtherCard>(), Card(slots[0], 1));
    EXPECT_EQ(Card(slots[1], 0)->m_slot.Get(), slots[1]);
    // A kind that no slot holds, so the search runs through all the cards and comes back with
    // null.
    struct NoCard : MovablePushItem {
        const char* KindName() const override { return "NoCard"; }
    };
    EXPECT_EQ(manager->FindPush<NoCard>(), nullptr);
}

TEST_F(PushSlotsTest, ShowAndHideMidSlideFinishTheSlideAtOnceFirst) {
    PushSlot* slot = AddSlot({{1, 0}}, 1);
    auto* card = static_cast<MovablePushItem*>(Card(slot, 0));
    // Driven directly and not through the slot, so no timer takes part.
    card->Show();
    Frames(10);
    ASSERT_EQ(card->m_state(), PanelState::Openning);
    // Ten frames are a third of the half-second slide. The card is taken to its shown position
    // first and then starts to leave.
    card->Hide();
    EXPECT_EQ(card->m_state(), PanelState::Closing);
    Frames(10);
    // Finishing the slide out closes the card, which switches its node off, so Show has to switch
    // it on again before sliding in.
    card->Show();
    EXPECT_EQ(card->m_state(), PanelState::Openning);
    EXPECT_TRUE(card->GetNode()->ActiveSelf());
    ASSERT_GT(Until([&] { return card->m_state() == PanelState::Openned; }, 2), 0);
    EXPECT_FLOAT_EQ(ContainerX(card), 0);
    card->Show();  // already in: nothing
    EXPECT_EQ(card->m_state(), PanelState::Openned);
}

}  // namespace
