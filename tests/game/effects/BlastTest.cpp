// The blast meter: what lost items add, its stages, spending it on an
// earthquake, and how the HUD shows it and spends it.
#include "game/effects/Blast.h"

#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/UIImage.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/GameEvents.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/GameState.h"
#include "game/hud/HudButton.h"
#include "game/hud/MainHud.h"
#include "game/hud/UIBlast.h"
#include "game/play/PayoutRules.h"
#include "tests/game/effects/EffectsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

// Drives the blast meter from both ends: lost items raise the level stored in the player's data,
// and using the blast lowers it and queues an earthquake. Each change made by the blast goes out
// as an event with the new level and the stages before and after, which the fixture records and
// the HUD follows. Tests set the stored level directly, which sends no event, so the record holds
// only what the blast itself reported. The earthquake is queued first and runs in later frames, so
// tests that use the blast repeatedly must let it finish in between.
struct Change {
    float level;
    int oldStage, newStage;
};

class BlastTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        blast = parts.blast;
        // Subscribed with the fixture as the key, which is what TearDown uses to remove it.
        GameEvents::m_onBlastLevelChangeEvent.Subscribe(this, [this](float level, int from, int to) {
            changes.push_back({level, from, to});
        });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it has to be gone before the fixture is.
        GameEvents::m_onBlastLevelChangeEvent.Unsubscribe(this);
        EffectsFixture::TearDown();
    }
    // Writes the stored level and nothing else: no event goes out and no clamp is applied.
    void SetMeter(float level) { player->m_playerData()->blastLevel = level; }
    // Items lost one after another until the meter is full; how many it took.
    int LostUntilFull(const std::string& name) {
        auto* item = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(name));
        EXPECT_NE(item, nullptr) << name;
        // A failed EXPECT does not leave the function, so this return keeps a null item from being
        // used below. -1 cannot be mistaken for a real count.
        if (!item) return -1;
        int lost = 0;
        // The limit of 1000 ends the loop for an item that adds nothing to the meter.
        while (Meter() < 1.0f && lost < 1000) {
            // The same item is counted again and again; only its kind matters for the share it
            // adds.
            blast->IncreaseBlast(item);
            ++lost;
        }
        EntityFactory::DestroyEntity(item);
        return lost;
    }

    Blast* blast = nullptr;
    std::vector<Change> changes;
};

TEST_F(BlastTest, TheStageIsWhereTheMeterStandsAmongTheThresholds) {
    struct Case {
        float level;
        int stage;
    };
    // A level exactly on a threshold already belongs to the higher stage: 0.2 is stage 1, 0.5 is
    // stage 2 and 1.0 is stage 3.
    for (Case c : {Case{0, 0}, Case{0.19f, 0}, Case{0.2f, 1}, Case{0.49f, 1}, Case{0.5f, 2}, Case{0.99f, 2},
                   Case{1.0f, 3}}) {
        SetMeter(c.level);
        EXPECT_EQ(blast->GetCurrentBlastLevel(), c.stage) << c.level;
    }
    // Without its four thresholds the meter has no stage at all.
    blast->m_levels = {0, 0.2f};
    // The meter still stands at 1.0 from the last case, so the 0 comes from the short list and not
    // from an empty meter.
    EXPECT_EQ(blast->GetCurrentBlastLevel(), 0);
}

TEST_F(BlastTest, LostGoldCoinsSpecialCoinsAndPrizesFillTheMeterAtTheirShares) {
    struct Case {
        const char* item;
        int lostToFill;
    };
    // 1/90 a gold coin (float sums may need one more), 4/90 a special coin, 6/90 a prize, 1/90 a box.
    for (Case c : {Case{"GoldCoin", 90}, Case{"WallCoin", 23}, Case{"Prize_4", 15}, Case{"BonusBox", 90}}) {
        SetMeter(0);
        changes.clear();
        int lost = LostUntilFull(c.item);
        EXPECT_GE(lost, c.lostToFill) << c.item;
        EXPECT_LE(lost, c.lostToFill + 1) << c.item;
        EXPECT_FLOAT_EQ(Meter(), 1.0f) << c.item << ": clamped at the top";
        // One event for each loss, including those that leave the stage as it was.
        ASSERT_EQ(static_cast<int>(changes.size()), lost) << c.item;
        EXPECT_EQ(changes.back().newStage, 3) << c.item;
        EXPECT_FLOAT_EQ(changes.back().level, 1.0f) << c.item;
    }
    // At the top a lost item changes nothing and says nothing.
    changes.clear();
    // The helper's loop does not even start on a full meter, so the direct call below is the one
    // that tests a loss at the top.
    EXPECT_EQ(LostUntilFull("GoldCoin"), 0);
    auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
    blast->IncreaseBlast(coin);
    EXPECT_TRUE(changes.empty());
}

TEST_F(BlastTest, AStageChangeIsReportedWithTheStagesOnBothSides) {
    // 0.19 plus 4/90 is about 0.234, which crosses the 0.2 threshold in a single step.
    SetMeter(0.19f);
    auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::RainCoin));
    blast->IncreaseBlast(coin);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].level, 0.19f + 4.0f / 90, 1e-5f);
    EXPECT_EQ(changes[0].oldStage, 0);
    EXPECT_EQ(changes[0].newStage, 1);
}

TEST_F(BlastTest, ABlastSpendsItsStagesThresholdAndShakesAsHardAsItsStage) {
    struct Case {
        float meter;
        int stage;
        float left;  // what the meter keeps
        int stageLeft;
    };
    // The threshold of the stage reached is taken off, not the whole meter: 0.75 is stage 2 and
    // pays 0.5, and the 0.25 left is still stage 1.
    for (Case c : {Case{0.3f, 1, 0.1f, 0}, Case{0.75f, 2, 0.25f, 1}, Case{1.0f, 3, 0, 0}}) {
        GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
        // Lets the coin come to rest, so that the upward speed seen later comes from the
        // earthquake.
        Frames(20);
        SetMeter(c.meter);
        changes.clear();
        ASSERT_TRUE(blast->UseBlast()) << c.meter;
        EXPECT_NEAR(Meter(), c.left, 1e-5f) << c.meter;
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].oldStage, c.stage);
        EXPECT_EQ(changes[0].newStage, c.stageLeft);
        ASSERT_EQ(parts.effects->m_effectTask().size(), 1u);
        // The earthquake's strength is the stage: its push says which it was.
        ASSERT_TRUE(FramesUntil([&] { return coin->m_rigidbody->GetVelocity().y > 0.1f; }, 90)) << c.meter;
        float power = c.stage == 1 ? 0.5f : c.stage == 2 ? 0.7f : 0.9f;
        // Compared with the impulse without dividing by the mass, so this relies on the gold
        // coin's mass being about 1.
        EXPECT_NEAR(coin->m_rigidbody->GetVelocity().y, parts.effects->_earthquakeVelocity.y * power, 0.05f);
        parts.itemManager->DestroyGameItem(coin);
        // The running earthquake must end before the next case, or its push could be taken for
        // that of the next one.
        FramesUntil([&] { return parts.effects->m_runningTask().empty(); });
    }
}

TEST_F(BlastTest, TheBlastRefusesBelowTheFirstStageWhileACoinFallsAndWhileAShakeWaits) {
    SetMeter(0.19f);
    EXPECT_FALSE(blast->UseBlast());
    EXPECT_TRUE(parts.effects->m_effectTask().empty());

    SetMeter(1.0f);
    auto* falling = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
    // Dropped from a height of 6, the coin stays on the dropping list for a while. The meter is
    // full, so only the falling coin can be the reason for the refusal.
    parts.itemManager->DropItem(falling, {0, 6, 0}, 0, SpawnSourceType::User);
    EXPECT_FALSE(blast->UseBlast());
    ASSERT_TRUE(FramesUntil([&] { return parts.itemManager->m_droppingList().empty(); }));

    // A second press before the first earthquake has started waits for nothing: it is refused.
    EXPECT_TRUE(blast->UseBlast());
    // The accepted press spent the meter down to 0. It is filled again so that the second refusal
    // can only come from the earthquake still waiting.
    SetMeter(1.0f);
    EXPECT_FALSE(blast->UseBlast());
    EXPECT_EQ(parts.effects->m_effectTask().size(), 1u);
    // A refused press costs nothing, and the single event recorded belongs to the press that was
    // accepted.
    EXPECT_FLOAT_EQ(Meter(), 1.0f);
    EXPECT_TRUE(changes.size() == 1u);
}

TEST_F(BlastTest, ItemsLostOverTheSidesFillTheMeterAndPaidOnesDoNot) {
    GameItem* lost = Place(EntityName::GoldCoin, {5.4f, 0.06f, 1});
    lost->OnCollected();
    PayoutRules::Pay(lost, parts.machine);
    EXPECT_NEAR(Meter(), 1.0f / 90, 1e-6f);
    EXPECT_EQ(player->m_playerData()->gameItemInWaterCount, 1);
    GameItem* paid = Place(EntityName::GoldCoin, {0, 0.06f, 4});
    paid->SetCollectSite(GameItem::CollectSiteType::Front);
    paid->OnCollected();
    PayoutRules::Pay(paid, parts.machine);
    // Still the 1/90 from the first coin, so the one collected at the front added nothing.
    EXPECT_NEAR(Meter(), 1.0f / 90, 1e-6f);
}

TEST_F(BlastTest, TheHudShowsTheMeterAndItsButtonSpendsIt) {
    MainHud* hud = parts.hud;
    ASSERT_TRUE(hud->m_blast && hud->m_buttonBlast && hud->m_blastReady);
    SetMeter(0.35f);
    // Play begins: the stored meter is shown.
    GameState* state = MakeNode("GameState")->AddComponent<GameState>();
    // Initialize comes before Running, and the HUD is expected to show the stored 0.35 once both
    // changes are made.
    state->ChangeState(GameState::State::Initialize);
    state->ChangeState(GameState::State::Running);
    EXPECT_FLOAT_EQ(hud->m_blast->m_fill(), 0.35f);
    EXPECT_FLOAT_EQ(hud->m_blast->m_fillImage->GetFillAmount(), 0.35f);
    EXPECT_TRUE(hud->m_blastReady->ActiveSelf()) << "stage 1 can be spent";
    EXPECT_TRUE(hud->m_buttonBlast->IsEffectPlaying()) << "a meter with something in it sparkles";

    // Pressed, it spends the first stage and stops sparkling; the meter follows the change.
    hud->m_buttonBlast->m_button->Press();
    EXPECT_FALSE(hud->m_buttonBlast->IsEffectPlaying());
    EXPECT_EQ(parts.effects->m_effectTask().size(), 1u);
    // 0.35 less the first stage's 0.2 leaves 0.15, which is under that threshold again, so the
    // ready mark goes out.
    EXPECT_NEAR(hud->m_blast->m_fill(), 0.15f, 1e-5f);
    EXPECT_FALSE(hud->m_blastReady->ActiveSelf());
    // With the earthquake over, the next press can only be refused for the low meter.
    FramesUntil(
        [&] { return parts.effects->m_effectTask().empty() && parts.effects->m_runningTask().empty(); });

    // Below the first stage it does nothing.
    hud->m_buttonBlast->m_button->Press();
    EXPECT_TRUE(parts.effects->m_effectTask().empty());
    EXPECT_NEAR(Meter(), 0.15f, 1e-5f);

    // Full, the ring takes its full look.
    auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
    // From 0.15 the remaining 0.85 takes about 77 gold coins at 1/90 each.
    while (Meter() < 1.0f)
        blast->IncreaseBlast(coin);
    EXPECT_TRUE(hud->m_blast->m_isFull());
    EXPECT_EQ(hud->m_blast->m_fillImage->GetSprite(), hud->m_blast->m_spriteFull);
    EXPECT_TRUE(hud->m_buttonBlast->IsEffectPlaying()) << "a stage reached draws the eye again";
}

TEST_F(BlastTest, TheMeterShowsAFractionClampedToOneInItsNormalLookUntilFull) {
    UIBlast* meter = parts.hud->m_blast.Get();
    struct Case {
        float p, shown;
        bool full;
    };
    // Values outside 0 to 1 are clamped for display: -0.5 shows as empty and 1.7 as full. The full
    // sprite appears from exactly 1.
    for (Case c : {Case{-0.5f, 0, false}, Case{0.4f, 0.4f, false}, Case{1, 1, true}, Case{1.7f, 1, true}}) {
        meter->Fill(c.p, true);
        EXPECT_FLOAT_EQ(meter->m_fillImage->GetFillAmount(), c.shown) << c.p;
        EXPECT_EQ(meter->m_fillImage->GetSprite(), c.full ? meter->m_spriteFull : meter->m_spriteNormal)
            << c.p;
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
