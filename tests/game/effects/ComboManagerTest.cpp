// The combo count: which collections count, the window, the coin attack and
// how a run ends, on virtual time.
#include "game/effects/ComboManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/economy/GameEvents.h"
#include "game/framework/EntityFactory.h"
#include "game/machine/GameItem.h"
#include "tests/game/effects/EffectsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

// Listens to the combo change and coin attack events, so a test can check both the manager's state
// and the exact sequence of changes it announced.
class ComboManagerTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        combo = parts.combo;
        ASSERT_NE(combo, nullptr);
        // The events are static members that outlive a single test, and `this` is the key for
        // unsubscribing. TearDown must remove both handlers, or a later event would run a lambda
        // whose fixture is gone.
        GameEvents::m_onComboChangeEvent.Subscribe(
            this, [this](int from, int to) { changes.emplace_back(from, to); });
        GameEvents::m_onCoinAttackEvent.Subscribe(this, [this] { ++attacks; });
    }
    void TearDown() override {
        GameEvents::m_onComboChangeEvent.Unsubscribe(this);
        GameEvents::m_onCoinAttackEvent.Unsubscribe(this);
        // Collect returns raw pointers and keeps each item here, so the items live through the
        // whole test and are destroyed once, before the base fixture goes down.
        for (GameItem* item : made)
            EntityFactory::DestroyEntity(item);
        EffectsFixture::TearDown();
    }
    // Side differs from Front in that no collect site is set, and ForcedSide in that the reward
    // flag is set instead. NotCollected skips OnCollected, yet the hub is still told of the item.
    enum class Way { Front, Side, ForcedSide, NotCollected };
    // An item of the catalogue `name` handed to the hub as the payout does, collected the way given.
    GameItem* Collect(const std::string& name, Way way = Way::Front) {
        auto* item = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(name));
        // EXPECT is used because a fatal ASSERT cannot return from a function with a value; the
        // null check then stops the run from dereferencing a failed creation.
        EXPECT_NE(item, nullptr) << name;
        if (!item) return nullptr;
        made.push_back(item);
        // The site or the forced mark goes on before OnCollected, and the hub is called last, so
        // listeners see an item in its final state.
        if (way == Way::Front) item->SetCollectSite(GameItem::CollectSiteType::Front);
        if (way == Way::ForcedSide) item->SetForcedCollectedWithReward();
        if (way != Way::NotCollected) item->OnCollected();
        GameEvents::OnGameItemCollected(item);
        return item;
    }
    // No frame passes between the coins, so all n reach the manager within the same frame.
    void Coins(int n) {
        for (int i = 0; i < n; ++i)
            Collect("GoldCoin");
    }
    using Changes = std::vector<std::pair<int, int>>;

    ComboManager* combo = nullptr;
    Changes changes;
    int attacks = 0;
    std::vector<GameItem*> made;
};

TEST_F(ComboManagerTest, OnlyPaidCoinsCount) {
    struct Case {
        const char* item;
        Way way;
        bool counts;
    };
    const Case cases[] = {
        {"GoldCoin", Way::Front, true},         {"SilverCoin", Way::Front, true},
        {"GemCoin", Way::Front, true},          {"GiantGoldCoin", Way::Front, true},
        {"GoldCoin", Way::ForcedSide, true},    {"GoldCoin", Way::Side, false},
        {"GoldCoin", Way::NotCollected, false}, {"Prize_1", Way::Front, false},
        {"PuzzleItem_1_1", Way::Front, false},  {"BonusBox", Way::Front, false},
    };
    // The count is cumulative over the table: one run goes through every case at a frame each, far
    // inside the window, and ends at 5. An item that doesn't count must leave the number where it
    // was.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Collect(c.item, c.way);
        Frames(1);
        expected += c.counts ? 1 : 0;
        EXPECT_EQ(combo->m_comboCount(), expected);
    }
}

TEST_F(ComboManagerTest, FourCoinsInsideTheWindowMakeOneCoinAttackAndAFifthNoSecond) {
    // Three in one frame count together: one change, no attack.
    Coins(3);
    Frames(1);
    EXPECT_EQ(changes, (Changes{{0, 3}}));
    EXPECT_EQ(attacks, 0);
    EXPECT_FALSE(combo->m_hasCoinAttack());

    // The window is five seconds, so the fourth coin arrives with about half a second left.
    Seconds(4.5);
    ASSERT_EQ(combo->m_comboCount(), 3) << "still inside the window";
    Coins(1);
    Frames(1);
    EXPECT_EQ(changes, (Changes{{0, 3}, {3, 4}}));
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(combo->m_hasCoinAttack());
    EXPECT_EQ(combo->m_coinAttackSum(), 1);
    // One frame of 1/60 s has already run off the fresh five seconds, leaving about 4.983.
    EXPECT_NEAR(combo->m_comboTimeLeft(), 5 - 1.0 / 60, 1e-4) << "the attack restarts the window";

    // After the attack coins still raise the combo but neither attack again nor extend the window.
    Seconds(3);
    Coins(1);
    Frames(1);
    EXPECT_EQ(changes.back(), std::make_pair(4, 5));
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(combo->m_coinAttackSum(), 1);
    // Three seconds and two frames after the restart about 1.97 s remain; a coin that extended the
    // window would have put this back near 5.
    EXPECT_LT(combo->m_comboTimeLeft(), 2.0f);
    // The run ends five seconds after the attack.
    Seconds(2);
    EXPECT_EQ(changes.back(), std::make_pair(5, 0));
    EXPECT_EQ(combo->m_comboCount(), 0);
    EXPECT_FALSE(combo->m_hasCoinAttack());
    EXPECT_EQ(combo->m_comboTimeLeft(), 0.0f);
}

TEST_F(ComboManagerTest, EachCoinBeforeTheAttackRestartsTheWindowAndARunEndsWhenItRunsOut) {
    Coins(1);
    Frames(1);
    // Three coins 4.8 s apart span 9.6 s, which a window counted from the first coin would not
    // survive.
    for (int i = 0; i < 2; ++i) {
        Seconds(4.8);
        Coins(1);
        Frames(1);
    }
    EXPECT_EQ(combo->m_comboCount(), 3) << "each coin came before the window ran out";
    Seconds(4.8);
    EXPECT_EQ(combo->m_comboCount(), 3);
    // 4.8 + 0.3 = 5.1 s since the last coin, just past the window.
    Seconds(0.3);
    EXPECT_EQ(combo->m_comboCount(), 0);
    EXPECT_EQ(changes, (Changes{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    EXPECT_EQ(attacks, 0);
    // Nothing more happens without coins.
    Seconds(10);
    // An idle manager must not announce 0 to 0 again.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(ComboManagerTest, ASecondCoinAttackNeedsANewRunFromZero) {
    Coins(4);
    Frames(1);
    ASSERT_EQ(attacks, 1);
    Seconds(5.1);
    ASSERT_EQ(combo->m_comboCount(), 0);
    // The first three coins of the new run must not attack: the four of the old run no longer
    // count.
    for (int i = 1; i <= 3; ++i) {
        Coins(1);
        Frames(1);
        EXPECT_EQ(attacks, 1) << "combo " << i;
    }
    Coins(1);
    Frames(1);
    EXPECT_EQ(attacks, 2);
    // The sum goes on across runs, unlike the combo count, which went back to zero.
    EXPECT_EQ(combo->m_coinAttackSum(), 2);
}

TEST_F(ComboManagerTest, TheSceneSetsTheWindowAndTheThreshold) {
    // Both values are changed on the live manager before the first coin. With a window of 1 s and
    // a threshold of 2, the coin after 0.9 s is in time and attacks, and 1.05 s later the run is
    // over. A window of five seconds or a threshold of four would fail here.
    combo->_comboCollectTimeThreshold = 1;
    combo->_coinAttackThreshold = 2;
    Coins(1);
    Frames(1);
    Seconds(0.9);
    Coins(1);
    Frames(1);
    EXPECT_EQ(attacks, 1);
    Seconds(1.05);
    EXPECT_EQ(changes.back(), std::make_pair(2, 0));
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
