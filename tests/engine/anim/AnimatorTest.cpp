/*
 * Drives an animator frame by frame on a small node tree and checks its states, its transitions
 * and the position it writes to the panel. Most tests share one four-state controller; the others
 * build their own for looping, exit times and missing states. Parameters are set between frames
 * and take effect when frames run, at 60 to the second. The frame that starts a transition is its
 * time zero, so half a second is over on frame 31, not 30.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Keyframe;
using engine::Node;

namespace {

// A panel that slides in from x = -100 when "Open" is set and back out when it is cleared.
std::shared_ptr<AnimatorController> PanelController(float fade = 0.1f) {
    // Track keys are four-component vectors; a position uses the first three, and only x changes
    // here.
    auto at = [](float x) { return engine::Vector4{x, 0, 0, 0}; };
    auto c = std::make_shared<AnimatorController>();
    // Closed is added first and is the state the animator starts in. Closed and Opened have clips
    // of zero length that just hold the panel in place. The transitions out of Opening and Closing
    // have no condition, so they are taken once the half-second clip has played, and without a
    // fade.
    c->AddBool("Open", false)
        .AddState(
            AnimatorState("Closed", AnimationClip(0).AddTrack("Panel", "localPosition", {{0, at(-100)}})))
        .AddState(AnimatorState("Opening", AnimationClip(0.5f).AddTrack("Panel", "localPosition",
                                                                        {{0, at(-100)}, {0.5f, at(0)}})))
        .AddState(AnimatorState("Opened", AnimationClip(0).AddTrack("Panel", "localPosition", {{0, at(0)}})))
        .AddState(AnimatorState("Closing", AnimationClip(0.5f).AddTrack("Panel", "localPosition",
                                                                        {{0, at(0)}, {0.5f, at(-100)}})))
        .AddTransition(AnimatorTransition("Closed", "Opening").When("Open", true).Duration(fade))
        .AddTransition(AnimatorTransition("Opening", "Opened"))
        .AddTransition(AnimatorTransition("Opened", "Closing").When("Open", false).Duration(fade))
        .AddTransition(AnimatorTransition("Closing", "Closed"));
    return c;
}

class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        machine = MakeNode("Machine");
        // The name and the parent matter: the clips' tracks find this node by the path "Panel"
        // from the machine, which carries the animator.
        panel = MakeNode("Panel", machine);
        animator = machine->AddComponent<Animator>();
        animator->SetController(PanelController());
    }
    float PanelX() const { return panel->GetLocalPosition().x; }

    Node* machine = nullptr;
    Node* panel = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, OpensAndClosesThroughNamedTransitions) {
    // One frame is enough for the Closed clip to put the panel at -100.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetTransitionName(), "");
    EXPECT_EQ(PanelX(), -100.0f);

    animator->SetBool("Open", true);
    EXPECT_TRUE(animator->GetBool("Open"));
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetTransitionName(), "Closed -> Opening");
    EXPECT_EQ(animator->GetTransitionHash(), Animator::StringToHash("Closed -> Opening"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");  // until the transition has ended
    EXPECT_EQ(animator->GetNextStateName(), "Opening");

    Frames(6);  // the 0.1 s transition
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Opening");
    EXPECT_EQ(animator->GetCurrentStateHash(), Animator::StringToHash("Opening"));

    // 1 + 6 + 24 = 31 frames since Open was set: one to start and 30 for the 0.5 s.
    Frames(24);  // the rest of the half-second clip, which began with the transition
    EXPECT_EQ(animator->GetCurrentStateName(), "Opened");
    EXPECT_EQ(PanelX(), 0.0f);
    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Opened");  // it stays until told

    // The hash reaches the same parameter as the name does.
    animator->SetBool(Animator::StringToHash("Open"), false);
    Frames(1);
    EXPECT_EQ(animator->GetTransitionName(), "Opened -> Closing");
    // Open is false by now, so the animator comes to rest in Closed instead of opening again.
    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
    EXPECT_EQ(PanelX(), -100.0f);
}

TEST_F(AnimatorTest, ATransitionBlendsTheTwoClips) {
    // Replaces the controller from SetUp with one whose fade lasts as long as the Opening clip, so
    // that the blend can be caught halfway.
    animator->SetController(PanelController(0.5f));
    animator->SetBool("Open", true);
    Frames(16);  // 0.25 s into the transition: Opening is at -50, weighted half
    EXPECT_TRUE(animator->IsInTransition());
    // Half of Closed's -100 plus half of Opening's -50 gives -75.
    EXPECT_NEAR(PanelX(), -75.0f, 0.5f);
    // Fade and clip both end at 0.5 s, so by frame 31 the animator has already gone on from
    // Opening to Opened.
    Frames(15);
    EXPECT_EQ(animator->GetCurrentStateName(), "Opened");
    EXPECT_EQ(PanelX(), 0.0f);
}

TEST_F(AnimatorTest, UnknownParametersAreReportedAndReadAsFalse) {
    animator->SetBool("Shut", true);
    EXPECT_FALSE(animator->GetBool("Shut"));
    EXPECT_TRUE(Logged("animator has no parameter \"Shut\""));
    // Setting the unknown name has not touched Open, so nothing leads out of Closed.
    Frames(5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
}

TEST_F(AnimatorTest, StartsOverInTheDefaultStateWhenEnabledAgain) {
    animator->SetBool("Open", true);
    // More than the 31 frames that opening takes.
    Frames(40);
    ASSERT_EQ(animator->GetCurrentStateName(), "Opened");
    machine->SetActive(false);
    Frames(5);  // a disabled animator does not move
    EXPECT_EQ(animator->GetCurrentStateName(), "Opened");
    machine->SetActive(true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
    EXPECT_TRUE(animator->GetBool("Open"));  // parameters keep their values
    // No new SetBool is needed: Open is still true, so the panel sets off again. The 0.1 s fade
    // lasts several frames and is still running here.
    Frames(1);
    EXPECT_EQ(animator->GetTransitionName(), "Closed -> Opening");
}

TEST_F(AnimatorTest, TimelineStatesAndEnterExitCallsRunInOrder) {
    std::vector<std::string> calls;
    std::vector<float> times;
    auto c = std::make_shared<AnimatorController>();
    // IsShow is given no starting value and reads as false. Neither transition has a duration, so
    // each switches states at once. Show has no tracks; its timeline function gets the clip's
    // local time instead.
    c->AddBool("IsShow")
        .AddState(AnimatorState("Hidden").OnExit([&](Animator&) { calls.push_back("exit Hidden"); }))
        .AddState(AnimatorState("Show", AnimationClip(0.2f, true).SetTimeline([&](Node&, float t) {
                      times.push_back(t);
                  })).OnEnter([&](Animator&) { calls.push_back("enter Show"); }))
        .AddTransition(AnimatorTransition("Hidden", "Show").When("IsShow"))
        .AddTransition(AnimatorTransition("Show", "Hidden").When("IsShow", false));
    animator->SetController(c);
    Frames(2);
    EXPECT_TRUE(times.empty());
    animator->SetBool("IsShow", true);
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"exit Hidden", "enter Show"}));
    // One call for each of the 20 frames, so Show is already evaluated in the frame that enters
    // it.
    ASSERT_EQ(times.size(), 20u);
    for (float t : times) {
        EXPECT_GE(t, 0.0f);
        EXPECT_LT(t, 0.2f);  // a looping clip wraps round
    }
    // A time lower than the one before it marks a wrap. The 20 times run from 0 to 19/60, about
    // 0.32 s, which passes 0.2 s once and stops short of 0.4 s.
    int wraps = 0;
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] < times[i - 1]) ++wraps;
    EXPECT_EQ(wraps, 1);  // a third of a second holds one turn of the 0.2 s cycle
}

TEST_F(AnimatorTest, ExitTimeHoldsAConditionedTransitionBack) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Next")
        .AddState(AnimatorState("A", AnimationClip(1)))
        .AddState(AnimatorState("B"))
        .AddTransition(AnimatorTransition("A", "B").When("Next").AfterExitTime(0.5f));
    animator->SetController(c);
    // The condition holds from the start, so only the exit time can keep the animator in A.
    animator->SetBool("Next", true);
    // 29 frames are about 0.48 s and 31 about 0.52 s; checking on both sides of frame 30 leaves
    // room for rounding. As the clip lasts one second, half the clip and half a second are the
    // same moment here.
    Frames(29);
    EXPECT_EQ(animator->GetCurrentStateName(), "A");
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "B");
}

TEST_F(AnimatorTest, TransitionsToMissingStatesAreDropped) {
    // The controller does this check itself, so the test needs no animator and runs no frames.
    AnimatorController c;
    c.AddState(AnimatorState("A")).AddTransition(AnimatorTransition("A", "Nowhere"));
    EXPECT_TRUE(c.Transitions().empty());
    EXPECT_TRUE(Logged("animator transition \"A -> Nowhere\" dropped: no state \"Nowhere\""));
}

}  // namespace
