// The prize wheel as built for the play screen: how its slots are set up and
// drawn, where a turn comes to rest, when its wins are paid, and how it holds
// the table, the spin button and the spin shop.
#include "game/features/SpinMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "game/content/MainHudScreen.h"
#include "game/content/screens/SpinMachineScreen.h"
#include "game/content/screens/SpinShopPopupScreen.h"
#include "game/economy/AbilityDataDef.h"
#include "game/effects/RewardManager.h"
#include "game/features/LuckyRoll.h"
#include "game/features/LuckyRollPanel.h"
#include "game/features/SpinDataDef.h"
#include "game/features/SpinHelper.h"
#include "game/features/UIBuySpinsPopup.h"
#include "game/features/UISpinsItem.h"
#include "game/features/WrapItem.h"
#include "game/framework/RandomHelper.h"
#include "game/framework/TableCover.h"
#include "game/hud/MainHud.h"
#include "game/hud/MainHudAnimation.h"
#include "game/hud/SpinHudButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tests/game/support/PlayerFixture.h"

namespace TavrelGame::GameShuvel::Spin {
namespace {

// Tests the wheel on prize data made by hand, with this helper as the source of the entries.
// Weights become copies in a bag, a turn draws one of them, and SpinHelper either pays the win at
// once or keeps it until the machine is left. The fixtures build on each other: the first supplies
// data and wallet, the second a bare wheel, the third the whole screen with HUD and shop. The
// prize data and the stored wins are shared statics, so data is set before a wheel is built and
// both are cleared around each test.
RewardData Reward(const std::string& name, RewardType type, float weight, int amount = 1,
                  EntityName coin = EntityName::GoldCoin) {
    RewardData data;
    data.m_name = name;
    data.m_weight = weight;
    data.m_numOfReward = amount;
    data.m_object.m_rewardType = type;
    data.m_object.m_coinType = coin;
    data.m_object.m_icon = "Coin";
    return data;
}

// The player and a wheel whose data the test gives.
class SpinTest : public game_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // A fixed seed makes the draws repeat from run to run.
        RandomHelper::Seed(7);
        SpinHelper::Clear();
    }
    // The static state is cleared before the base fixture goes, so no stored win or prize data
    // reaches the next test.
    void TearDown() override {
        SpinHelper::Clear();
        DataDef::SetInstance(nullptr);
        PlayerFixture::TearDown();
    }
    // Replaces the shared prize data: the first list is for the wheel's slots, the second for the
    // gift box. Call it before the wheel is set up, because the slots are checked against this
    // data then.
    void UseData(std::vector<RewardData> slots, std::vector<RewardData> gifts = {}) {
        auto def = std::make_shared<DataDef>();
        def->m_spinsDataList = std::move(slots);
        def->m_allRewardDataList = std::move(gifts);
        DataDef::SetInstance(def);
    }
    // Sets how many copies of the no-win prize are taken out of the wheel's bag.
    void SpinWinValue(int value) {
        auto abilities = std::make_shared<Ability::DataDef>();
        abilities->m_spinWinProbabilityBase = value;
        Ability::DataDef::SetInstance(abilities);
    }
    int Spins() const { return inventory->GetVirtualItem(VirtualItemType::Spin); }
    // Gems won: the wallet's gems beyond what the player started with.
    int Gems() const { return inventory->GetVirtualItem(VirtualItemType::Gem) - m_startGems; }
    // Call it after LoadPlayer, when the wallet holds its starting gems. Gems() is then the
    // difference from that moment on.
    void NoteStartGems() { m_startGems = inventory->GetVirtualItem(VirtualItemType::Gem); }
    int m_startGems = 0;
    void GiveSpins(int n) {
        inventory->ChangeVirtualItem(VirtualItemType::Spin, n, InventoryItemReasonType::Cheat);
    }
};

// A bare wheel: one slot node per type under the wheel's node.
class WheelSetupTest : public SpinTest {
protected:
    void SetUp() override {
        SpinTest::SetUp();
        {
            engine::BuildScope scope;
            MakePlayerAndState();
        }
        LoadPlayer();
    }
    // The slot nodes are made under the wheel before the LuckyRoll component is added, so they are
    // there when it is set up. The list of types must agree with the prize data, in number and in
    // kind, or Init fails.
    LuckyRoll* MakeWheel(const std::vector<RewardType>& slotTypes) {
        engine::BuildScope scope;
        engine::Node* wheel = MakeNode("Wheel");
        for (size_t i = 0; i < slotTypes.size(); ++i) {
            auto* slot = MakeNode("Slot" + std::to_string(i), wheel)->AddComponent<WrapItem>();
            slot->m_rewardType = slotTypes[i];
        }
        return wheel->AddComponent<LuckyRoll>();
    }
    // Draws straight from the bag without turning the wheel. A prize that never came up has no
    // entry, and reading it by name gives 0.
    std::map<std::string, int> Draws(LuckyRoll* roll, int count) {
        std::map<std::string, int> seen;
        for (int i = 0; i < count; ++i)
            ++seen[roll->m_allRewardDataItemList().NextItem()->m_rewardData().m_name];
        return seen;
    }
};

TEST_F(WheelSetupTest, EveryCycleOfDrawsFollowsTheWeightsAndTheSpinWinValueTakesFromTheNoWinSlot) {
    struct Case {
        int spinWin;
        float coinWeight, thankYouWeight, gemWeight;
        int coinCopies, thankYouCopies, gemCopies;
    };
    // Weights lose their fraction: 2.9 gives 2 copies and 0.5 gives none. The spin win value comes
    // off the no-win copies and stops at zero, so 3 less 4 gives 0 and 6 less 1 gives 5. The
    // cycles are 15, 12 and 10 draws long.
    for (const Case& c :
         {Case{0, 10, 3, 2.9f, 10, 3, 2}, Case{4, 10, 3, 2, 10, 0, 2}, Case{1, 5, 6, 0.5f, 5, 5, 0}}) {
        SCOPED_TRACE(c.spinWin);
        // Set before Init, which fills the bag.
        SpinWinValue(c.spinWin);
        UseData({Reward("Coin", RewardType::Coin, c.coinWeight),
                 Reward("Again", RewardType::ThankYou, c.thankYouWeight),
                 Reward("Gem", RewardType::AddGem, c.gemWeight)});
        LuckyRoll* roll = MakeWheel({RewardType::Coin, RewardType::ThankYou, RewardType::AddGem});
        ASSERT_TRUE(roll->Init(false));
        int cycle = c.coinCopies + c.thankYouCopies + c.gemCopies;
        ASSERT_EQ(roll->m_allRewardDataItemList().Count(), static_cast<size_t>(cycle));
        // Every run of a full cycle must match exactly, five times in a row. Independent weighted
        // draws would only come near these counts; a bag that is emptied before it is refilled
        // meets them each time.
        for (int run = 0; run < 5; ++run) {
            std::map<std::string, int> seen = Draws(roll, cycle);
            EXPECT_EQ(seen["Coin"], c.coinCopies);
            EXPECT_EQ(seen["Again"], c.thankYouCopies);
            EXPECT_EQ(seen["Gem"], c.gemCopies);
        }
        // The old wheel gets a frame to go away before the next case builds its own.
        engine::Object::Destroy(roll->GetNode());
        Frames(1);
    }
}

TEST_F(WheelSetupTest, SlotsThatDisagreeWithTheDataFailTheSetUpAndLeaveTheBagEmpty) {
    UseData({Reward("Coin", RewardType::Coin, 4), Reward("Gem", RewardType::AddGem, 4)});
    struct Case {
        std::vector<RewardType> slots;
        const char* error;
    };
    // The first case has one slot for two prizes and fails on the count. The second has the right
    // count, but its Prize slot has no match among the data's Coin and AddGem.
    for (const Case& c :
         {Case{{RewardType::Coin}, "warp item count not eq spins data define size!"},
          Case{{RewardType::Coin, RewardType::Prize}, "warp item define no match spins data setting"}}) {
        SCOPED_TRACE(c.error);
        LuckyRoll* roll = MakeWheel(c.slots);
        EXPECT_FALSE(roll->Init(false));
        EXPECT_TRUE(Logged(c.error));
        EXPECT_EQ(roll->m_allRewardDataItemList().Count(), 0u);
        // A failed set-up must leave the wheel harmless: starting it anyway does not set it
        // rolling.
        roll->OnStartSpin();
        EXPECT_FALSE(roll->isRolling()) << "an empty bag has nothing to draw";
        engine::Object::Destroy(roll->GetNode());
        Frames(1);
    }
}

TEST_F(SpinTest, TheGiftBoxBagRunsItsCycleAcrossDraws) {
    // The copies are 3, 1 and 0, since 0.9 loses its fraction, so a cycle is 4 draws. Twelve draws
    // are three cycles: 9 coins, 3 gems and never the last one.
    UseData({}, {Reward("Coins", RewardType::Coin, 3), Reward("Gems", RewardType::AddGem, 1),
                 Reward("Never", RewardType::Prize, 0.9f)});
    std::map<std::string, int> seen;
    // The instance is fetched anew for each draw, so the exact totals also need the bag to keep
    // its place between calls.
    for (int i = 0; i < 12; ++i)
        ++seen[DataDef::Instance().GetRandomGiftboxReward().m_name];
    EXPECT_EQ(seen["Coins"], 9);
    EXPECT_EQ(seen["Gems"], 3);
    EXPECT_EQ(seen["Never"], 0);
}

TEST_F(SpinTest, SpinWinsArePaidAtOnceAndEverythingElseWaitsInTheOrderWon) {
    {
        engine::BuildScope scope;
        MakePlayerAndState();
        MakeNode("Rewards")->AddComponent<RewardManager>();
    }
    LoadPlayer();
    NoteStartGems();
    SpinHelper::StoreSpinResult(Reward("Gems", RewardType::AddGem, 1, 2));
    SpinHelper::StoreSpinResult(Reward("More", RewardType::SpinOneMore, 1, 2));
    SpinHelper::StoreSpinResult(Reward("Again", RewardType::ThankYou, 1));
    SpinHelper::StoreSpinResult(Reward("Prize", RewardType::Prize, 1));
    SpinHelper::StoreSpinResult(Reward("Gems0", RewardType::AddGem, 1, 0));
    // The spin win put its amount of 2 straight into the wallet. The no-win result is neither paid
    // nor stored, so three of the five results wait.
    EXPECT_EQ(Spins(), 2);
    EXPECT_EQ(Gems(), 0);
    std::vector<std::string> waiting;
    for (const RewardData& d : SpinHelper::m_SpinDataList())
        waiting.push_back(d.m_name);
    EXPECT_EQ(waiting, (std::vector<std::string>{"Gems", "Prize", "Gems0"}));
    SpinHelper::RewardAllStoredSpinData();
    EXPECT_EQ(Gems(), 3) << "2 gems, and 1 for a win whose amount is 0";
    EXPECT_TRUE(SpinHelper::m_SpinDataList().empty());
    // Paying empties the list, so a second call finds nothing to pay.
    SpinHelper::RewardAllStoredSpinData();
    EXPECT_EQ(Gems(), 3) << "paid once";
}

// The machine's screen with the HUD and the spin shop, as the play screen has them.
class SpinMachineTest : public SpinTest {
protected:
    // UseData must have been called before this. The HUD is built first because the machine and
    // the shop are both given it, the player is loaded once the build scope has closed, and play
    // starts only after the gems have been noted.
    void Build() {
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            MakeNode("Rewards")->AddComponent<RewardManager>();
            hud = MainHudScreen::Build();
            machine = SpinMachineScreen::Build(hud);
            shop = SpinShopPopupScreen::Build(hud);
        }
        LoadPlayer();
        NoteStartGems();
        StartPlay();
        Frames(2);
    }
    LuckyRollPanel* Panel() const { return machine->m_luckRollUI.Get(); }
    LuckyRoll* Roll() const { return Panel()->m_luckyRoll.Get(); }
    engine::Button* SpinButton() const { return Panel()->m_startRollBtn.Get(); }
    // Needs at least one spin in the wallet, since without one the HUD offers the shop instead.
    // The 60 frames are a second for the opening to finish.
    void Open() {
        hud->StartSpin();
        Frames(60);
        ASSERT_TRUE(machine->IsOpened());
    }
    // One press of SPIN and the whole play: the turn, the gift box, the reveal.
    void Play() {
        // A press while the wheel already turns starts nothing new, so Play can also be used to
        // finish a turn begun earlier.
        SpinButton()->Press();
        ASSERT_TRUE(Roll()->isRolling());
        // The wait is capped at 20 seconds, so a wheel that never stops fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 60 * 20 && Roll()->isRolling(); ++i)
            Frames(1);
        ASSERT_FALSE(Roll()->isRolling());
    }
    bool ShopOpen() const {
        UI::UIPopup* popup = UI::UIManager::Instance()->GetPopupByName(UI::UIPopupNameType::SpinShop);
        // The popup may not be registered, hence the null check. A shop under a hidden parent
        // counts as closed.
        return popup && popup->GetNode()->ActiveInHierarchy();
    }

    MainHud* hud = nullptr;
    SpinMachine* machine = nullptr;
    UIBuySpinsPopup* shop = nullptr;
};

TEST_F(SpinMachineTest, ATurnComesToRestWithinTheDrawnSlotsAngles) {
    UseData({Reward("Coin", RewardType::Coin, 3), Reward("More", RewardType::SpinOneMore, 3),
             Reward("Again", RewardType::ThankYou, 3), Reward("Gem", RewardType::AddGem, 3)});
    Build();
    GiveSpins(6);
    Open();
    for (int turn = 0; turn < 6; ++turn) {
        SpinButton()->Press();
        // 90 frames at 60 a second. Play then follows the same turn to its end.
        Frames(90);
        ASSERT_TRUE(Roll()->isRolling()) << "still turning 1.5 s in";
        Play();
        const WrapItem* slot = Roll()->m_rolledItem();
        float angle = Roll()->GetNode()->GetLocalEulerAngles().z;
        // Measures how far the wheel stands past the start of the slot, from 0 up to 360. Adding
        // 720 keeps the value positive for slots that cross zero: with the angle at 10 and
        // MinAngle at 350, 380 leaves 20 degrees.
        float fromMin = std::fmod(angle - slot->MinAngle + 720.0f, 360.0f);
        // The distance must fit within the slot's width, with a hundredth of a degree for
        // rounding.
        EXPECT_LE(fromMin, slot->MaxAngle - slot->MinAngle + 0.01f)
            << slot->m_rewardData().m_name << " at " << angle;
    }
}

TEST_F(SpinMachineTest, WinsArePaidOnceWhenTheBackButtonIsPressedAndNeverDuringATurn) {
    // With a single prize on the wheel each turn wins the same 2 gems, so the totals tell how many
    // wins were paid.
    UseData({Reward("Gems", RewardType::AddGem, 1, 2)});
    Build();
    // One more than the three turns below, because spending the last spin would make the machine
    // close by itself.
    GiveSpins(4);
    Open();
    EXPECT_TRUE(TableCover::IsTableCovered()) << "the pusher and the drop queue wait";
    Play();
    Play();
    EXPECT_EQ(Gems(), 0) << "nothing is paid while the machine is open";
    EXPECT_EQ(SpinHelper::m_SpinDataList().size(), 2u);
    SpinButton()->Press();
    Frames(30);
    machine->m_backButton->Press();
    EXPECT_FALSE(machine->IsClosing());
    EXPECT_EQ(Gems(), 0) << "the back button is ignored while the wheel turns";
    // Finishes the turn that was interrupted by the back button. Its own press adds no turn, so
    // there are three wins in all.
    Play();
    machine->m_backButton->Press();
    // Three wins of 2 gems, paid on the press itself and before the closing has run.
    EXPECT_EQ(Gems(), 6);
    Frames(60);
    EXPECT_TRUE(machine->IsClosed());
    EXPECT_FALSE(machine->GetNode()->ActiveSelf());
    EXPECT_FALSE(TableCover::IsTableCovered());
    // A spin is still left, so leaving does not bring up the shop.
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(Gems(), 6) << "paid once";
}

TEST_F(SpinMachineTest, TheLastSpinClosesTheMachinePaysTheWinsAndOpensTheSpinShop) {
    UseData({Reward("Gems", RewardType::AddGem, 1, 2)});
    Build();
    GiveSpins(1);
    Open();
    Play();
    EXPECT_EQ(Spins(), 0);
    // Payment and shop come as soon as the turn ends. The machine is still closing then, and needs
    // the frames below to be closed and hidden.
    EXPECT_EQ(Gems(), 2);
    EXPECT_TRUE(ShopOpen());
    Frames(60);
    EXPECT_TRUE(machine->IsClosed());
    EXPECT_FALSE(machine->GetNode()->ActiveSelf());
}

TEST_F(SpinMachineTest, TheBackButtonWhileTheMachineClosesByItselfPaysNothingMore) {
    UseData({Reward("Gems", RewardType::AddGem, 1, 2)});
    Build();
    GiveSpins(1);
    Open();
    Play();
    // A few frames into the closing, early enough for the button to be pressed before the machine
    // is gone.
    Frames(3);
    ASSERT_TRUE(machine->IsClosing());
    machine->m_backButton->Press();
    Frames(60);
    // The wins were paid when the machine began to close by itself, so the press finds none left
    // and the total stays at one win.
    EXPECT_EQ(Gems(), 2);
    EXPECT_TRUE(machine->IsClosed());
    EXPECT_FALSE(machine->GetNode()->ActiveSelf());
}

TEST_F(SpinMachineTest, ASpinWonAddsToTheSpinsAtOnceAndKeepsTheMachineOpen) {
    UseData({Reward("More", RewardType::SpinOneMore, 1, 2)});
    Build();
    GiveSpins(1);
    Open();
    Play();
    // One spin given, one spent, two won. The win is added before the machine decides whether to
    // close, so it finds spins left and stays open.
    EXPECT_EQ(Spins(), 2);
    EXPECT_TRUE(machine->IsOpened());
    EXPECT_TRUE(SpinButton()->IsInteractable());
    EXPECT_FALSE(ShopOpen());
}

TEST_F(SpinMachineTest, TheHudsSpinButtonOpensTheWheelAndTheHudComesBackWhenItIsLeft) {
    UseData({Reward("Gems", RewardType::AddGem, 1, 2)});
    Build();
    GiveSpins(2);
    // Goes through the real button, so its link to the wheel is tested as well, where other tests
    // call StartSpin directly.
    hud->m_buttonSpin->m_button->Press();
    Frames(60);
    EXPECT_TRUE(machine->IsOpened());
    EXPECT_FALSE(hud->m_animation()->m_animator->GetBool(MainHudAnimation::IS_SHOW)) << "the HUD slid away";
    machine->m_backButton->Press();
    Frames(60);
    EXPECT_TRUE(machine->IsClosed());
    // The animator's flag is read, which tells whether the HUD is meant to be shown.
    EXPECT_TRUE(hud->m_animation()->m_animator->GetBool(MainHudAnimation::IS_SHOW));
    EXPECT_EQ(Spins(), 2) << "leaving without a turn keeps the spins";
}

TEST_F(SpinMachineTest, WithoutSpinsTheWheelDoesNotTurnAndTheHudOffersTheShop) {
    UseData({Reward("Gems", RewardType::AddGem, 1, 2)});
    Build();
    // No spins were given, so the request leads to the shop and the machine stays closed.
    hud->StartSpin();
    Frames(30);
    EXPECT_TRUE(machine->IsClosed());
    EXPECT_TRUE(ShopOpen());
    // Even a press that reaches the button of an open machine with no spin left turns nothing.
    machine->Show();
    Frames(60);
    SpinButton()->Press();
    EXPECT_FALSE(Roll()->isRolling());
    EXPECT_EQ(Spins(), 0);
}

TEST_F(SpinMachineTest, BuyingAPackageTakesItsPriceAndStartsTheWheel) {
    UseData({Reward("Gems", RewardType::AddGem, 1, 2)});
    Build();
    hud->StartSpin();
    Frames(30);
    ASSERT_TRUE(ShopOpen());
    UISpinsItem* package = shop->m_spinItems[0].Get();
    // Brings the wallet to one gem below the price whatever the player started with: with a start
    // of 5 and a price of 10 the change is 4, which gives 9.
    inventory->ChangeVirtualItem(VirtualItemType::Gem, package->m_defGemsCount - 1 - m_startGems,
                                 InventoryItemReasonType::Cheat);
    NoteStartGems();
    // With the start at zero Gems() reads the whole wallet, which is what the checks below compare
    // with the price.
    m_startGems = 0;
    package->m_buttonBuy->Press();
    EXPECT_EQ(Gems(), package->m_defGemsCount - 1) << "one gem short: nothing taken";
    EXPECT_EQ(Spins(), 0);
    EXPECT_TRUE(shop->m_notEnoughPanel->ActiveSelf());
    // The first press only leaves the panel that reports too few gems; the shop itself stays open
    // for the second try.
    shop->m_buttonQuit->Press();
    EXPECT_TRUE(shop->m_normalPanel->ActiveSelf()) << "quit goes back to the packages first";
    // The wallet now holds exactly the price, which must be enough and leaves nothing over.
    inventory->ChangeVirtualItem(VirtualItemType::Gem, 1, InventoryItemReasonType::Cheat);
    package->m_buttonBuy->Press();
    Frames(60);
    EXPECT_EQ(Gems(), 0);
    // The full package is still there: opening the wheel after the purchase spends no spin, only a
    // turn does.
    EXPECT_EQ(Spins(), package->m_defSpinCount);
    EXPECT_FALSE(ShopOpen());
    EXPECT_TRUE(machine->IsOpened());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::Spin
