// Windows and dialogs made on demand from templates by class name: the
// template cache, the open and closed events, the fades and the errors.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/CanvasGroup.h"
#include "engine/io/Templates.h"
#include "game/ui/DialogManager.h"
#include "game/ui/WindowManager.h"
#include "tests/game/support/UiFixture.h"

namespace ui_test {
namespace {

using TavrelGame::Dialog::DialogManager;
using TavrelGame::Dialog::DialogModel;
using TavrelGame::UI::UIWindow;
using TavrelGame::UI::WindowManager;

// The classes add nothing to UIWindow: what counts is their names, which end the paths in
// TEMPLATES. MissingWindow has no path there, so asking for it has to fail.
class FadingWindow : public UIWindow {};
class PlainWindow : public UIWindow {};
class MissingWindow : public UIWindow {};
class ConfirmDialog : public DialogModel {
public:
    // Shows that the hook ran exactly once by the time Create returns, before the dialog is shown.
    int created = 0;
    void OnCreate() override { ++created; }
};
class NoticeDialog : public DialogModel {};

// SetUp and the tests pick these by index, so a new path belongs at the end; TearDown walks the
// whole list.
const char* const TEMPLATES[] = {"Prefabs/Windows/FadingWindow", "Prefabs/Windows/PlainWindow",
                                 "Prefabs/Dialogs/ConfirmDialog", "Prefabs/Dialogs/NoticeDialog"};

// Gives each test one manager of each kind, with its own root node, and counters fed by the window
// manager's two events. The templates differ on purpose: one window has a CanvasGroup and the
// other none, and one dialog template lacks its dialog.
class WindowDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The builder keeps a pointer to this fixture to count its runs, so it must not stay
        // registered after the test.
        engine::Templates::Register(TEMPLATES[0], [this](engine::Node& root) {
            ++builds;
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::CanvasGroup>();
            root.AddComponent<FadingWindow>();
        });
        engine::Templates::Register(TEMPLATES[1], [](engine::Node& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<PlainWindow>();
        });
        engine::Templates::Register(TEMPLATES[2], [](engine::Node& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<ConfirmDialog>();
        });
        // A template that does not hold the dialog its name promises.
        engine::Templates::Register(TEMPLATES[3],
                                    [](engine::Node& root) { root.AddComponent<engine::RectTransform>(); });
        container = Element("Windows", {720, 1280})->GetNode();
        windows = MakeNode("WindowManager")->AddComponent<WindowManager>();
        windows->m_windowContainerTr = container;
        windows->m_onHasWindowOpenEvent.Subscribe(&opened, [this] { ++opened; });
        windows->m_onAllWindowClosedEvent.Subscribe(&closed, [this] { ++closed; });
        dialogs = MakeNode("DialogManager")->AddComponent<DialogManager>();
        dialogs->m_dialogRoot = Element("Dialogs", {720, 1280})->GetNode();
    }
    void TearDown() override {
        // Some tests have already unregistered a path themselves, so for them this is the second
        // call with that path.
        for (const char* path : TEMPLATES)
            engine::Templates::Unregister(path);
        UiTest::TearDown();
    }

    engine::Node* container = nullptr;
    WindowManager* windows = nullptr;
    DialogManager* dialogs = nullptr;
    int builds = 0, opened = 0, closed = 0;
};

TEST_F(WindowDialogTest, AWindowIsMadeFromItsClassTemplateWhichIsLoadedOnce) {
    FadingWindow* first = windows->ShowWindow<FadingWindow>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode()->GetParent(), container);
    EXPECT_EQ(first->m_windowManager.Get(), windows);
    EXPECT_TRUE(first->IsShow());
    // Gone from the registry, the template is still at hand.
    engine::Templates::Unregister(TEMPLATES[0]);
    FadingWindow* second = windows->ShowWindow<FadingWindow>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The second build came after the template left the registry, so the count shows that the
    // manager kept the template itself and not the first window.
    EXPECT_EQ(builds, 2);  // a fresh copy each time
    // The newest window is the last child of the container, behind the one shown earlier.
    EXPECT_EQ(container->GetChild(container->GetChildCount() - 1), second->GetNode());
}

TEST_F(WindowDialogTest, AMissingTemplateIsReportedEachTimeItIsAskedFor) {
    // Taken before the two calls, so that only their messages are counted.
    size_t mark = LogMark();
    EXPECT_EQ(windows->ShowWindow<MissingWindow>(), nullptr);
    EXPECT_EQ(windows->CreateWindow<MissingWindow>(), nullptr);
    auto logs = LogsSince(mark);
    // One message for each call: the first failure is not remembered in a way that would silence
    // the second. The whole text has to match.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "load window prefab fail forMissingWindow"), 2);
    EXPECT_TRUE(windows->m_windows.empty());
    EXPECT_EQ(opened, 0);
}

TEST_F(WindowDialogTest, TheFirstWindowOpeningAndTheLastClosingAreTold) {
    UIWindow* a = windows->ShowWindow<PlainWindow>();
    EXPECT_EQ(opened, 1);
    UIWindow* b = windows->ShowWindow<FadingWindow>();
    // The event marks the step from no open window to one, so the second window leaves the count
    // at 1. In the same way, hiding a while b is open does not count as closing.
    EXPECT_EQ(opened, 1);
    windows->HideWindow(a);
    EXPECT_EQ(closed, 0);
    windows->HideWindow(b);
    EXPECT_EQ(closed, 1);
    // No frame has run since the first HideWindow, so b still exists and can be passed again. The
    // repeat is logged and raises no second closed event.
    windows->HideWindow(b);
    EXPECT_TRUE(Logged("hide invalid window FadingWindow (FadingWindow)"));
    EXPECT_EQ(closed, 1);
}

TEST_F(WindowDialogTest, AWindowFadesInAndOutWithItsCanvasGroupAndGoesAtOnceWithout) {
    FadingWindow* fading = windows->ShowWindow<FadingWindow>();
    engine::CanvasGroup* group = fading->m_canvasGroup.Get();
    ASSERT_NE(group, nullptr);
    // Checked before a frame runs: the window starts transparent and takes no input until the fade
    // has ended, which 0.35 seconds must cover.
    EXPECT_EQ(group->GetAlpha(), 0);
    EXPECT_FALSE(group->IsInteractable());
    Seconds(0.35);
    EXPECT_EQ(group->GetAlpha(), 1);
    EXPECT_TRUE(group->IsInteractable());

    // The Ref can still be asked after the node is destroyed; the plain pointers fading and group
    // can't be used by then.
    engine::Ref<engine::Node> fadingNode(fading->GetNode());
    windows->HideWindow(fading);
    // At 0.2 seconds the fade is under way, with the node alive and alpha below 1. Another 0.15
    // makes 0.35, by which time the node must be gone.
    Seconds(0.2);
    EXPECT_TRUE(fadingNode.IsAlive());
    EXPECT_LT(group->GetAlpha(), 1);
    Seconds(0.15);
    EXPECT_FALSE(fadingNode.IsAlive());

    UIWindow* plain = windows->ShowWindow<PlainWindow>();
    engine::Ref<engine::Node> plainNode(plain->GetNode());
    windows->HideWindow(plain);
    // Without a CanvasGroup there is no fade to wait for, so a single frame is enough.
    Frames(1);
    EXPECT_FALSE(plainNode.IsAlive());
}

TEST_F(WindowDialogTest, ADialogIsShownOnTopAndStaysAfterItsDismissalUntilDestroyed) {
    EXPECT_EQ(DialogManager::Instance(), dialogs);
    ConfirmDialog* dialog = dialogs->Create<ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->created, 1);
    EXPECT_EQ(dialog->m_dialogManager.Get(), dialogs);
    int shows = 0, dismissals = 0;
    dialog->m_onShowEvent.Subscribe(&shows, [&shows](DialogModel*) { ++shows; });
    dialog->m_onDismissEvent.Subscribe(&dismissals, [&dismissals](DialogModel*) { ++dismissals; });

    dialogs->ShowDialog(dialog);
    EXPECT_TRUE(dialog->m_isShow);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(dialog->GetNode()->GetParent(), dialogs->m_dialogRoot.Get());
    EXPECT_TRUE(dialog->GetNode()->ActiveInHierarchy());
    ASSERT_EQ(dialogs->m_popupStack.size(), 1u);

    dialogs->DismissDialog(dialog);
    EXPECT_FALSE(dialog->m_isShow);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(dialogs->m_popupStack.empty());
    // Gives a pending destruction the chance to happen, so that finding the node alive afterwards
    // means something.
    Frames(1);
    engine::Ref<engine::Node> node(dialog->GetNode());
    EXPECT_TRUE(node.IsAlive() && node->ActiveSelf());
    // The dialog is no longer in the stack, so this call only logs, and the dismiss count stays at
    // 1.
    dialogs->DismissDialog(dialog);
    EXPECT_TRUE(Logged("Dialog not show ConfirmDialog (ConfirmDialog)"));
    EXPECT_EQ(dismissals, 1);
    dialog->Destroy();
    Frames(1);
    EXPECT_FALSE(node.IsAlive());
    // Its template was looked up once and is kept.
    engine::Templates::Unregister(TEMPLATES[2]);
    // With the path unregistered and the first dialog destroyed, this one can only come from the
    // template the manager kept.
    EXPECT_NE(dialogs->ShowDialog<ConfirmDialog>(), nullptr);
}

TEST_F(WindowDialogTest, ADialogTemplateThatHoldsAnotherKindGivesNone) {
    EXPECT_EQ(dialogs->ShowDialog<NoticeDialog>(), nullptr);
    EXPECT_TRUE(Logged("prefab Prefabs/Dialogs/NoticeDialog holds no NoticeDialog"));
    EXPECT_TRUE(dialogs->m_popupStack.empty());
    // The copy made from the template is gone after a frame at the latest, so the search by name
    // comes after it.
    Frames(1);
    EXPECT_EQ(engine::Engine::Get().Scenes().FindNode("NoticeDialog"), nullptr);  // its copy did not stay
}

}  // namespace
}  // namespace ui_test
