// How a UI element arrives and leaves: the motions of each direction, their
// targets, their timing and their events, and what stopping does.
#include "game/ui/UIInOutAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/CanvasGroup.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "tests/game/support/UiFixture.h"

namespace ui_test {
namespace {

using TavrelGame::UI::InOut::InOutAnimationSetInfo;

// Counts a direction's start and completion events.
struct SetEvents {
    // The handlers write to these fields through `this`, so the object must stay where it is for
    // as long as the watched animation can raise events.
    int starts = 0;
    int completes = 0;
    // Overwritten by start and completion alike, so it tells how the latest event of either kind
    // was flagged.
    bool lastInstant = false;
    bool activeAtComplete = false;

    // Both events of one direction feed this object. Use a separate one for each direction, or
    // their counts run together.
    void Watch(UIInOutAnimation* a, UIAnimationType type) {
        InOutAnimationSetInfo& set = a->GetAnimationSet(type);
        set.m_onAnimtionStartEvent.Subscribe(this, [this](InOutAnimationSetInfo&, bool instant) {
            ++starts;
            lastInstant = instant;
        });
        set.m_onAnimtionCompleteEvent.Subscribe(this, [this, a](InOutAnimationSetInfo&, bool instant) {
            ++completes;
            lastInstant = instant;
            // Sampled inside the handler because the order matters: reading the node after the
            // call could not tell whether it went inactive before or after the completion was
            // raised.
            activeAtComplete = a->GetNode()->ActiveSelf();
        });
    }
};

class UIInOutAnimationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Frames(1);  // the canvas is laid out for the screen
    }
    static float Y(UIInOutAnimation* a) { return a->m_rectTransform()->GetAnchoredPosition().y; }
};

// In is linear from 1280 to 0 over 1 s. It is asked for again half way, which must change nothing,
// and then cut short by Out, which must not jump back to the rest first.
TEST_F(UIInOutAnimationTest, PlayingInAgainIsIgnoredAndOutCutsInShortFromWhereItStands) {
    UIInOutAnimation* a = Animated("Panel");
    // Keeps the node active at the end of Out, so that its final position is read from a live
    // element.
    a->m_disableOnOut = false;
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Move, {}, 1).moveType = MoveType::TopScreenEdge;
    Motion(a, UIAnimationType::Out, UIBaseAnimationType::Move, {}, 1).moveType = MoveType::BottomScreenEdge;
    SetEvents in, out;
    in.Watch(a, UIAnimationType::In);
    out.Watch(a, UIAnimationType::Out);

    a->PlayAnimation(UIAnimationType::In, false);
    // No frame has passed since the call, so PlayAnimation itself must have put the panel at its
    // starting point. Otherwise it would show at its rest for a moment.
    EXPECT_FLOAT_EQ(Y(a), 1280);  // a full canvas height above its resting place
    Frames(30);
    float halfway = Y(a);
    // Thirty frames are half of the one-second motion. The tolerance of 25 is a little more than
    // one frame of travel, 1280 / 60 or about 21.
    EXPECT_NEAR(halfway, 640, 25);
    a->PlayAnimation(UIAnimationType::In, false);
    EXPECT_EQ(in.starts, 1);
    EXPECT_FLOAT_EQ(Y(a), halfway);  // not started over

    a->PlayAnimation(UIAnimationType::Out, false);
    EXPECT_FALSE(a->IsAnimating(UIAnimationType::In));
    Frames(1);
    // Out runs from where In stood, towards a canvas height below rest.
    EXPECT_LT(Y(a), halfway);
    // From 640 the whole way down is 1920, or 32 a frame, and half a frame more is allowed, so y
    // must stay above about 592. An Out starting from the rest would already be near 0 and fail.
    EXPECT_GT(Y(a), halfway - (halfway + 1280) / 60 * 1.5f);
    Frames(60);
    EXPECT_FLOAT_EQ(Y(a), -1280);
    // A direction cut short by the other one does not report completion; only Out, which ran to
    // its end, does.
    EXPECT_EQ(in.completes, 0);
    EXPECT_EQ(out.starts, 1);
    EXPECT_EQ(out.completes, 1);
}

// The clock does not move between the call and the checks, so both events and the final state must
// come from within PlayAnimation itself.
TEST_F(UIInOutAnimationTest, AnInstantDirectionRaisesBothEventsAndEndsAtOnce) {
    for (UIAnimationType type : {UIAnimationType::In, UIAnimationType::Out}) {
        SCOPED_TRACE(type == UIAnimationType::In ? "In" : "Out");
        UIInOutAnimation* a = Animated("Panel", {10, 20});
        Motion(a, UIAnimationType::In, UIBaseAnimationType::Scale, {0.5f, 0.5f, 1}, 1);
        Motion(a, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, 1);
        Frames(1);
        // Moves the panel after its rest has been taken, so that returning to (10, 20) shows a
        // stored rest being restored rather than a position left untouched.
        a->m_rectTransform()->SetAnchoredPosition({300, 300});  // knocked out of place
        SetEvents events;
        events.Watch(a, type);
        int entryStarts = 0;
        a->GetAnimationSet(type).m_animations[0].m_onStartTriggerEvent.Subscribe(
            &entryStarts, [&entryStarts](InOutAnimationInfo&) { ++entryStarts; });

        a->PlayAnimation(type, true);
        EXPECT_EQ(events.starts, 1);
        EXPECT_EQ(events.completes, 1);
        EXPECT_TRUE(events.lastInstant);
        EXPECT_EQ(entryStarts, 0);
        EXPECT_FALSE(a->IsAnimating(type));
        if (type == UIAnimationType::In) {
            // Only Scale is enabled for In, yet the position is back as well: an instant In
            // restores the whole resting pose, not just the properties it animates.
            EXPECT_EQ(a->m_rectTransform()->GetAnchoredPosition(), engine::Vector2(10, 20));
            EXPECT_EQ(a->m_rectTransform()->GetLocalScale(), engine::Vector3::One());
            EXPECT_TRUE(events.activeAtComplete);
        } else {
            EXPECT_FALSE(events.activeAtComplete);  // deactivated before the completion is told
            EXPECT_FALSE(a->GetNode()->ActiveSelf());
        }
        engine::Object::DestroyImmediate(a->GetNode());
    }
}

// Move ends at 0.2 s and Fade at 0.1 s, but Scale waits 0.4 s and runs 0.3 s, so the direction
// ends at 0.7 s. The delay counts as part of the motion's length.
TEST_F(UIInOutAnimationTest, ADirectionEndsOnceWhenItsLongestMotionHasEnded) {
    UIInOutAnimation* a = Animated("Panel");
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Move, {}, 0.2f).moveType = MoveType::LeftScreenEdge;
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Scale, {0, 0, 0}, 0.3f, 0.4f);
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, 0.1f);
    SetEvents in;
    in.Watch(a, UIAnimationType::In);
    int scaleStarted = 0;
    a->Entry(UIAnimationType::In, UIBaseAnimationType::Scale)
        .m_onStartTriggerEvent.Subscribe(&scaleStarted,
                                         [&scaleStarted](InOutAnimationInfo&) { ++scaleStarted; });

    a->PlayAnimation(UIAnimationType::In, false);
    Seconds(0.35);
    EXPECT_EQ(scaleStarted, 0);  // still waiting out its delay
    // Move and Fade are both over at 0.35 s and Scale has not begun, but the direction still
    // counts as animating through the gap.
    EXPECT_TRUE(a->IsAnimating(UIAnimationType::In));
    Seconds(0.1);
    EXPECT_EQ(scaleStarted, 1);
    // At 0.45 s two of the three motions have ended without a completion being raised, so the
    // event belongs to the direction and not to its single motions.
    EXPECT_EQ(in.completes, 0);
    Seconds(0.3);
    EXPECT_EQ(in.completes, 1);
    EXPECT_FALSE(in.lastInstant);
    // A further second gives a repeated completion time to show itself.
    Seconds(1);
    EXPECT_EQ(in.completes, 1);
    // For In the authored {0, 0, 0} is where the scale starts; it ends at the element's resting
    // scale.
    EXPECT_EQ(a->m_rectTransform()->GetLocalScale(), engine::Vector3::One());
}

// The stop comes at 0.25 s, when Scale is a quarter through and Fade is still in its 0.5 s delay,
// so a running and a waiting motion are both covered.
TEST_F(UIInOutAnimationTest, StoppingCompletesEveryMotionOrLeavesThemWhereTheyStand) {
    struct Case {
        bool complete;
        int completes;
        bool atEnd;
    };
    for (Case c : {Case{true, 1, true}, Case{false, 0, false}}) {
        SCOPED_TRACE(c.complete ? "complete" : "stop");
        UIInOutAnimation* a = Animated("Panel");
        a->m_disableOnOut = false;
        Motion(a, UIAnimationType::Out, UIBaseAnimationType::Scale, {2, 2, 2}, 1);
        Motion(a, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, 2, 0.5f);
        SetEvents out;
        out.Watch(a, UIAnimationType::Out);
        a->PlayAnimation(UIAnimationType::Out, false);
        Seconds(0.25);
        // With true, both motions jump to their ends, the one that had not begun included, and one
        // completion is raised. With false, the scale stays near 1.25, the alpha stays at 1 and no
        // event comes.
        a->StopAllAnimation(c.complete);
        EXPECT_FALSE(a->IsAnimating(UIAnimationType::Out));
        EXPECT_EQ(out.completes, c.completes);
        // Comparing the equality with `atEnd` serves both cases: one must have reached the target
        // and the other must not have.
        EXPECT_EQ(a->m_rectTransform()->GetLocalScale() == engine::Vector3(2, 2, 2), c.atEnd);
        EXPECT_EQ(a->m_canvasGroup()->GetAlpha() == 0, c.atEnd);
        // Fade would have ended at 2.5 s, so waiting this long lets a motion that survived the
        // stop raise its late completion.
        Seconds(3);
        EXPECT_EQ(out.completes, c.completes);  // nothing left running
        engine::Object::DestroyImmediate(a->GetNode());
    }
}

// The fade takes 0.5 s. At 0.4 s the node must be active in both cases, and at 0.6 s only the flag
// decides.
TEST_F(UIInOutAnimationTest, OutDeactivatesTheNodeAtItsEndOnlyWhenAsked) {
    for (bool disableOnOut : {true, false}) {
        SCOPED_TRACE(disableOnOut);
        UIInOutAnimation* a = Animated("Panel");
        a->m_disableOnOut = disableOnOut;
        Motion(a, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, 0.5f);
        a->PlayAnimation(UIAnimationType::Out, false);
        Seconds(0.4);
        EXPECT_TRUE(a->GetNode()->ActiveSelf());
        Seconds(0.2);
        EXPECT_EQ(a->GetNode()->ActiveSelf(), !disableOnOut);
        // In comes back from an inactive node: it switches it on first.
        Motion(a, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, 0.5f);
        a->PlayAnimation(UIAnimationType::In, false);
        EXPECT_TRUE(a->GetNode()->ActiveSelf());
        engine::Object::DestroyImmediate(a->GetNode());
    }
}

// ActiveSelf reads the node's own flag, which In sets even though the inactive parent keeps the
// node from being active in the tree. The play then ends without a start event.
TEST_F(UIInOutAnimationTest, ANodeUnderAnInactiveParentIsSwitchedOnButNotAnimated) {
    engine::RectTransform* parent = Element("Parent");
    UIInOutAnimation* a = Animated("Panel", {}, parent->GetNode());
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, 0.5f);
    Frames(1);
    a->GetNode()->SetActive(false);
    parent->GetNode()->SetActive(false);
    SetEvents in;
    in.Watch(a, UIAnimationType::In);
    a->PlayAnimation(UIAnimationType::In, false);
    EXPECT_TRUE(a->GetNode()->ActiveSelf());
    EXPECT_EQ(in.starts, 0);
    EXPECT_FALSE(a->IsAnimating(UIAnimationType::In));
}

// Angles wrap at 360, so two full turns finish where they began and the final angle proves
// nothing. The test therefore adds up the signed change of each frame.
TEST_F(UIInOutAnimationTest, ARotateOutFromNoneTo720TurnsTwice) {
    UIInOutAnimation* a = Animated("Wheel");
    a->m_disableOnOut = false;
    Motion(a, UIAnimationType::Out, UIBaseAnimationType::Rotate, {0, 0, 720}, 1);
    Frames(1);
    a->PlayAnimation(UIAnimationType::Out, false);
    float turned = 0;
    float last = a->GetNode()->GetLocalEulerAngles().z;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        float now = a->GetNode()->GetLocalEulerAngles().z;
        // DeltaAngle gives the shorter way round, which is the true step only below 180 degrees.
        // Here a frame turns 720 / 60 = 12 degrees, so no step is misread, and 70 frames outlast
        // the 60 needed.
        turned += engine::Mathf::DeltaAngle(last, now);
        last = now;
    }
    EXPECT_NEAR(turned, 720, 0.5f);
}

// The 0.5 s motion takes 30 frames and is watched for 40. The widest tilt of the whole run is
// kept, because a turn the long way round would end at the same angle.
TEST_F(UIInOutAnimationTest, ATiltedInTurnsThroughTheAuthoredAngleOnly) {
    UIInOutAnimation* a = Animated("Ribbon");
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Rotate, {0, 0, -14}, 0.5f);
    Frames(1);
    a->PlayAnimation(UIAnimationType::In, false);
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // DeltaAngle from 0 turns a reported 346 into -14, so the tilt can be compared as a
        // distance from upright.
        widest =
            std::max(widest, std::abs(engine::Mathf::DeltaAngle(0, a->GetNode()->GetLocalEulerAngles().z)));
    }
    EXPECT_LE(widest, 14.01f);  // -14 to 0, not the long way round through 346
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, a->GetNode()->GetLocalEulerAngles().z), 0, 1e-3);
}

TEST_F(UIInOutAnimationTest, AFadeInStartsInvisibleAndEndsAtTheRestingOpacity) {
    UIInOutAnimation* a = Animated("Panel");
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, 0.5f);
    Frames(1);
    a->PlayAnimation(UIAnimationType::In, false);
    // Read before any frame has passed: the panel must not flash at full opacity between the call
    // and the first step of the fade.
    EXPECT_EQ(a->m_canvasGroup()->GetAlpha(), 0);
    Seconds(0.25);
    // Half of the 0.5 s linear fade has passed, and the tolerance of 0.05 leaves room for about a
    // frame and a half of it.
    EXPECT_NEAR(a->m_canvasGroup()->GetAlpha(), 0.5f, 0.05f);
    Seconds(0.3);
    EXPECT_EQ(a->m_canvasGroup()->GetAlpha(), 1);
}

// With the time scale at 0, a motion driven by scaled time would never advance, so reaching the
// end in 0.6 s shows that the animation runs on unscaled time.
TEST_F(UIInOutAnimationTest, UIAnimatesWhileTheGameIsPaused) {
    UIInOutAnimation* a = Animated("Panel");
    Motion(a, UIAnimationType::In, UIBaseAnimationType::Scale, {0, 0, 0}, 0.5f);
    engine::Time::SetTimeScale(0);
    a->PlayAnimation(UIAnimationType::In, false);
    Seconds(0.6);
    EXPECT_EQ(a->m_rectTransform()->GetLocalScale(), engine::Vector3::One());
    EXPECT_FALSE(a->IsAnimating(UIAnimationType::In));
    // The time scale is static and outlives the element, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(UIInOutAnimationTest, AnElementAskedToAnimateOnStartArrivesWhenFirstEnabled) {
    UIInOutAnimation* a;
    {
        engine::BuildScope scope;
        a = Animated("Panel");
        a->m_animOnStart = true;
        Motion(a, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, 0.5f);
    }
    // The scope has closed and the element is built, but the In is not started by that; it begins
    // with the first frame.
    EXPECT_FALSE(a->IsAnimating(UIAnimationType::In));
    Frames(1);
    EXPECT_TRUE(a->IsAnimating(UIAnimationType::In));
}

// The edge kinds shift the rest by a full parent size, so Top is (10, 20 + 1000) plus (3, 4), or
// (13, 1024). The named corners ignore the rest: TopLeft is (-600, 1000) plus (3, 4).
TEST_F(UIInOutAnimationTest, EachMoveTypeFindsItsOffStatePosition) {
    // The parent is 600 x 1000 at (50, 60); the element rests at (10, 20) in it; the adjustment is (3, 4).
    struct Case {
        MoveType type;
        engine::Vector3 expected;
    };
    // ParentPosition takes the parent's own (50, 60), and LocalPosition is the one kind here that
    // uses the target value (100, 200). Both then add the adjustment.
    const Case cases[] = {
        {MoveType::ParentPosition, {53, 64, 0}},     {MoveType::LocalPosition, {103, 204, 0}},
        {MoveType::TopScreenEdge, {13, 1024, 0}},    {MoveType::RightScreenEdge, {613, 24, 0}},
        {MoveType::BottomScreenEdge, {13, -976, 0}}, {MoveType::LeftScreenEdge, {-587, 24, 0}},
        {MoveType::TopLeft, {-597, 1004, 0}},        {MoveType::TopCenter, {3, 1004, 0}},
        {MoveType::TopRight, {603, 1004, 0}},        {MoveType::MiddleLeft, {-597, 4, 0}},
        {MoveType::MiddleCenter, {3, 4, 0}},         {MoveType::MiddleRight, {603, 4, 0}},
        {MoveType::BottomLeft, {-597, -996, 0}},     {MoveType::BottomCenter, {3, -996, 0}},
        {MoveType::BottomRight, {603, -996, 0}},
    };
    engine::RectTransform* frame = Element("Frame", {600, 1000}, {50, 60});
    UIInOutAnimation* a = Animated("Panel", {10, 20}, frame->GetNode());
    Frames(1);
    for (const Case& c : cases) {
        TavrelGame::UI::InOut::InOutAnimationRawInfo info;
        info.moveType = c.type;
        // Set for each kind, so that one wrongly adding the target value would be far off its
        // expected place.
        info.targetValue = {100, 200, 0};
        info.targetValueAdjust = {3, 4, 0};
        engine::Vector3 target = a->GetMoveTarget(info);
        EXPECT_NEAR(target.x, c.expected.x, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(target.y, c.expected.y, 1e-3) << static_cast<int>(c.type);
        EXPECT_EQ(target.z, 0) << static_cast<int>(c.type);
    }
    // Without a parent RectTransform the two parent-relative kinds stay where the element is.
    engine::Node* loose = MakeNode("Loose");
    loose->SetLocalPosition({5, 6, 0});
    auto* free = loose->AddComponent<UIInOutAnimation>();
    for (MoveType type : {MoveType::ParentPosition, MoveType::LocalPosition}) {
        TavrelGame::UI::InOut::InOutAnimationRawInfo info;
        info.moveType = type;
        info.targetValue = {100, 200, 0};
        // The target value (100, 200) is left out even for LocalPosition, and the result is the
        // node's local position.
        EXPECT_EQ(free->GetMoveTarget(info), engine::Vector3(5, 6, 0));
    }
}

// An element may be authored with fewer sets or motions than the code indexes. The lists are
// filled up when it wakes, at the end of the scope, and what was authored is kept.
TEST_F(UIInOutAnimationTest, AuthoredSetsAreCompletedToTwoDirectionsOfFourMotions) {
    UIInOutAnimation* a;
    {
        engine::BuildScope scope;
        a = Animated("Panel");
        a->m_animationSetList.resize(1);  // only In authored, with one motion
        a->m_animationSetList[0].m_animations.resize(1);
        a->m_animationSetList[0].m_animations[0].enabled = true;
    }
    ASSERT_EQ(a->m_animationSetList.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const InOutAnimationSetInfo& set = a->m_animationSetList[i];
        // A set's place in the list equals its enum value, and the same holds for the motions
        // below, so lookups by type and by index agree.
        EXPECT_EQ(set.m_type, static_cast<UIAnimationType>(i));
        ASSERT_EQ(set.m_animations.size(), 4u);
        for (size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(set.m_animations[j].m_baseAnimType, static_cast<UIBaseAnimationType>(j));
            // The back pointer must lead to the set inside this very list. Growing the vector can
            // move its sets, so the pointers are right only if they are assigned once the list has
            // its final size.
            EXPECT_EQ(set.m_animations[j].m_animSet, &set);
        }
    }
    // One enabled motion is enough for a direction to count as enabled; Out has only filled-in
    // motions, which start disabled.
    EXPECT_TRUE(a->IsAnimationEnable(UIAnimationType::In));
    EXPECT_FALSE(a->IsAnimationEnable(UIAnimationType::Out));
    // The defaults of a new motion.
    const InOutAnimationInfo& fresh = a->m_animationSetList[1].m_animations[2];
    EXPECT_FALSE(fresh.enabled);
    EXPECT_EQ(fresh.easeType, engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(fresh.time, 0.5f);
    EXPECT_EQ(fresh.moveType, MoveType::ParentPosition);
}

}  // namespace
}  // namespace ui_test
