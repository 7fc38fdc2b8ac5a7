// The feel of a button: its press punch, the wait for it, closing its popup,
// its idle loops; and a tap on any node as an event.
#include "game/ui/UIButton.h"

#include <gtest/gtest.h>

#include <any>

#include "engine/gui/Button.h"
#include "engine/gui/UIImage.h"
#include "game/ui/OnPointerClickTrigger.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tests/game/support/UiFixture.h"

namespace ui_test {
namespace {

using TavrelGame::UI::ButtonAnimationInfo;
using TavrelGame::UI::ButtonAnimationSetInfo;
using TavrelGame::UI::OnPointerClickTrigger;
using TavrelGame::UI::UIButton;
using TavrelGame::UI::UIButtonAnimType;
using TavrelGame::UI::UIManager;
using TavrelGame::UI::UIPopup;
using TavrelGame::UI::UIPopupNameType;

// Any component of the popup may hear its messages.
struct Listener : engine::Component {};

// The pointer and counters here are shared by a test's body and its handlers. `plain` is
// overwritten by each MakeButton call, so pressing it reaches the button made last, while `clicks`
// adds up presses from all of them.
class UIButtonTest : public UiTest {
protected:
    // A plain button with the animated one beside it; its presses counted in `clicks`.
    UIButton* MakeButton(engine::Node* parent = nullptr) {
        engine::RectTransform* rt = Element("Button", {200, 80}, {}, parent);
        rt->GetNode()->AddComponent<engine::UIImage>();
        plain = rt->GetNode()->AddComponent<engine::Button>();
        UIButton* button = rt->GetNode()->AddComponent<UIButton>();
        // The listener sits on the animated button's own event, not on the plain one's, so
        // `clicks` shows when a press is passed on, which may be later than the tap or not happen
        // at all.
        button->m_onClickEvent.AddListener([this] { ++clicks; });
        return button;
    }
    // Easing is forced to linear so that a value part way through a motion follows from the
    // elapsed time alone. The entry is returned by reference, which lets a caller go on to set its
    // loops or adjustment.
    static ButtonAnimationInfo& ButtonMotion(UIButton* b, UIButtonAnimType slot, UIBaseAnimationType kind,
                                             engine::Vector3 target, float time) {
        ButtonAnimationInfo& entry = b->Entry(slot, kind);
        entry.enabled = true;
        entry.targetValue = target;
        entry.time = time;
        entry.easeType = engine::Ease::Linear;
        return entry;
    }
    static void PunchScale(UIButton* b) {
        ButtonMotion(b, UIButtonAnimType::Click, UIBaseAnimationType::Scale, {0.2f, 0.2f, 0}, 0.3f);
    }
    // Subscribes a fresh counter to the slot's completion event, or to its start event when
    // `completes` is false. The result is an index to pass to Count, not the count itself.
    int SlotEvents(UIButton* b, UIButtonAnimType slot, bool completes) {
        // The counter lives on the heap because the handler keeps its raw address. That address
        // stays the same when `counters` grows and moves its smart pointers, which own the integer
        // until the fixture goes.
        auto* count = new int(0);
        counters.emplace_back(count);
        ButtonAnimationSetInfo& set = b->GetAnimationSet(slot);
        (completes ? set.m_onAnimtionCompleteEvent : set.m_onAnimtionStartEvent)
            .Subscribe(count, [count](ButtonAnimationSetInfo&) { ++*count; });
        return static_cast<int>(counters.size() - 1);
    }
    int Count(int counter) const { return *counters[static_cast<size_t>(counter)]; }
    float Y(UIButton* b) { return b->m_rectTransform()->GetAnchoredPosition().y; }

    engine::Button* plain = nullptr;
    int clicks = 0;
    std::vector<std::unique_ptr<int>> counters;
};

// The punch lasts 0.3 s and the return 0.1 s, so the press is due at 0.4 s. The checks fall at
// 0.35 s, when it is still held back, and after 0.45 s plus a frame.
TEST_F(UIButtonTest, WaitingForThePunchTakesNoSecondTapAndPressesOnlyAfterTheReturn) {
    UIButton* b = MakeButton();
    b->m_waitClickAnimFinsh = true;
    PunchScale(b);
    Frames(1);
    plain->Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(plain->GetInteractable());
    Seconds(0.15);
    plain->Press();  // the button takes no taps now
    Seconds(0.2);    // the punch is over, its 0.1 s return is not
    EXPECT_TRUE(b->IsAnimating(UIButtonAnimType::Click));
    EXPECT_EQ(clicks, 0);
    Seconds(0.1);
    Frames(1);
    // Two taps were made but one press arrives: the tap at 0.15 s came while the button was not
    // interactable, and it is dropped rather than queued.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(plain->GetInteractable());
    EXPECT_TRUE(Logged("Click"));
    EXPECT_TRUE(Logged("OnAnimationComplete Click"));
    EXPECT_EQ(b->m_rectTransform()->GetLocalScale(), engine::Vector3::One());
}

// The second tap comes at 0.1 s, inside the 0.3 s punch. It still counts as a press, but the start
// event stays at one because the running punch is left alone.
TEST_F(UIButtonTest, WithoutWaitingEveryTapPressesAtOnceButThePunchIsNotRestarted) {
    UIButton* b = MakeButton();
    PunchScale(b);
    int started = SlotEvents(b, UIButtonAnimType::Click, false);
    int completed = SlotEvents(b, UIButtonAnimType::Click, true);
    Frames(1);
    plain->Press();
    EXPECT_EQ(clicks, 1);
    Seconds(0.1);
    plain->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Count(started), 1);
    // This brings the time to 0.6 s, past the 0.4 s that punch and return need, so a second
    // completion from the second tap would have shown by now.
    Seconds(0.5);
    EXPECT_EQ(Count(completed), 1);
    EXPECT_EQ(b->m_rectTransform()->GetLocalScale(), engine::Vector3::One());
}

// Gives the button a rest that differs from the defaults in position and angle, so that a punch
// returning to zero instead of to its rest would be caught.
TEST_F(UIButtonTest, EveryPunchKindEndsExactlyAtRest) {
    UIButton* b;
    {
        engine::BuildScope scope;  // the rest is taken when it wakes
        b = MakeButton();
        b->m_rectTransform()->SetAnchoredPosition({30, 40});
        b->m_rectTransform()->SetLocalEulerAngles({0, 0, 10});
    }
    // The three motions differ in length. Rotate is the longest with 0.4 s plus the 0.1 s return,
    // so everything has ended by the last checks at 0.6 s.
    ButtonMotion(b, UIButtonAnimType::Click, UIBaseAnimationType::Move, {0, 25, 0}, 0.3f);
    ButtonMotion(b, UIButtonAnimType::Click, UIBaseAnimationType::Rotate, {0, 0, 20}, 0.4f);
    PunchScale(b);
    Frames(1);
    plain->Press();
    Seconds(0.1);
    // Proves that the button really left its rest; without this the equality checks below would
    // also hold for a punch that never played.
    EXPECT_NE(b->m_rectTransform()->GetAnchoredPosition(), engine::Vector2(30, 40));
    Seconds(0.5);
    EXPECT_FALSE(b->IsAnimating(UIButtonAnimType::Click));
    EXPECT_EQ(b->m_rectTransform()->GetAnchoredPosition(), engine::Vector2(30, 40));
    EXPECT_NEAR(b->m_rectTransform()->GetLocalEulerAngles().z, 10, 1e-3);
    EXPECT_EQ(b->m_rectTransform()->GetLocalScale(), engine::Vector3::One());
}

// The popup's node hears about the button first, then the popup plays its Out and goes inactive.
// The button's own click event stays silent throughout.
TEST_F(UIButtonTest, AClosingButtonTellsItsPopupAndHidesItInsteadOfPressing) {
    engine::RectTransform* root;
    UIInOutAnimation* panel;
    UIButton* b;
    // Starts as null, so finding `b` here later shows both that the message came and that it
    // carried the pressed button.
    UIButton* toldBy = nullptr;
    {
        engine::BuildScope scope;
        root = Element("Popup", {600, 800});
        panel = Animated("Panel", {}, root->GetNode());
        Motion(panel, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, 0.2f);
        b = MakeButton(panel->GetNode());
        b->m_hideUIPopup = true;
        PunchScale(b);
        // The listener is put on the popup's root, the node that also holds the UIPopup, and not
        // on the panel or the button. The cast names the exact payload type, since any_cast throws
        // on another one.
        root->GetNode()->AddComponent<Listener>()->OnMessage(
            UIPopup::ON_HIDE_BY_BUTTON,
            [&toldBy](const std::any& a) { toldBy = std::any_cast<UIButton*>(a); });
        root->GetNode()->AddComponent<UIPopup>()->m_popupName = UIPopupNameType::Settings;
    }
    Frames(1);
    // Shown instantly, so no In is under way when the button is pressed and the Out seen
    // afterwards can only come from the press.
    UIManager::Instance()->ShowPopup(UIPopupNameType::Settings, true);
    ASSERT_TRUE(root->GetNode()->ActiveSelf());

    size_t mark = LogMark();
    plain->Press();
    EXPECT_EQ(toldBy, b);
    // The Out is already running when Press returns, so the hide does not wait for the button's
    // 0.3 s punch.
    EXPECT_TRUE(panel->IsAnimating(UIAnimationType::Out));
    Seconds(0.3);
    EXPECT_FALSE(root->GetNode()->ActiveSelf());
    EXPECT_EQ(clicks, 0);
    for (const std::string& line : LogsSince(mark))
        EXPECT_NE(line, "Click");
}

// The rest is y = 100 and the target 10. The path is 90 at 0.5 s, 100 at 1 s, 110 at 1.5 s and 90
// again at 2.5 s, so a full down-and-up period takes 2 s.
TEST_F(UIButtonTest, AYoyoMoveSwingsAroundRestOneSecondASwing) {
    UIButton* b;
    {
        engine::BuildScope scope;
        b = MakeButton();
        b->m_rectTransform()->SetAnchoredPosition({0, 100});
    }
    ButtonMotion(b, UIButtonAnimType::Normal, UIBaseAnimationType::Move, {0, 10, 0}, 1);
    Frames(1);
    b->PlayAnimation(UIButtonAnimType::Normal);
    Seconds(0.5);
    EXPECT_NEAR(Y(b), 90, 0.01f);  // half a swing down
    Seconds(0.5);
    EXPECT_NEAR(Y(b), 100, 0.2f);
    Seconds(0.5);
    EXPECT_NEAR(Y(b), 110, 0.01f);
    Seconds(1);
    EXPECT_NEAR(Y(b), 90, 0.01f);
}

// Negative loops mean no end. Three cycles of 0.2 s need at least 0.6 s, so at 0.55 s neither case
// has completed, and 5 s later only the counted one has.
TEST_F(UIButtonTest, AnEndlessLoopNeverCompletesAndACountedOneCompletesOnceAfterItsLastCycle) {
    struct Case {
        int loops;
        int completions;
    };
    for (Case c : {Case{-1, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.loops);
        UIButton* b = MakeButton();
        auto& pulse = ButtonMotion(b, UIButtonAnimType::Normal, UIBaseAnimationType::Scale, {1, 1, 1}, 0.2f);
        pulse.targetValueAdjust = {1.1f, 1.1f, 1};
        pulse.loops = c.loops;
        int completed = SlotEvents(b, UIButtonAnimType::Normal, true);
        Frames(1);
        // Marked anew for each case, so that the completion line is counted only among the logs of
        // this button's run.
        size_t mark = LogMark();
        b->PlayAnimation(UIButtonAnimType::Normal);
        Seconds(0.55);
        EXPECT_EQ(Count(completed), 0);
        Seconds(5);
        EXPECT_EQ(Count(completed), c.completions);
        auto logs = LogsSince(mark);
        EXPECT_EQ(std::count(logs.begin(), logs.end(), "OnAnimationComplete Normal"), c.completions);
        EXPECT_EQ(b->IsAnimating(UIButtonAnimType::Normal), c.loops < 0);
        // The endless loop is still running here; removing its node keeps it from playing on
        // beside the next case's button.
        engine::Object::DestroyImmediate(b->GetNode());
    }
}

// The loop turns the button and the punch scales it, so the two slots can run side by side without
// writing the same property.
TEST_F(UIButtonTest, APressPunchPlaysOverTheIdleLoopThatStartsWhenFirstEnabled) {
    UIButton* b;
    {
        // The start flag and the motion must be in place before the button is first enabled, which
        // the scope puts off until its end.
        engine::BuildScope scope;
        b = MakeButton();
        b->m_animOnStart = true;
        ButtonMotion(b, UIButtonAnimType::Normal, UIBaseAnimationType::Rotate, {0, 0, 5}, 0.8f);
        PunchScale(b);
    }
    Frames(1);
    EXPECT_TRUE(b->IsAnimating(UIButtonAnimType::Normal));
    plain->Press();
    EXPECT_TRUE(b->IsAnimating(UIButtonAnimType::Click));
    EXPECT_TRUE(b->IsAnimating(UIButtonAnimType::Normal));
    // One second outlasts the punch and its return, 0.4 s together, while the idle loop goes on
    // until it is stopped explicitly.
    Seconds(1);
    EXPECT_FALSE(b->IsAnimating(UIButtonAnimType::Click));
    EXPECT_TRUE(b->IsAnimating(UIButtonAnimType::Normal));
    b->StopAllAnimation(false);
    EXPECT_FALSE(b->IsAnimating(UIButtonAnimType::Normal));
}

// The node has no Button at all; the trigger alone turns the tap into an event. The 200 x 200
// picture is centred on the 720 x 1280 screen, so a tap at {5, 5} lies well outside it.
TEST_F(UIButtonTest, ATapOnANodeWithAClickTriggerRaisesItsEvent) {
    engine::RectTransform* rt = Element("Picture", {200, 200});
    rt->GetNode()->AddComponent<engine::UIImage>();
    auto* trigger = rt->GetNode()->AddComponent<OnPointerClickTrigger>();
    int taps = 0;
    trigger->m_event.AddListener([&taps] { ++taps; });
    Frames(1);
    Tap(CentreOf(rt));
    EXPECT_EQ(taps, 1);
    Tap({5, 5});  // beside it
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace ui_test
