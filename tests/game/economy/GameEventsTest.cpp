/*
 * Checks the static event hub through which game parts notify each other: call order, removal,
 * changes made during a raise, nested raises and destroyed listeners. Handlers append a line to
 * one shared log, and the tests compare that log with the expected sequence. The hub's lists
 * outlast a test, so the fixtures clear the ones that were used.
 */
#include "game/economy/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

// Shared by the handlers of all listeners, so it shows the order of calls across objects and
// events.
std::vector<std::string> g_calls;

struct Listener {
    std::string tag;
    void OnLevelUp(int oldLevel, int newLevel) {
        g_calls.push_back(tag + ":" + std::to_string(oldLevel) + "->" + std::to_string(newLevel));
    }
    void OnOtherLevelUp(int, int) { g_calls.push_back(tag + ":other"); }
};

// Clears every list the tests touch: the hub lives for the whole process.
class GameEventsTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // The listeners are locals of the test bodies and are gone by now, so entries left in the hub
    // would point at dead objects.
    void TearDown() override {
        GameEvents::m_onPlayerLevelUpEvent.Clear();
        GameEvents::m_onInventoyItemChangedEvent.Clear();
        GameEvents::m_onPlayerAbilityChangeEvent.Clear();
        GameEvents::m_onSaveDataEvent.Clear();
        GameEvents::m_onComboChangeEvent.Clear();
    }
};

TEST_F(GameEventsTest, ARaiseWithoutSubscribersDoesNothing) {
    GameEvents::OnSaveData(true);
    GameEvents::OnSaveData(false);
    GameEvents::OnCoinAttack();
    EXPECT_TRUE(GameEvents::m_onSaveDataEvent.Empty());
}

TEST_F(GameEventsTest, SubscribersAreCalledInSubscriptionOrderWithTheArguments) {
    Listener a{"a"}, b{"b"};
    // The second object declared subscribes first, so the expected order can only come from the
    // order of subscription.
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(&b, &Listener::OnLevelUp);
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(&a, &Listener::OnLevelUp);
    GameEvents::OnPlayerLevelUp(4, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:4->5", "a:4->5"}));
}

TEST_F(GameEventsTest, UnsubscribeRemovesOnlyTheLastEntryOfThatObjectAndHandler) {
    Listener a{"a"}, b{"b"};
    auto& e = GameEvents::m_onPlayerLevelUpEvent;
    e.Subscribe(&a, &Listener::OnLevelUp);
    e.Subscribe(&a, &Listener::OnOtherLevelUp);
    e.Subscribe(&b, &Listener::OnLevelUp);
    e.Subscribe(&a, &Listener::OnLevelUp);
    // This pair of object and handler was added first and last. Only the last entry goes, so the
    // first keeps its place ahead of the other handler and of b.
    e.Unsubscribe(&a, &Listener::OnLevelUp);
    GameEvents::OnPlayerLevelUp(1, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1->2", "a:other", "b:1->2"}));
}

TEST_F(GameEventsTest, UnsubscribingWhatNeverSubscribedChangesNothing) {
    Listener a{"a"}, b{"b"};
    auto& e = GameEvents::m_onPlayerLevelUpEvent;
    e.Subscribe(&a, &Listener::OnLevelUp);
    e.Unsubscribe(&b, &Listener::OnLevelUp);       // other object
    e.Unsubscribe(&a, &Listener::OnOtherLevelUp);  // other handler
    // An entry is removed only if object and handler both match, so the two calls above leave it
    // in place.
    EXPECT_EQ(e.Count(), 1u);
    GameEvents::OnPlayerLevelUp(1, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1->2"}));
}

// Changes the hub from inside its own handler.
struct SelfRemover {
    std::string tag;
    // Subscribed from inside the handler; null means the handler only removes itself.
    Listener* toAdd = nullptr;
    void OnLevelUp(int, int) {
        g_calls.push_back(tag);
        // Edits the very list that is being raised, which is the case the test below depends on.
        GameEvents::m_onPlayerLevelUpEvent.Unsubscribe(this, &SelfRemover::OnLevelUp);
        if (toAdd) GameEvents::m_onPlayerLevelUpEvent.Subscribe(toAdd, &Listener::OnLevelUp);
    }
};

TEST_F(GameEventsTest, ChangesDuringARaiseApplyFromTheNextRaiseOn) {
    Listener late{"late"}, after{"after"};
    SelfRemover remover{"remover", &late};
    auto& e = GameEvents::m_onPlayerLevelUpEvent;
    e.Subscribe(&remover, &SelfRemover::OnLevelUp);
    e.Subscribe(&after, &Listener::OnLevelUp);
    GameEvents::OnPlayerLevelUp(1, 2);
    // The remover left and `late` joined, but this raise still ran the list it started with.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remover", "after:1->2"}));
    g_calls.clear();
    // The new listener was added at the end of the list, so it is called after the one that
    // stayed.
    GameEvents::OnPlayerLevelUp(2, 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"after:2->3", "late:2->3"}));
}

// A prize count change reaches the player, whose ability level changes inside the raise.
struct PlayerLike {
    // Logs before and after its own raise, so the log shows whether the inner raise finishes
    // before this handler goes on.
    void OnInventoryItemChanged(const std::string& name, int lastValue, int newValue,
                                InventoryItemReasonType) {
        g_calls.push_back("player:" + name + ":" + std::to_string(lastValue) + "->" +
                          std::to_string(newValue));
        GameEvents::OnPlayerAbilityChange(static_cast<AbilityType>(2), 0, 1);
        g_calls.push_back("player:done");
    }
};
// Listens to both events, so the inner raise reaches it before its turn in the outer one.
struct PanelLike {
    void OnInventoryItemChanged(const std::string&, int, int, InventoryItemReasonType) {
        g_calls.push_back("panel");
    }
    void OnPlayerAbilityChanged(AbilityType type, int lastLevel, int newLevel) {
        g_calls.push_back("ability:" + std::to_string(static_cast<int>(type)) + ":" +
                          std::to_string(lastLevel) + "->" + std::to_string(newLevel));
    }
};

TEST_F(GameEventsTest, RaisesNestAndTheOuterRaiseGoesOnAfterTheInnerOne) {
    PlayerLike player;
    PanelLike panel;
    // The player must come before the panel, otherwise the panel's line would be logged before the
    // nested raise and prove nothing about the outer one going on.
    GameEvents::m_onInventoyItemChangedEvent.Subscribe(&player, &PlayerLike::OnInventoryItemChanged);
    GameEvents::m_onInventoyItemChangedEvent.Subscribe(&panel, &PanelLike::OnInventoryItemChanged);
    GameEvents::m_onPlayerAbilityChangeEvent.Subscribe(&panel, &PanelLike::OnPlayerAbilityChanged);
    // The count stays at 2, and the event still reaches its subscribers: the hub passes the values
    // on without comparing them.
    GameEvents::OnInventoyItemChanged("Prize_3#1", 2, 2, static_cast<InventoryItemReasonType>(0));
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"player:Prize_3#1:2->2", "ability:2:0->1", "player:done", "panel"}));
}

// A free function has no object, so the function pointer alone identifies its entry when it is
// removed.
void StaticComboHandler(int lastCombo, int newCombo) {
    g_calls.push_back("static:" + std::to_string(lastCombo) + "->" + std::to_string(newCombo));
}

TEST_F(GameEventsTest, StaticHandlersSubscribeAndUnsubscribeByFunction) {
    GameEvents::m_onComboChangeEvent.Subscribe(&StaticComboHandler);
    GameEvents::OnComboChange(3, 0);
    GameEvents::m_onComboChangeEvent.Unsubscribe(&StaticComboHandler);
    // Raised after the removal, so a handler still listed would add a second line.
    GameEvents::OnComboChange(0, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"static:3->0"}));
}

class GameEventsEngineTest : public testing_support::EngineTest {
protected:
    // The test leaves its component's entry in the hub on purpose, so the list is emptied here
    // before the engine is torn down.
    void TearDown() override {
        GameEvents::m_onPlayerLevelUpEvent.Clear();
        EngineTest::TearDown();
    }
};

struct HudLike : engine::Component {
    void OnPlayerLevelUp(int, int) { g_calls.push_back("hud"); }
};

TEST_F(GameEventsEngineTest, AComponentDestroyedWithoutUnsubscribingIsSkipped) {
    // This fixture does not clear the log in SetUp, so lines from earlier tests have to be dropped
    // here.
    g_calls.clear();
    auto* hud = MakeNode("hud")->AddComponent<HudLike>();
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(hud, &HudLike::OnPlayerLevelUp);
    GameEvents::OnPlayerLevelUp(1, 2);
    // The node goes without any Unsubscribe and a frame passes. The second raise must then skip
    // the entry, which leaves the single line from the first raise.
    engine::Object::Destroy(hud->GetNode());
    Frames(1);
    GameEvents::OnPlayerLevelUp(2, 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hud"}));
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
