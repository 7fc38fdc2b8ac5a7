/*
 * Checks how the game's state changes are announced and which steps count as forward. ChangeState
 * sends the old and the new state through an event shared by all GameState objects, and a call
 * with the current state sends nothing. IsForwardState is a separate question about two states and
 * needs no object.
 */
#include "game/framework/GameState.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

using State = GameState::State;

struct StateWatcher {
    std::vector<std::pair<State, State>> changes;
    void OnStateChanged(State from, State to) { changes.emplace_back(from, to); }
};

class GameStateTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The event is static and would keep a pointer to this fixture's watcher after the watcher
        // is gone, so it is emptied after each test.
        GameState::m_onStateChangedEvent.Clear();
        EngineTest::TearDown();
    }
    StateWatcher watcher;
};

TEST_F(GameStateTest, AChangeIsAnnouncedWithThePreviousAndTheNewState) {
    auto* state = MakeNode("GameState")->AddComponent<GameState>();
    GameState::m_onStateChangedEvent.Subscribe(&watcher, &StateWatcher::OnStateChanged);
    EXPECT_EQ(state->m_state(), State::Invalid);
    state->ChangeState(State::Initialize);
    state->ChangeState(State::Initialize);  // the same state: nothing
    state->ChangeState(State::Running);
    // Running to Leaving is accepted although Leaving comes directly after Paused, so ChangeState
    // does not insist on forward steps.
    state->ChangeState(State::Leaving);
    EXPECT_EQ(watcher.changes, (std::vector<std::pair<State, State>>{{State::Invalid, State::Initialize},
                                                                     {State::Initialize, State::Running},
                                                                     {State::Running, State::Leaving}}));
}

TEST(GameStateForwardTest, OnlyTheVeryNextStateIsForward) {
    EXPECT_TRUE(GameState::IsForwardState(State::Invalid, State::Initialize));
    EXPECT_TRUE(GameState::IsForwardState(State::Initialize, State::Running));
    EXPECT_TRUE(GameState::IsForwardState(State::Paused, State::Leaving));
    // Skipping ahead, staying put and going back all count as not forward.
    EXPECT_FALSE(GameState::IsForwardState(State::Initialize, State::Paused));
    EXPECT_FALSE(GameState::IsForwardState(State::Running, State::Running));
    EXPECT_FALSE(GameState::IsForwardState(State::Paused, State::Running));
}

}  // namespace
}  // namespace TavrelGame
