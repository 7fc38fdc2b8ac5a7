// The popups and their registry: showing and hiding with their animations,
// registration by kind, the stack and the back key of its front popup.
#include "game/ui/UIPopup.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/UIImage.h"
#include "game/ui/UIManager.h"
#include "tests/game/support/UiFixture.h"

namespace ui_test {
namespace {

using TavrelGame::UI::UIManager;
using TavrelGame::UI::UIPopup;
using TavrelGame::UI::UIPopupNameType;
using TavrelGame::UI::InOut::InOutAnimationSetInfo;

// Counts what a popup tells the components of its node, and when it goes inactive.
struct MessageLog : engine::Component {
    // Tests compare these totals before and after a call, because a popup may go inactive once or
    // more while it is being set up.
    int shows = 0, hides = 0, backKeys = 0, disables = 0;
    bool lastInstant = false;

protected:
    void Awake() override {
        OnMessage(UIPopup::SHOW_POPUP_ANIMATION, [this](const std::any& a) {
            ++shows;
            // The payload of the show and hide messages is the instant flag, and the cast needs
            // exactly a bool or it throws.
            lastInstant = std::any_cast<bool>(a);
        });
        OnMessage(UIPopup::HIDE_POPUP_ANIMATION, [this](const std::any& a) {
            ++hides;
            lastInstant = std::any_cast<bool>(a);
        });
        OnMessage(UIPopup::ON_BACK_KEY_PRESSED, [this](const std::any&) { ++backKeys; });
    }
    // Catches a node that goes inactive and active again within one call, which ActiveSelf could
    // not show afterwards.
    void OnDisable() override { ++disables; }
};

// Handles to the parts of one popup. `main` and `overlay` stay null when the options leave them
// out, and the pointers are not to be followed once the node is destroyed.
struct Popup {
    UIPopup* popup = nullptr;
    UIInOutAnimation* main = nullptr;
    UIInOutAnimation* overlay = nullptr;
    MessageLog* log = nullptr;

    engine::Node* Node() const { return popup->GetNode(); }
    bool Open() const { return Node()->ActiveSelf(); }
};

class UIPopupTest : public UiTest {
protected:
    // The defaults describe the usual popup, animated and without an overlay, so a test names just
    // the option it is about.
    struct Options {
        bool animated = true;
        bool overlay = false;
        bool canHideOnStack = true;
    };

    // Builds root, overlay, panel and icon in one scope, so that the popup wakes with its kind and
    // animations already set. It needs them then, as waking registers it under its kind and hides
    // it.
    Popup Make(UIPopupNameType kind, const std::string& name, Options o) {
        Popup p;
        engine::BuildScope scope;
        engine::RectTransform* root = Element(name, {720, 1280});
        // Put on the popup's own node, since the messages go to the components there.
        p.log = root->GetNode()->AddComponent<MessageLog>();
        if (o.overlay) {
            p.overlay = Animated("Overlay", {}, root->GetNode());
            p.overlay->GetNode()->AddComponent<engine::UIImage>();
            p.overlay->GetNode()->AddComponent<engine::Button>();
            Motion(p.overlay, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, 0.2f);
            Motion(p.overlay, UIAnimationType::Out, UIBaseAnimationType::Fade, {0, 0, 0}, 0.2f);
        }
        if (o.animated) {
            p.main = Animated("Panel", {}, root->GetNode());
            Motion(p.main, UIAnimationType::In, UIBaseAnimationType::Scale, {0.5f, 0.5f, 1}, 0.5f);
            Motion(p.main, UIAnimationType::Out, UIBaseAnimationType::Scale, {0.5f, 0.5f, 1}, 0.5f);
            // One more, found before the main one in the tree, that the popup plays first.
            UIInOutAnimation* icon = Animated("Icon", {}, p.main->GetNode());
            Motion(icon, UIAnimationType::In, UIBaseAnimationType::Fade, {0, 0, 0}, 0.3f);
        }
        p.popup = root->GetNode()->AddComponent<UIPopup>();
        p.popup->m_popupName = kind;
        p.popup->m_overlayAnimation = p.overlay;
        p.popup->m_mainAnimation = p.main;
        p.popup->m_canHideOnStack = o.canHideOnStack;
        return p;
    }
    // A separate overload, because a nested struct with member initializers cannot serve as a
    // default argument while its enclosing class is still incomplete.
    Popup Make(UIPopupNameType kind, const std::string& name) { return Make(kind, name, Options{}); }

    static UIManager* Manager() { return UIManager::Instance(); }
    // The stack's popups by name, bottom first.
    static std::vector<std::string> Stack() {
        // Walks the linked list from First, so the last name in the result is the front popup, the
        // one that the back key reaches.
        std::vector<std::string> names;
        for (auto* node = Manager()->m_popupStack().First(); node; node = node->Next())
            names.push_back(node->Value()->GetNode()->GetName());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(UIPopupTest, APopupStartsHiddenAndShowsAndHidesWithItsAnimations) {
    Popup a = Make(UIPopupNameType::Settings, "Settings");
    EXPECT_FALSE(a.Open());
    // Every other animation first, the main one last.
    ASSERT_EQ(a.popup->m_allAnimationList.size(), 2u);
    EXPECT_EQ(a.popup->m_allAnimationList.back().Get(), a.main);
    // The flag was on by default and has been cleared by the popup: it switches off its root at
    // the end of the hide, and the panel inside must stay active for the next show.
    EXPECT_FALSE(a.main->m_disableOnOut);

    EXPECT_EQ(Manager()->ShowPopup(UIPopupNameType::Settings), a.popup);
    EXPECT_TRUE(a.Open());
    EXPECT_TRUE(a.main->IsAnimating(UIAnimationType::In));
    EXPECT_EQ(a.log->shows, 1);
    EXPECT_FALSE(a.log->lastInstant);
    Seconds(1);
    EXPECT_EQ(Manager()->HidePopup(UIPopupNameType::Settings), a.popup);
    EXPECT_EQ(a.log->hides, 1);
    EXPECT_TRUE(a.Open());  // until its Out has played
    // The panel's Out takes 0.5 s, so the root is still active right after the call and inactive
    // 0.6 s later.
    Seconds(0.6);
    EXPECT_FALSE(a.Open());
}

// An open popup that is shown again moves behind its siblings in index, hence in front of them on
// screen, but plays no In and sends no message to its components.
TEST_F(UIPopupTest, ShowingAnOpenPopupOnlyBringsItToTheTop) {
    Popup a = Make(UIPopupNameType::Settings, "Settings");
    Popup b = Make(UIPopupNameType::FreeCoin, "FreeCoin");
    int shown = 0;
    Manager()->m_onPopupShowEvent.Subscribe(&shown, [&shown](UIPopup*) { ++shown; });
    Manager()->ShowPopup(UIPopupNameType::Settings);
    Manager()->ShowPopup(UIPopupNameType::FreeCoin);
    Seconds(1);
    EXPECT_GT(b.Node()->GetSiblingIndex(), a.Node()->GetSiblingIndex());

    Manager()->ShowPopup(UIPopupNameType::Settings);
    EXPECT_GT(a.Node()->GetSiblingIndex(), b.Node()->GetSiblingIndex());
    EXPECT_FALSE(a.main->IsAnimating(UIAnimationType::In));
    EXPECT_EQ(a.log->shows, 1);
    // Three calls give three manager events although the popup itself counted one show, so a
    // listener on the manager must expect repeats for an open popup.
    EXPECT_EQ(shown, 3);  // the manager tells of every show
}

// Ten frames are about 0.17 s of the 0.5 s Out. The second show first brings that hide to its end
// and only then starts the In, all within one call.
TEST_F(UIPopupTest, ShowingDuringItsHideFinishesTheHideAndShowsItAnew) {
    Popup a = Make(UIPopupNameType::Settings, "Settings");
    Manager()->ShowPopup(UIPopupNameType::Settings, true);
    Manager()->HidePopup(UIPopupNameType::Settings);
    Frames(10);
    ASSERT_TRUE(a.main->IsAnimating(UIAnimationType::Out));
    // Taken just before the call, because the popup has already gone inactive once when it was
    // built.
    int disabled = a.log->disables;
    Manager()->ShowPopup(UIPopupNameType::Settings);
    EXPECT_EQ(a.log->disables, disabled + 1);  // the hide ended, with the node going inactive
    EXPECT_TRUE(a.Open());
    EXPECT_TRUE(a.main->IsAnimating(UIAnimationType::In));
    EXPECT_EQ(a.log->shows, 2);
}

// Three hides in a row: the first starts the Out and tells the components, the second cuts the Out
// short, and the third finds the popup inactive.
TEST_F(UIPopupTest, HidingDuringItsHideEndsItAtOnceAndTellsNoMore) {
    Popup a = Make(UIPopupNameType::Settings, "Settings");
    Manager()->ShowPopup(UIPopupNameType::Settings, true);
    Manager()->HidePopup(UIPopupNameType::Settings);
    Frames(10);
    Manager()->HidePopup(UIPopupNameType::Settings);
    EXPECT_FALSE(a.Open());
    EXPECT_EQ(a.log->hides, 1);
    Manager()->HidePopup(UIPopupNameType::Settings);  // hidden: nothing happens
    EXPECT_EQ(a.log->hides, 1);
}

// The main animation's completion is what switches the root off, so it has to play last. Run
// earlier, it would leave the overlay under an inactive root before its own Out.
TEST_F(UIPopupTest, AnInstantHideDeactivatesAtOnceAfterEveryAnimationHasPlayedItsOut) {
    Popup a = Make(UIPopupNameType::Settings, "Settings", {.overlay = true});
    Manager()->ShowPopup(UIPopupNameType::Settings, true);
    EXPECT_EQ(a.log->lastInstant, true);
    // No frame has passed since the instant show, so the scale is already at rest instead of at
    // the authored 0.5.
    EXPECT_EQ(a.main->m_rectTransform()->GetLocalScale(), engine::Vector3::One());
    int overlayOuts = 0;
    a.overlay->GetAnimationSet(UIAnimationType::Out)
        .m_onAnimtionCompleteEvent.Subscribe(&overlayOuts,
                                             [&overlayOuts](InOutAnimationSetInfo&, bool) { ++overlayOuts; });
    Manager()->HidePopup(UIPopupNameType::Settings, true);
    EXPECT_FALSE(a.Open());
    // The overlay played before the main animation ended the hide and switched the popup off.
    EXPECT_EQ(overlayOuts, 1);
}

// There is no main animation whose end could finish the hide, so the popup must go inactive within
// HidePopup itself, even without the instant flag.
TEST_F(UIPopupTest, APopupWithoutAnimationsGoesAtOnce) {
    Popup a = Make(UIPopupNameType::Settings, "Settings", {.animated = false});
    Manager()->ShowPopup(UIPopupNameType::Settings);
    EXPECT_TRUE(a.Open());
    Manager()->HidePopup(UIPopupNameType::Settings);
    EXPECT_FALSE(a.Open());
}

// A popup on its way out still counts as active. The Out takes 0.5 s, so the registry reports it
// at 0.4 s and no longer at 0.6 s.
TEST_F(UIPopupTest, HasPopupActiveHoldsUntilTheOutHasPlayed) {
    Make(UIPopupNameType::Settings, "Settings");
    EXPECT_FALSE(Manager()->HasPopupActive());
    Manager()->ShowPopup(UIPopupNameType::Settings, true);
    EXPECT_TRUE(Manager()->HasPopupActive());
    Manager()->HidePopup(UIPopupNameType::Settings);
    Seconds(0.4);
    EXPECT_TRUE(Manager()->HasPopupActive());
    EXPECT_EQ(Manager()->GetFirstActivePopup()->GetNode()->GetName(), "Settings");
    Seconds(0.2);
    EXPECT_FALSE(Manager()->HasPopupActive());
    EXPECT_EQ(Manager()->GetFirstActivePopup(), nullptr);
}

// Each kind has one place in the registry, and the first popup to wake holds it. A popup that goes
// may empty that place only if it is the one registered there.
TEST_F(UIPopupTest, ASecondPopupOfAKindIsRefusedAndTheFirstStaysRegistered) {
    Popup first = Make(UIPopupNameType::Boosts, "Boosts");
    Popup second = Make(UIPopupNameType::Boosts, "MoreBoosts");
    EXPECT_TRUE(Logged("popup has been added to list MoreBoosts (UIPopup)"));
    EXPECT_EQ(Manager()->GetPopupByName(UIPopupNameType::Boosts), first.popup);
    // The refused one going does not take the first one's place with it.
    engine::Object::Destroy(second.Node());
    // Destroy takes effect with the frame, so the registry is asked afterwards.
    Frames(1);
    EXPECT_EQ(Manager()->GetPopupByName(UIPopupNameType::Boosts), first.popup);
    // The first one going empties its place.
    engine::Object::Destroy(first.Node());
    Frames(1);
    EXPECT_EQ(Manager()->GetPopupByName(UIPopupNameType::Boosts), nullptr);
    EXPECT_EQ(Manager()->ShowPopup(UIPopupNameType::Boosts), nullptr);
}

// Other marks popups that no one looks up by kind. Every valid kind is tried, to show that the
// refused popup did not land in another kind's place.
TEST_F(UIPopupTest, KindsThatAreNoPlaceInTheRegistryAreRefused) {
    Popup other = Make(UIPopupNameType::Other, "Tip");
    EXPECT_TRUE(Logged("UIPopupNameType.Other cannot be added to list Tip (UIPopup)"));
    for (int i = 0; i < static_cast<int>(UIPopupNameType::Count); ++i)
        EXPECT_NE(Manager()->GetPopupByName(static_cast<UIPopupNameType>(i)), other.popup);
    // Count is one past the last kind, so the lookup has to check its range and answer null
    // instead of reading beyond the registry.
    EXPECT_EQ(Manager()->GetPopupByName(UIPopupNameType::Count), nullptr);
}

// Show, hide and push by kind all answer null for an empty place, and leave no trace: no show
// event and nothing on the stack.
TEST_F(UIPopupTest, ShowingOrHidingAKindWithoutAPopupDoesNothing) {
    int shown = 0;
    Manager()->m_onPopupShowEvent.Subscribe(&shown, [&shown](UIPopup*) { ++shown; });
    EXPECT_EQ(Manager()->ShowPopup(UIPopupNameType::DailyReward), nullptr);
    EXPECT_EQ(Manager()->HidePopup(UIPopupNameType::DailyReward), nullptr);
    EXPECT_EQ(Manager()->PushPopup(UIPopupNameType::DailyReward, true, false), nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(Stack().empty());
}

// A popup is on the stack at most once. Pushing one that is already there moves it, so A, B
// becomes B, A and not A, B, A.
TEST_F(UIPopupTest, PushingAStackedPopupBringsItToTheFrontAndPushingTheFrontChangesNothing) {
    Popup a = Make(UIPopupNameType::Settings, "A");
    Popup b = Make(UIPopupNameType::FreeCoin, "B");
    // The second argument asks for the popup below to be hidden. It is false here, so both stay
    // open and only the order changes.
    Manager()->PushPopup(a.popup, false, true);
    Manager()->PushPopup(b.popup, false, true);
    EXPECT_EQ(Stack(), (Names{"A", "B"}));

    Manager()->PushPopup(a.popup, false, true);
    EXPECT_TRUE(Logged("popup has been added to stack A (UIPopup) bring it to front"));
    EXPECT_EQ(Stack(), (Names{"B", "A"}));
    size_t mark = LogMark();
    int shows = a.log->shows;
    // This push does ask to hide the popup below, but A is already in front, so the request is
    // dropped along with the push and B stays open.
    Manager()->PushPopup(a.popup, true, false);
    EXPECT_EQ(LogsSince(mark), (Names{"popup has been added to stack A (UIPopup) bring it to front",
                                      "Popup is the front, ignore"}));
    EXPECT_EQ(Stack(), (Names{"B", "A"}));
    EXPECT_EQ(a.log->shows, shows);
    EXPECT_TRUE(b.Open());  // not hidden by a push that changed nothing
}

// Hiding on a push takes two consents: the caller's argument and the lower popup's own
// m_canHideOnStack.
TEST_F(UIPopupTest, APushHidesThePopupBelowOnlyWhenItMayBeHidden) {
    for (bool canHide : {true, false}) {
        SCOPED_TRACE(canHide);
        Popup below = Make(UIPopupNameType::Settings, "Below", {.canHideOnStack = canHide});
        Popup above = Make(UIPopupNameType::FreeCoin, "Above");
        Manager()->PushPopup(below.popup, true, true);
        Manager()->PushPopup(above.popup, true, true);
        EXPECT_EQ(below.Open(), !canHide);
        EXPECT_TRUE(above.Open());
        EXPECT_EQ(Stack(), (Names{"Below", "Above"}));  // hidden or not, it stays on the stack
        // The next round makes popups of the same kinds, which would be refused while these are
        // registered, so the stack is emptied and both nodes are destroyed at once.
        Manager()->ClearPopupStack(true);
        engine::Object::DestroyImmediate(below.Node());
        engine::Object::DestroyImmediate(above.Node());
    }
}

// False means that there was nothing to pop. With A and B pushed, popping hides B and opens A
// again, which the push of B had hidden.
TEST_F(UIPopupTest, PoppingShowsThePopupBelowAgainAndAnEmptyStackRefuses) {
    EXPECT_FALSE(Manager()->PopFrontPopup(false));
    EXPECT_FALSE(Manager()->BackKeyPressed());
    Popup a = Make(UIPopupNameType::Settings, "A");
    Popup b = Make(UIPopupNameType::FreeCoin, "B");
    Manager()->PushPopup(a.popup, true, true);
    Manager()->PushPopup(b.popup, true, true);
    ASSERT_FALSE(a.Open());
    EXPECT_TRUE(Manager()->PopFrontPopup(true));
    EXPECT_FALSE(b.Open());
    EXPECT_TRUE(a.Open());
    EXPECT_EQ(Stack(), (Names{"A"}));
}

// The stack goes from A, B, C to A, C. A was hidden by B, but C is still in front, so removing B
// from the middle must not bring A back.
TEST_F(UIPopupTest, HidingAPopupBelowTheFrontTakesItOffTheStackAndShowsNoOther) {
    Popup a = Make(UIPopupNameType::Settings, "A");
    Popup b = Make(UIPopupNameType::FreeCoin, "B");
    Popup c = Make(UIPopupNameType::FreeGem, "C");
    Manager()->PushPopup(a.popup, false, true);
    Manager()->PushPopup(b.popup, true, true);  // hides A
    Manager()->PushPopup(c.popup, false, true);
    // Summed over all three, so that a show of any popup during the hide would change the total.
    int shows = a.log->shows + b.log->shows + c.log->shows;
    Manager()->HidePopup(b.popup, true);
    EXPECT_EQ(Stack(), (Names{"A", "C"}));
    EXPECT_FALSE(b.Open());
    EXPECT_FALSE(a.Open());
    EXPECT_TRUE(c.Open());
    EXPECT_EQ(a.log->shows + b.log->shows + c.log->shows, shows);
}

// The front popup leaves the stack and the one below opens within the call, while the closing one
// plays its 0.5 s Out. For a moment both are open.
TEST_F(UIPopupTest, TheBackKeyReachesTheFrontPopupOnlyWhichClosesAndUncoversTheOneBelow) {
    Popup a = Make(UIPopupNameType::Settings, "A");
    Popup b = Make(UIPopupNameType::FreeCoin, "B");
    Manager()->PushPopup(a.popup, true, true);
    Manager()->PushPopup(b.popup, true, true);
    EXPECT_TRUE(Manager()->BackKeyPressed());
    EXPECT_EQ(b.log->backKeys, 1);
    EXPECT_EQ(a.log->backKeys, 0);
    EXPECT_EQ(Stack(), (Names{"A"}));
    EXPECT_TRUE(a.Open());
    Seconds(0.6);
    EXPECT_FALSE(b.Open());

    // A popup that keeps itself open hears the key and stays.
    a.popup->m_hideOnBackKey = false;
    // True says that a popup heard the key, not that one closed, so the caller does not go on to
    // handle it elsewhere. An empty stack answers false.
    EXPECT_TRUE(Manager()->BackKeyPressed());
    EXPECT_EQ(a.log->backKeys, 1);
    Seconds(1);
    EXPECT_TRUE(a.Open());
    EXPECT_EQ(Stack(), (Names{"A"}));
}

// Each push hides the popup below, so only C is open when the stack is cleared. The hidden ones
// must come off as well, and none may be uncovered on the way.
TEST_F(UIPopupTest, ClearingTheStackHidesEveryPopupOnIt) {
    Popup a = Make(UIPopupNameType::Settings, "A");
    Popup b = Make(UIPopupNameType::FreeCoin, "B");
    Popup c = Make(UIPopupNameType::FreeGem, "C");
    for (const Popup* p : {&a, &b, &c})
        Manager()->PushPopup(p->popup, true, true);
    Manager()->ClearPopupStack(true);
    EXPECT_TRUE(Stack().empty());
    for (const Popup* p : {&a, &b, &c})
        EXPECT_FALSE(p->Open()) << p->Node()->GetName();
}

TEST_F(UIPopupTest, ATapOnTheOverlayHidesThePopupButLeavesItOnTheStack) {
    Popup a = Make(UIPopupNameType::Settings, "A", {.overlay = true});
    Manager()->PushPopup(a.popup, true, false);
    Seconds(1);
    // The list is icon, overlay, panel: the overlay joins the others ahead of the main animation,
    // which stays last.
    ASSERT_EQ(a.popup->m_allAnimationList.size(), 3u);
    EXPECT_EQ(a.popup->m_allAnimationList[1].Get(), a.overlay);
    a.overlay->GetNode()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(a.main->IsAnimating(UIAnimationType::Out));
    Seconds(0.6);
    EXPECT_FALSE(a.Open());
    // Unlike a hide through the manager, a tap on the overlay only closes the popup. It keeps its
    // place on the stack although it is inactive.
    EXPECT_EQ(Stack(), (Names{"A"}));
}

// The stack holds pointers to popups, so one that is destroyed has to take itself off. The back
// key then reaches A, the new front, and not the popup that is gone.
TEST_F(UIPopupTest, APopupThatGoesLeavesTheStack) {
    Popup a = Make(UIPopupNameType::Settings, "A");
    Popup b = Make(UIPopupNameType::FreeCoin, "B");
    Manager()->PushPopup(a.popup, false, true);
    Manager()->PushPopup(b.popup, false, true);
    engine::Object::Destroy(b.Node());
    Frames(1);
    EXPECT_EQ(Stack(), (Names{"A"}));
    EXPECT_TRUE(Manager()->BackKeyPressed());
    EXPECT_EQ(a.log->backKeys, 1);
}

}  // namespace
}  // namespace ui_test
