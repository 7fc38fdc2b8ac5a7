// The coin and gem flight on the HUD: which look it shows, where it flies,
// when it goes, and a second flight of the same effect starting over.
#include "game/effects/GemCoinCollectEffect.h"

#include <gtest/gtest.h>

#include "engine/gui/RectTransform.h"
#include "game/hud/MainHud.h"
#include "tests/game/effects/EffectsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

class GemCoinCollectEffectTest : public EffectsFixture {
protected:
    engine::Vector3 Counter(const char* path) const {
        engine::Node* node = parts.hud->GetNode()->Find(path);
        engine::RectTransform::Of(node)->SyncChain();
        return node->GetPosition();
    }
    static bool Shown(const engine::Ref<engine::Node>& look) { return look && look->ActiveSelf(); }
    // Frames until the effect stands within a pixel of `to`, at most `limit`; -1 if it never does.
    int FramesToReach(GemCoinCollectEffect* flight, const engine::Vector3& to, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (engine::Vector3::Distance(flight->GetNode()->GetPosition(), to) < 1) return i;
            Frames(1);
        }
        return -1;
    }
};

TEST_F(GemCoinCollectEffectTest, EachLookFliesToItsCounterLingersAndGoesBack) {
    struct Case {
        bool gem;
        const char* counter;
    } cases[] = {{false, "TopBar/Coins/Icon"}, {true, "TopBar/Gems/Icon"}};
    for (const Case& c : cases) {
        GemCoinCollectEffect* flight = parts.effects->CreateGemCoinCollectEffect();
        ASSERT_NE(flight, nullptr);
        EXPECT_TRUE(flight->GetNode()->GetParent() == parts.hud->GetNode());
        flight->SetTarget(c.gem);
        EXPECT_EQ(Shown(flight->m_particleGem), c.gem);
        EXPECT_EQ(Shown(flight->m_particleCoin), !c.gem);

        engine::Vector3 from = Counter("BottomBar");
        engine::Vector3 to = Counter(c.counter);
        flight->MoveToTarget(from);
        EXPECT_LT(engine::Vector3::Distance(flight->GetNode()->GetPosition(), from), 1e-3f);
        // At its speed: the distance's worth of frames, give or take one.
        int expected = static_cast<int>(engine::Vector3::Distance(from, to) / flight->m_speed * 60);
        ASSERT_GT(expected, 10) << "the counter lies a long way above the bottom bar";
        int took = FramesToReach(flight, to, expected + 3);
        EXPECT_NEAR(took, expected, 2) << c.counter;
        int instance = flight->InstanceNum;
        EXPECT_EQ(Live(EntityName::GemCoinCollectEffect), 1);
        // A quarter of a second at the counter, then the look goes out; half a second later it is given back.
        Frames(12);
        EXPECT_TRUE(Shown(c.gem ? flight->m_particleGem : flight->m_particleCoin));
        Frames(6);
        EXPECT_FALSE(Shown(c.gem ? flight->m_particleGem : flight->m_particleCoin));
        EXPECT_TRUE(flight->IsSpawned);
        Frames(31);
        EXPECT_FALSE(flight->IsSpawned && flight->InstanceNum == instance) << "still out after its time";
        EXPECT_EQ(Live(EntityName::GemCoinCollectEffect), 0);
    }
}

TEST_F(GemCoinCollectEffectTest, ASecondFlightOfTheSameEffectStartsOverFromItsNewPoint) {
    GemCoinCollectEffect* flight = parts.effects->CreateGemCoinCollectEffect();
    ASSERT_NE(flight, nullptr);
    flight->SetTarget(false);
    engine::Vector3 to = Counter("TopBar/Coins/Icon");
    flight->MoveToTarget(Counter("BottomBar"));
    Frames(5);
    engine::Vector3 again = Counter("TopBar/Gems/Icon");
    flight->MoveToTarget(again);
    EXPECT_LT(engine::Vector3::Distance(flight->GetNode()->GetPosition(), again), 1e-3f);
    int expected = static_cast<int>(engine::Vector3::Distance(again, to) / flight->m_speed * 60);
    ASSERT_GT(expected, 5);
    EXPECT_NEAR(FramesToReach(flight, to, expected + 3), expected, 2);
    // One arrival only: the first flight's own end was called off.
    Frames(14);
    EXPECT_TRUE(Shown(flight->m_particleCoin));
    EXPECT_TRUE(flight->m_isRunning());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
