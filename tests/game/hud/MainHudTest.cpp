// The HUD as built for the play screen: what it shows when play begins, how
// it follows the wallet, the level, the experience and the coin queue, the
// recent-gain meter, the spin count, the next level's reward and the
// free-video countdowns, and when its buttons sparkle.
#include "game/hud/MainHud.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIParticles.h"
#include "engine/platform/JavaBridge.h"
#include "game/content/MainHudScreen.h"
#include "game/economy/CoinQueueRecover.h"
#include "game/economy/CoinQueueUI.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/LimitedTimeValue.h"
#include "game/economy/Player.h"
#include "game/economy/RewardObject.h"
#include "game/framework/GameState.h"
#include "game/hud/ADHudButton.h"
#include "game/hud/MainHudAnimation.h"
#include "game/hud/SpinHudButton.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/AdvertisementProxy.h"
#include "game/storage/SaveSlot.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tests/game/platform/RecordingBridge.h"
#include "tests/game/support/PlayerFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

// Builds the player, the game state, the coin queue and the HUD together, then loads a level 3
// player with 250 coins and 7 gems. Play has not begun when a test starts: each test calls
// StartPlay itself, so it can first check or change what the HUD will read.
class MainHudTest : public game_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Written before LoadPlayer reads it. Of the 140 experience in total, 20 count towards the
        // next level.
        WritePlayerRecord(R"({"level":3,"expSum":140,"curLevelExp":20})");
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            queue = MakeNode("CoinQueue")->AddComponent<CoinQueueRecover>();
            hud = MainHudScreen::Build();
        }
        LoadPlayer();
        // These go through the inventory like any other gain, so the recent-gain meter counts the
        // 250 coins too. Tests that look at the meter first wait four seconds for it to clear.
        inventory->ChangeVirtualItem(VirtualItemType::Coin, 250, InventoryItemReasonType::Cheat);
        inventory->ChangeVirtualItem(VirtualItemType::Gem, 7, InventoryItemReasonType::Cheat);
        Frames(1);
    }

    std::string Shown(engine::Ref<engine::Text> text) const { return text->GetText(); }
    int QueueShown() const { return hud->m_coinQueueUI->GetAvailableCount(); }
    // Counts the coin pictures that are switched on, so tests can hold the pictures against the
    // number the display reports.
    int VisibleQueueCoins() const {
        int n = 0;
        for (const auto& image : hud->m_coinQueueUI->m_coinImages)
            n += image->IsEnabled() ? 1 : 0;
        return n;
    }

    int Spins() const { return inventory->GetVirtualItem(VirtualItemType::Spin); }
    // Asks the inventory for the difference rather than writing the total, so the HUD hears of it
    // as a normal change: from 2 to 5 is a gain of 3, and from 4 to 3 a loss of 1.
    void SetSpins(int n) {
        inventory->ChangeVirtualItem(VirtualItemType::Spin, n - Spins(), InventoryItemReasonType::Cheat);
    }
    // Takes a fresh state on each call, so a result kept from before a change does not follow it.
    engine::AutomationServer::Json ButtonState(const char* name) const {
        return engine::AutomationServer::State()[MainHud::STATE_SECTION]["buttons"][name];
    }

    CoinQueueRecover* queue = nullptr;
    MainHud* hud = nullptr;
};

TEST_F(MainHudTest, StartingPlayFillsEveryDisplayFromThePlayer) {
    EXPECT_EQ(Shown(hud->m_levelText), "1");  // as authored: nothing is read before play begins
    StartPlay();
    EXPECT_EQ(Shown(hud->m_coinText), "250");
    EXPECT_EQ(Shown(hud->m_gemText), "7");
    EXPECT_EQ(Shown(hud->m_levelText), "3");
    EXPECT_EQ(Shown(hud->m_expText), "140");
    // Level 4 takes 68 experience: 20 of them are there.
    EXPECT_FLOAT_EQ(hud->m_expProgressImage->GetFillAmount(), 20.0f / 68.0f);
    EXPECT_EQ(QueueShown(), queue->GetCoinQueueCount());
    EXPECT_EQ(VisibleQueueCoins(), CoinQueueRecover::SLOT_COUNT);
    // The automation state reads the same as the screen.
    Seconds(4);  // the set-up's coins are counted out of the recent gain
    auto hudState = engine::AutomationServer::State()[MainHud::STATE_SECTION];
    EXPECT_EQ(hudState["coin"], "250");
    EXPECT_EQ(hudState["level"], "3");
    EXPECT_EQ(hudState["coinQueue"], CoinQueueRecover::SLOT_COUNT);
    EXPECT_TRUE(hudState["lastEarn"].is_null());
}

TEST_F(MainHudTest, ResumingFromAPauseReadsNothingAgain) {
    // Set before play begins, so the start itself has a count to show and a reason to sparkle.
    SetSpins(2);
    StartPlay();
    EXPECT_EQ(Shown(hud->m_buttonSpin->m_textCount), "2");
    // Starting with spins set the sparkle going. It is stopped here so that one started again by
    // the resume would be seen.
    hud->m_buttonSpin->StopEffect();
    // Changes that raise no event, so only a re-read would show them.
    player->m_playerData()->level = 9;
    player->m_playerData()->virtualItems[static_cast<size_t>(VirtualItemType::Spin)] = 5;
    // Any blast level above zero sparkles the button at the start of play, so this value would
    // give away a resume treated as a start.
    player->m_playerData()->blastLevel = 0.5f;
    state->ChangeState(GameState::State::Paused);
    state->ChangeState(GameState::State::Running);
    EXPECT_EQ(Shown(hud->m_levelText), "3");
    EXPECT_EQ(Shown(hud->m_buttonSpin->m_textCount), "2");
    EXPECT_FALSE(hud->m_buttonSpin->IsEffectPlaying());
    EXPECT_FALSE(hud->m_buttonBlast->IsEffectPlaying());
}

// Each case begins play again with another pair of blast level and spins. The two buttons are
// judged separately, and a blast level as low as 0.05 is already enough.
TEST_F(MainHudTest, StartingPlaySparklesTheButtonsThatHaveSomethingToDo) {
    struct Case {
        float blastLevel;
        int spins;
        bool blastSparkles, spinSparkles;
    };
    for (Case c : {Case{0, 0, false, false}, Case{0.05f, 0, true, false}, Case{0, 1, false, true},
                   Case{0.6f, 3, true, true}}) {
        hud->m_buttonBlast->StopEffect();
        hud->m_buttonSpin->StopEffect();
        // Written straight into the record, so it is the start of play that has to pick it up.
        player->m_playerData()->blastLevel = c.blastLevel;
        SetSpins(c.spins);
        hud->m_buttonSpin->StopEffect();  // the change's own sparkle is another rule
        // Passing through Initialize makes the next Running a new start of play. Coming from
        // Paused would read nothing again.
        state->ChangeState(GameState::State::Initialize);
        state->ChangeState(GameState::State::Running);
        EXPECT_EQ(hud->m_buttonBlast->IsEffectPlaying(), c.blastSparkles) << c.blastLevel << " " << c.spins;
        EXPECT_EQ(hud->m_buttonSpin->IsEffectPlaying(), c.spinSparkles) << c.blastLevel << " " << c.spins;
        EXPECT_EQ(Shown(hud->m_buttonSpin->m_textCount), std::to_string(c.spins));
    }
}

TEST_F(MainHudTest, WalletLevelAndExperienceFollowTheirEvents) {
    StartPlay();
    inventory->ChangeVirtualItem(VirtualItemType::Coin, -1, InventoryItemReasonType::PlayerDrop);
    EXPECT_EQ(Shown(hud->m_coinText), "249");
    EXPECT_EQ(Shown(hud->m_gemText), "7");
    inventory->ChangeVirtualItem(VirtualItemType::Gem, 3, InventoryItemReasonType::Collected);
    EXPECT_EQ(Shown(hud->m_gemText), "10");
    // The total goes from 140 to 170, while the bar goes from 20 to 50 of the 68 this level takes.
    player->AddExp(30);
    EXPECT_EQ(Shown(hud->m_expText), "170");
    EXPECT_FLOAT_EQ(hud->m_expProgressImage->GetFillAmount(), 50.0f / 68.0f);
    player->AddExp(40);  // 90 of 68: level 4
    EXPECT_EQ(Shown(hud->m_levelText), "4");
    // The total keeps growing through a level-up: 170 + 40 = 210. Only the bar starts over,
    // against the new level's requirement, which is taken from the player here.
    EXPECT_EQ(Shown(hud->m_expText), "210");
    EXPECT_FLOAT_EQ(hud->m_expProgressImage->GetFillAmount(),
                    static_cast<float>(player->m_curLevelExp()) / player->m_nextLevelRequiredExp());
}

TEST_F(MainHudTest, TheCoinQueueStepsByOneAndJumpsOtherwise) {
    StartPlay();
    // The cases build on each other, so their order matters: from 6 ready slots, using 1 leaves 5,
    // and using 3 more leaves 2.
    struct Case {
        int used;        // slots taken before the event
        int shownAfter;  // what the display counts then
    };
    // One slot gone: one step down. Three more at once: a jump to what is ready.
    for (Case c : {Case{1, 5}, Case{3, 2}}) {
        for (int i = 0; i < c.used; ++i)
            ASSERT_TRUE(queue->UseCoinQueue());
        // Carries the count left after all of this case's slots are taken, which the display must
        // match at once, without a frame passing.
        GameEvents::m_onCoinQueueChangeEvent.Raise(queue->GetCoinQueueCount());
        EXPECT_EQ(QueueShown(), c.shownAfter);
        EXPECT_EQ(VisibleQueueCoins(), c.shownAfter);
    }
    // The queue refills one slot a second and the display follows step by step.
    Seconds(10);
    // Four slots were missing, so ten seconds at one a second is more than enough, and the display
    // must stop at the full count.
    EXPECT_EQ(QueueShown(), CoinQueueRecover::SLOT_COUNT);
    EXPECT_EQ(VisibleQueueCoins(), CoinQueueRecover::SLOT_COUNT);
}

// Gains that come close together add up, and each one starts the three seconds again. Here 5 coins
// come first and 7 more two seconds later, so the label reads "+12". It is still there 2.5 seconds
// after the second gain and gone at 3.5 seconds.
TEST_F(MainHudTest, TheRecentGainShowsTheBurstAndGoesThreeSecondsAfterTheLastCoin) {
    StartPlay();
    engine::Text* label = hud->m_lastEarnText.Get();
    Seconds(4);  // the coins given in the set-up are counted out
    EXPECT_FALSE(label->IsEnabled());
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 5, InventoryItemReasonType::Collected);
    Seconds(2);
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 7, InventoryItemReasonType::Collected);
    // Checked with no frame in between: the label follows the gain at once.
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_EQ(label->GetText(), "+12");
    EXPECT_TRUE(hud->m_lastEarnParticle->IsPlaying());
    Seconds(2.5);  // 4.5 s after the first gain, 2.5 s after the last
    EXPECT_TRUE(label->IsEnabled());
    Seconds(1);
    EXPECT_FALSE(label->IsEnabled());
    EXPECT_FALSE(hud->m_lastEarnParticle->IsPlaying());
    // Spending is no gain.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, -3, InventoryItemReasonType::PlayerDrop);
    EXPECT_FALSE(label->IsEnabled());
}

TEST_F(MainHudTest, ItStaysOutOfSightUntilShownAndSlidesInWhenPlayBegins) {
    auto* group = hud->GetNode()->GetComponent<engine::CanvasGroup>();
    Seconds(1);
    // A second has passed without a call to Show, so the HUD does not appear by itself just
    // because time runs.
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    ASSERT_NE(hud->m_animation(), nullptr);
    hud->m_animation()->Show();
    // The alpha is read only after a full second, so the test checks where the animation ends and
    // not how it gets there.
    Seconds(1);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
    hud->m_animation()->Hide(true);
    Seconds(1);
    EXPECT_EQ(group->GetAlpha(), 0.0f);
}

TEST_F(MainHudTest, ANoticeTellsThePlayerWhileProgressIsNotBeingSaved) {
    StartPlay();
    // Reads the state anew on each call, because the notice has to be seen coming and going.
    auto notice = [] { return engine::AutomationServer::State()[MainHud::STATE_SECTION]["saveWarning"]; };
    EXPECT_TRUE(notice().is_null());
    const std::string blocked = dataDir + "/blocked";
    // A plain file under the folder's name makes any path below it impossible to write, whatever
    // rights the test runs with.
    std::ofstream(blocked) << "a file where a folder should be";
    SaveSlot slot;
    slot.SaveText(blocked + "/PlayerDB.bin", "{}", false);
    // The failed save shows in the HUD's state by the next frame, not necessarily straight after
    // the call.
    Frames(1);
    EXPECT_EQ(notice(), "Progress is not being saved");
    // The file has to go first, as a directory cannot be created under a name that is taken. The
    // same save then succeeds, and that success clears the notice.
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    slot.SaveText(blocked + "/PlayerDB.bin", "{}", false);
    Frames(1);
    EXPECT_TRUE(notice().is_null());
}

// The HUD answers for the table: the drop queue and the pusher ask through TableCover.
TEST_F(MainHudTest, AnActiveRegisteredPopupCoversTheTableUntilHiddenOrGone) {
    // A registered node covers the table only while it is active. Cover ends when the node is
    // hidden, destroyed or unregistered, and a hidden one that comes back covers again without
    // registering anew.
    EXPECT_FALSE(TableCover::IsTableCovered());
    engine::Node* popup = MakeNode("Popup");
    MainHud::RegisterUIInFront(popup);
    MainHud::RegisterUIInFront(popup);  // once is enough; twice changes nothing
    EXPECT_TRUE(MainHud::HasAnyUIInFront());
    EXPECT_TRUE(TableCover::IsTableCovered());
    popup->SetActive(false);
    EXPECT_FALSE(TableCover::IsTableCovered());
    popup->SetActive(true);
    EXPECT_TRUE(TableCover::IsTableCovered());
    engine::Node::Destroy(popup);
    // Destroy is given a frame to take effect. The popup is never unregistered, so its
    // registration must stop counting once the node is gone.
    Frames(1);
    EXPECT_FALSE(TableCover::IsTableCovered());
    engine::Node* panel = MakeNode("Panel");
    MainHud::RegisterUIInFront(panel);
    // The panel is still active here, so it is the unregistering alone that uncovers the table.
    MainHud::UnregisterUIInFront(panel);
    EXPECT_FALSE(TableCover::IsTableCovered());
}

TEST_F(MainHudTest, AnOpenPopupCoversTheTableUntilItsHideHasPlayed) {
    // Asking makes no popup registry.
    EXPECT_FALSE(MainHud::HasAnyUIInFront());
    // Must be checked before the first call to Instance further down, which would create the
    // manager itself.
    EXPECT_FALSE(UI::UIManager::HasInstance());
    engine::Node* node;
    {
        engine::BuildScope scope;
        node = engine::RectTransform::Create("Settings")->GetNode();
        auto* fade = engine::RectTransform::Create("Panel", node)
                         ->GetNode()
                         ->AddComponent<UI::InOut::UIInOutAnimation>();
        // The only animation entry set up here is a half-second fade on the way out, so the popup
        // takes that long to leave.
        auto& out = fade->Entry(UI::InOut::UIAnimationType::Out, UI::InOut::UIBaseAnimationType::Fade);
        out.enabled = true;
        out.time = 0.5f;
        node->AddComponent<UI::UIPopup>()->m_popupName = UI::UIPopupNameType::Settings;
    }
    EXPECT_FALSE(TableCover::IsTableCovered());
    UI::UIManager::Instance()->ShowPopup(UI::UIPopupNameType::Settings, true);
    EXPECT_TRUE(MainHud::HasAnyUIInFront());
    EXPECT_TRUE(TableCover::IsTableCovered());
    UI::UIManager::Instance()->HidePopup(UI::UIPopupNameType::Settings);
    // 0.4 seconds falls inside the 0.5 second fade, so the popup still covers the table. The next
    // 0.2 bring it to 0.6, past the end.
    Seconds(0.4);
    EXPECT_TRUE(TableCover::IsTableCovered());
    Seconds(0.2);
    EXPECT_FALSE(TableCover::IsTableCovered());
}

// Counts the listeners on nine events before and after the HUD is destroyed. Each count must fall
// by exactly one, so the test fails if the HUD leaves a handler behind, subscribes twice to one
// event, or takes another object's handler with it.
TEST_F(MainHudTest, AHudThatIsGoneHearsNoMoreEvents) {
    StartPlay();
    auto counts = [] {
        return std::array<size_t, 9>{GameEvents::m_onVirtualItemChangedEvent.Count(),
                                     GameEvents::m_onExpChangedEvent.Count(),
                                     GameEvents::m_onCoinQueueChangeEvent.Count(),
                                     GameEvents::m_onPlayerLevelUpEvent.Count(),
                                     GameState::m_onStateChangedEvent.Count(),
                                     GameEvents::m_onSetupNextLevelUpRewardEvent.Count(),
                                     GameEvents::m_onBlastLevelChangeEvent.Count(),
                                     GameEvents::m_onFreeCoinAdTickEvent.Count(),
                                     GameEvents::m_onFreeGemAdTickEvent.Count()};
    };
    auto listeners = counts();
    // Destroys the HUD's parent, and the HUD with it, in this call, so the counts below are right
    // without a frame passing.
    engine::Object::DestroyImmediate(hud->GetNode()->GetParent());
    // The HUD's section of the automation state has to go too, or a later reading would ask a HUD
    // that no longer exists.
    EXPECT_FALSE(engine::AutomationServer::State().contains(MainHud::STATE_SECTION));
    auto after = counts();
    for (size_t i = 0; i < std::size(after); ++i)
        EXPECT_EQ(after[i] + 1, listeners[i]) << "event " << i;
    // And raising them now reaches nothing that is gone.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 10, InventoryItemReasonType::Collected);
    // Nothing is expected of these calls but that they return: a handler left behind would run on
    // a destroyed object.
    player->AddExp(100);
    GameEvents::m_onCoinQueueChangeEvent.Raise(3);
    GameEvents::OnFreeCoinAdTick(5);
    GameEvents::OnSetupNextLevelUpReward(nullptr);
    state->ChangeState(GameState::State::Leaving);
}

TEST_F(MainHudTest, TheSpinBadgeCountsUpTo99) {
    StartPlay();
    struct Case {
        int spins;
        const char* shown;
    };
    // 100 and 150 both stop at 99, and the 0 at the end shows that the badge comes back down from
    // the cap.
    for (Case c : {Case{5, "5"}, Case{99, "99"}, Case{100, "99"}, Case{150, "99"}, Case{0, "0"}}) {
        SetSpins(c.spins);
        EXPECT_EQ(Shown(hud->m_buttonSpin->m_textCount), c.shown) << c.spins;
        EXPECT_EQ(ButtonState("spin")["text"], c.shown) << c.spins;
    }
}

// Sparkles need both a gain and an open table. The cases cover a gain in the open, a gain behind a
// popup, a loss and no change at all, and the count on the button follows in each of them.
TEST_F(MainHudTest, SpinsWonSparkleTheButtonUnlessSomethingCoversTheTable) {
    StartPlay();
    engine::Node* popup = MakeNode("Popup");
    // Registered once for the whole test. The cases then cover or open the table by switching the
    // node on and off.
    MainHud::RegisterUIInFront(popup);
    struct Case {
        bool covered;
        int from, to;
        bool sparkles;
    };
    for (Case c : {Case{false, 0, 1, true}, Case{true, 1, 4, false}, Case{false, 4, 3, false},
                   Case{false, 3, 3, false}}) {
        SetSpins(c.from);
        // Moving to the starting count may itself have set off sparkles, which must not be taken
        // for those of the change under test.
        hud->m_buttonSpin->StopEffect();
        // Set after the starting count and before the change, so the cover is judged at the moment
        // the spins arrive.
        popup->SetActive(c.covered);
        SetSpins(c.to);
        EXPECT_EQ(Shown(hud->m_buttonSpin->m_textCount), std::to_string(c.to)) << "the count follows anyway";
        EXPECT_EQ(hud->m_buttonSpin->IsEffectPlaying(), c.sparkles) << c.from << " to " << c.to;
        EXPECT_EQ(ButtonState("spin")["particle"], c.sparkles);
    }
    // A press takes the sparkles away.
    popup->SetActive(false);
    // From 3 to 5 with the table open is a gain, so there are sparkles for the press to clear.
    SetSpins(5);
    ASSERT_TRUE(hud->m_buttonSpin->IsEffectPlaying());
    hud->m_buttonSpin->m_button->Press();
    EXPECT_FALSE(hud->m_buttonSpin->IsEffectPlaying());
}

TEST_F(MainHudTest, TheNextLevelsRewardShowsItsIconOnceOneIsDrawn) {
    StartPlay();
    auto bonus = [] { return engine::AutomationServer::State()[MainHud::STATE_SECTION]["levelBonus"]; };
    EXPECT_FALSE(hud->m_levelBonus->ActiveSelf()) << "nothing is drawn before the first set-up";
    EXPECT_TRUE(bonus().is_null());
    RewardObject gems;
    gems.m_rewardType = RewardType::AddGem;
    gems.m_icon = engine::SpriteSet::GEM;
    GameEvents::OnSetupNextLevelUpReward(&gems);
    EXPECT_TRUE(hud->m_levelBonus->ActiveSelf());
    // Compared with the sprite set's own picture of that name, so an icon of the wrong kind would
    // fail even though something is shown.
    EXPECT_EQ(hud->m_levelBonusIcon->GetSprite(), engine::SpriteSet::Default().Get(engine::SpriteSet::GEM));
    EXPECT_EQ(bonus(), "Gem");
    // A reward without a picture the game has, or none at all, shows no stale icon.
    RewardObject unknown;
    unknown.m_icon = "NoSuchPicture";
    // The cast gives both entries the same type, which the braced list needs to work in a loop.
    for (RewardObject* reward : {&unknown, static_cast<RewardObject*>(nullptr)}) {
        // The gem reward is set up again in each round, so there is an icon on screen for the
        // second reward to clear.
        GameEvents::OnSetupNextLevelUpReward(&gems);
        GameEvents::OnSetupNextLevelUpReward(reward);
        EXPECT_FALSE(hud->m_levelBonus->ActiveSelf());
        EXPECT_TRUE(bonus().is_null());
    }
}

// The free-video buttons read their own countdown and are usable only at its end with a video loaded.
TEST_F(MainHudTest, AFreeVideoButtonCountsDownAndIsFreeOnlyWithAVideoToWatch) {
    // Stands in for the Java side, so the test decides through its answers whether a video is
    // available.
    auto* bridge = platform_test::RecordingBridge::InstallNew();
    engine::Node* ads = MakeNode(Advertisement::AdvertisementManager::NODE_NAME);
    ads->AddComponent<Advertisement::AdvertisementManager>();
    StartPlay();
    ADHudButton* coins = hud->m_buttonFreeCoin.Get();
    ADHudButton* gems = hud->m_buttonFreeGem.Get();
    struct Case {
        int secondsLeft;
        bool videoLoaded;
        const char* shown;
        bool usable;
    };
    // Minutes are not carried into hours: 75 seconds read "01:15", 3600 read "60:00" and 6000 read
    // "100:00". At 0 the text is "Free" with or without a video, but only a loaded video makes the
    // button usable.
    for (Case c :
         {Case{75, true, "01:15", false}, Case{3600, true, "60:00", false}, Case{59, false, "00:59", false},
          Case{6000, true, "100:00", false}, Case{0, false, "Free", false}, Case{0, true, "Free", true}}) {
        // Set before the ticks, because it is on a tick that the button takes a new look at
        // whether it can be used.
        bridge->answers["getVideoAdAvailable"] = c.videoLoaded;
        GameEvents::OnFreeCoinAdTick(c.secondsLeft);
        GameEvents::OnFreeGemAdTick(c.secondsLeft);
        for (ADHudButton* button : {coins, gems}) {
            EXPECT_EQ(button->m_text->GetText(), c.shown) << c.secondsLeft;
            EXPECT_EQ(button->IsUsable(), c.usable) << c.secondsLeft << " " << c.videoLoaded;
            // An unusable button must also let touches through and wear its disabled pictures, not
            // merely report that it cannot be used.
            EXPECT_EQ(button->m_imageButton->IsRaycastTarget(), c.usable);
            EXPECT_EQ(button->m_imageButton->GetSprite(),
                      c.usable ? button->m_spriteButtonNormal : button->m_spriteButtonDisable);
            EXPECT_EQ(button->m_imageIcon->GetSprite(),
                      c.usable ? button->m_spriteIconNormal : button->m_spriteIconDisable);
        }
        EXPECT_EQ(ButtonState("freeGem")["text"], c.shown);
        EXPECT_EQ(ButtonState("freeGem")["interactable"], c.usable);
    }
    // Each button hears only its own countdown, and none while it is out of sight.
    GameEvents::OnFreeCoinAdTick(30);
    EXPECT_EQ(coins->m_text->GetText(), "00:30");
    EXPECT_EQ(gems->m_text->GetText(), "Free");
    // The tick of 10 seconds comes while the button is inactive. It still reads "Free" when it
    // returns, so a missed tick is not made up for.
    gems->GetNode()->SetActive(false);
    GameEvents::OnFreeGemAdTick(10);
    gems->GetNode()->SetActive(true);
    EXPECT_EQ(gems->m_text->GetText(), "Free");
    // The bridge and the proxy's state are shared beyond this fixture, so both are put back for
    // the tests that follow.
    engine::JavaBridge::Install(nullptr);
    Advertisement::AdvertisementProxy::Reset();
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
