// The prize models' tilt: the reading taken when the panel opens is the rest,
// and tipping away from it turns every holder, at most 60 degrees a way.
#include "game/hud/PrizeModelRotater.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/platform/Input.h"
#include "game/hud/PrizeModelViewInfo.h"
#include "game/hud/PrizeModelViewSetup.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel::Prize {
namespace {

using engine::Quaternion;
using engine::Vector3;

float Apart(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

TEST(PrizeModelRotaterTilt, AReadingAwayFromRestTurnsByTheTableOfAngles) {
    struct Case {
        Vector3 delta;
        Vector3 euler;  // about x, about y
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},                                     // at rest: no tilt
        {{1, 0, 0}, {0, -60, 0}},                                   // 120 the other way, held at 60
        {{-1, 0, 0}, {0, 60, 0}},    {{0.25f, 0, 0}, {0, -30, 0}},  // a quarter of the way: 120 * 0.25
        {{0, 0, 0.5f}, {-40, 0, 0}},                                // half of 80 about x
        {{0, 0, -1}, {60, 0, 0}},                                   // 80, held at 60
        {{0, 5, 0}, {0, 0, 0}},                                     // the y reading turns nothing
        {{3, 0, -3}, {60, -60, 0}},                                 // beyond the ends: clamped first
        {{0.01f, 0, 0}, {0, -2, 0}},  // whole degrees, rounded down: -1.2 gives -2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delta " << c.delta.x << ", " << c.delta.z);
        EXPECT_LT(Apart(PrizeModelRotater::TargetRotation(c.delta),
                        Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z)),
                  0.01f);
    }
}

class PrizeModelRotaterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetAcceleration({0.2f, 0.1f, -0.9f});  // held at a slant: that is the rest
        engine::BuildScope scope;
        engine::Node* node = MakeNode("PrizeModelView");
        setup = node->AddComponent<PrizeModelViewSetup>();
        for (int i = 0; i < 2; ++i) {
            auto* view = MakeNode("View", node)->AddComponent<PrizeModelViewInfo>();
            for (int c = 0; c < 4; ++c)
                view->m_rotaters.emplace_back(MakeNode("Holder", view->GetNode()));
            setup->m_prizeModeInfoList.emplace_back(view);
        }
        rotater = node->AddComponent<PrizeModelRotater>();
    }
    void ExpectEveryHolderAt(const Quaternion& rotation, float within) {
        for (const auto& view : setup->m_prizeModeInfoList)
            for (const auto& holder : view->m_rotaters)
                EXPECT_LT(Apart(holder->GetLocalRotation(), rotation), within);
    }

    PrizeModelViewSetup* setup = nullptr;
    PrizeModelRotater* rotater = nullptr;
};

TEST_F(PrizeModelRotaterTest, HeldAtRestTheModelsStandStraightAndTippingEasesThemOver) {
    Frames(30);
    EXPECT_EQ(rotater->m_defaultValue, Vector3(0.2f, 0.1f, -0.9f));
    ExpectEveryHolderAt(Quaternion::Identity(), 0.01f);
    engine::Input::SetAcceleration({1.2f, 0.1f, -0.9f});
    Frames(1);
    // One frame goes a sixth of the way (1/60 s at 10 a second).
    float first =
        Apart(setup->m_prizeModeInfoList[0]->m_rotaters[0]->GetLocalRotation(), Quaternion::Identity());
    EXPECT_NEAR(first, 10, 1);
    Frames(120);
    ExpectEveryHolderAt(Quaternion::Euler(0, -60, 0), 0.1f);
    EXPECT_EQ(rotater->m_deltaValue, Vector3(1.2f, 0.1f, -0.9f) - Vector3(0.2f, 0.1f, -0.9f));
}

TEST_F(PrizeModelRotaterTest, AResetTakesTheNewReadingAsRest) {
    engine::Input::SetAcceleration({0.7f, 0, -0.5f});
    Frames(60);
    ExpectEveryHolderAt(Quaternion::Euler(-32, -60, 0), 0.5f);
    rotater->ResetValue();
    EXPECT_LT(Apart(rotater->m_curModelRotation, Quaternion::Identity()), 1e-4f);
    Frames(1);
    ExpectEveryHolderAt(Quaternion::Identity(), 0.01f);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::Prize
