/*
 * Checks a state machine that finds its callbacks by name in a table given by its target. Adding a
 * state looks up names such as Open_OnEnter and binds those that exist; triggering a state runs
 * the old one's exit and then the new one's entry, and Update and LateUpdate go to the current
 * state. Door records the calls in order, so each test can compare the whole sequence.
 */
#include "game/framework/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

// Target with all four handlers for Open and only an entry handler for Locked, so missing handlers
// are covered too.
class Door {
public:
    std::vector<std::string> calls;

    static const FSMHandlerTable<Door>& FSMHandlers() {
        // Built once and shared by every Door. The handlers can stay private because their
        // addresses are taken inside the class.
        static const FSMHandlerTable<Door> table = {
            {"Open_OnEnter", &Door::Open_OnEnter},     {"Open_OnExit", &Door::Open_OnExit},
            {"Open_OnUpdate", &Door::Open_OnUpdate},   {"Open_OnLateUpdate", &Door::Open_OnLateUpdate},
            {"Locked_OnEnter", &Door::Locked_OnEnter},
        };
        return table;
    }

private:
    void Open_OnEnter() { calls.push_back("Open enter"); }
    void Open_OnExit() { calls.push_back("Open exit"); }
    void Open_OnUpdate() { calls.push_back("Open update"); }
    void Open_OnLateUpdate() { calls.push_back("Open late"); }
    void Locked_OnEnter() { calls.push_back("Locked enter"); }
};

class FiniteStateMachineTest : public testing_support::EngineTest {
protected:
    Door door;
    // Declared after door, so the target exists before the machine is built and is destroyed after
    // it.
    FiniteStateMachine fsm{"door", &door};
};

TEST_F(FiniteStateMachineTest, BindsExactlyTheHandlersTheTargetHasForTheState) {
    ASSERT_TRUE(fsm.AddState("Open"));
    ASSERT_TRUE(fsm.AddState("Locked"));  // only an entry handler
    fsm.TriggerState("Locked");
    fsm.Update();
    fsm.LateUpdate();
    fsm.TriggerState("Open");
    fsm.Update();
    fsm.LateUpdate();
    fsm.TriggerState("Locked");
    // The updates in Locked and the exit from it leave no trace, as it has no such handlers.
    EXPECT_EQ(door.calls, (std::vector<std::string>{"Locked enter", "Open enter", "Open update", "Open late",
                                                    "Open exit", "Locked enter"}));
}

TEST_F(FiniteStateMachineTest, TheFirstTransitionLeavesNoLastStateAndLaterOnesRecordIt) {
    fsm.AddState("Open");
    fsm.AddState("Locked");
    EXPECT_FALSE(fsm.IsInState("Open"));
    fsm.TriggerState("Open");
    // There was no state to leave, so the last state stays null until the second transition.
    EXPECT_EQ(fsm.LastState(), nullptr);
    EXPECT_TRUE(fsm.IsInState("Open"));
    fsm.TriggerState("Locked");
    ASSERT_NE(fsm.LastState(), nullptr);
    EXPECT_EQ(fsm.LastState()->Name, "Open");
    EXPECT_EQ(fsm.CurrentState()->Name, "Locked");
}

TEST_F(FiniteStateMachineTest, TriggeringTheCurrentStateRunsNothing) {
    fsm.AddState("Open");
    fsm.TriggerState("Open");
    door.calls.clear();
    // Triggering the current state runs neither exit nor entry, and it does not record Open as its
    // own last state.
    fsm.TriggerState("Open");
    EXPECT_TRUE(door.calls.empty());
    EXPECT_EQ(fsm.LastState(), nullptr);
}

TEST_F(FiniteStateMachineTest, EmptyStatesAndMachinesWithoutTargetBindNothing) {
    // The door has handlers for Open, but AddEmptyState does not bind them.
    fsm.AddEmptyState("Open");
    fsm.TriggerState("Open");
    fsm.Update();
    EXPECT_TRUE(door.calls.empty());
    FiniteStateMachine plain("plain");
    plain.AddState("Open");
    plain.TriggerState("Open");
    EXPECT_TRUE(plain.IsInState("Open"));
    // A machine built without a target is its own target.
    EXPECT_EQ(plain.GetTarget(), &plain);
}

TEST_F(FiniteStateMachineTest, DuplicateAndUnknownNamesFailAndChangeNothing) {
    fsm.AddState("Open");
    EXPECT_FALSE(fsm.AddEmptyState("Open"));
    EXPECT_TRUE(Logged("FiniteStateMachine door: state Open added twice"));
    fsm.TriggerState("Open");
    door.calls.clear();
    // The name is checked before the current state is left, so a failed trigger does not run
    // Open's exit.
    EXPECT_FALSE(fsm.TriggerState("Ajar"));
    EXPECT_TRUE(Logged("FiniteStateMachine door: no state Ajar"));
    EXPECT_TRUE(door.calls.empty());
    EXPECT_TRUE(fsm.IsInState("Open"));
}

TEST_F(FiniteStateMachineTest, WritingTheCurrentStateRunsNoCallback) {
    fsm.AddState("Open");
    fsm.AddState("Locked");
    fsm.TriggerState("Open");
    door.calls.clear();
    // Sets the state directly, skipping both the exit of Open and the entry of Locked.
    fsm.SetCurrentState(fsm.GetState("Locked"));
    EXPECT_TRUE(door.calls.empty());
    EXPECT_TRUE(fsm.IsInState("Locked"));
}

}  // namespace
}  // namespace TavrelGame
