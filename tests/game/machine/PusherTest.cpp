#include "game/machine/Pusher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/game/support/TestTableCover.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

// Notes where the pusher stands at the start of every physics step, before anything moves in it.
class StepProbe : public engine::Component {
public:
    Pusher* pusher = nullptr;
    std::vector<float> z;

protected:
    void FixedUpdate() override { z.push_back(pusher->GetPosition().z); }
};

class PusherTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(&world);
        engine::BuildScope scope;
        engine::Node* node = MakeNode("Pusher");
        body = node->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        node->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 2});
        pusher = node->AddComponent<Pusher>();
        pusher->_startPosition = {0, 0, 0};
        pusher->_targetPosition = {0, 0, -0.05f};
        probe = MakeNode("Probe")->AddComponent<StepProbe>();
        probe->pusher = pusher;
    }
    void TearDown() override {
        engine->RemoveSystem(&world);
        EngineTest::TearDown();
    }
    // Runs whole physics steps (0.02 s each).
    void Steps(int n) {
        size_t until = probe->z.size() + static_cast<size_t>(n);
        while (probe->z.size() < until)
            Frames(1);
    }

    engine::PhysicsWorld world;
    engine::Rigidbody* body = nullptr;
    Pusher* pusher = nullptr;
    StepProbe* probe = nullptr;
};

TEST_F(PusherTest, MovesThirteenThousandthsAStepAndStandsOneStepAtEachEnd) {
    ASSERT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    pusher->StartAnim();
    Steps(1);  // the step that starts it (the probe may come first)
    probe->z.clear();
    Steps(20);
    // Towards the target first (it starts by heading for _startPosition, where it already is).
    std::vector<float>& z = probe->z;
    // Find the motion's shape: 0.013 per step, a repeated value at each end.
    int standsAtTarget = 0, standsAtStart = 0;
    for (size_t i = 1; i < z.size(); ++i) {
        float d = std::fabs(z[i] - z[i - 1]);
        if (d == 0) {
            if (std::fabs(z[i] + 0.05f) < 1e-6f) ++standsAtTarget;
            if (std::fabs(z[i]) < 1e-6f) ++standsAtStart;
            continue;
        }
        // A full step, or the short one that lands exactly on an end.
        bool endStep = std::fabs(z[i] + 0.05f) < 1e-6f || std::fabs(z[i]) < 1e-6f;
        if (!endStep) {
            EXPECT_NEAR(d, 0.013f, 1e-5f) << "step " << i;
        }
        EXPECT_LE(d, 0.013f + 1e-5f) << "step " << i;
    }
    // 20 steps: two visits to the target end and one or two to the start, one standing step each.
    EXPECT_GE(standsAtTarget, 1);
    EXPECT_GE(standsAtStart, 1);
    // Never stands twice in a row.
    for (size_t i = 2; i < z.size(); ++i)
        EXPECT_FALSE(z[i] == z[i - 1] && z[i - 1] == z[i - 2]) << "step " << i;
}

TEST_F(PusherTest, TheTurnIsOneStillStepThenTheOtherWay) {
    pusher->_startPosition = {0, 0, 0.05f};
    pusher->_targetPosition = {0, 0, 0};
    Steps(2);  // the body joins the world first, so every move below goes through it
    probe->z.clear();
    pusher->StartAnim();  // towards _startPosition, 0.05 away
    Steps(8);
    std::vector<float> expected = {0, 0.013f, 0.026f, 0.039f, 0.05f, 0.05f, 0.037f, 0.024f};
    ASSERT_EQ(probe->z.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(probe->z[i], expected[i], 1e-5f) << "step " << i;
    EXPECT_TRUE(pusher->m_isToTarget());
}

TEST_F(PusherTest, StandsStillWhileUIIsInFrontAndGoesOnFromThere) {
    pusher->_targetPosition = {0, 0, -1};
    pusher->_startPosition = {0, 0, 1};
    pusher->StartAnim();
    Steps(10);
    auto* cover = MakeNode("Popup")->AddComponent<game_test::TestTableCover>();
    cover->m_covered = true;
    Steps(2);
    float held = pusher->GetPosition().z;
    Steps(30);
    EXPECT_EQ(pusher->GetPosition().z, held);
    cover->m_covered = false;
    Steps(2);
    EXPECT_NEAR(pusher->GetPosition().z, held + 2 * 0.013f, 1e-5f);
}

TEST_F(PusherTest, ASecondStartIsAnErrorAndTheMotionGoesOn) {
    pusher->_startPosition = {0, 0, 1};
    pusher->StartAnim();
    Steps(5);
    size_t mark = LogMark();
    pusher->StartAnim();
    EXPECT_EQ(engine::Log::Memory().CountOf(engine::LogLevel::Error, "Pusher is started"), 1u);
    Steps(1);
    float z = pusher->GetPosition().z;
    Steps(1);
    EXPECT_NEAR(pusher->GetPosition().z - z, 0.013f, 1e-5f);
    EXPECT_EQ(LogsSince(mark).size(), 1u);
}

TEST_F(PusherTest, StopHoldsItWhereItIs) {
    pusher->_startPosition = {0, 0, 1};
    pusher->StartAnim();
    Steps(5);
    pusher->StopAnim();
    float z = pusher->GetPosition().z;
    Steps(1);  // a move asked for before the stop still lands
    z = pusher->GetPosition().z;
    Steps(10);
    EXPECT_EQ(pusher->GetPosition().z, z);
    EXPECT_FALSE(pusher->IsRunning());
    pusher->StartAnim();
    EXPECT_TRUE(pusher->IsRunning());
}

TEST_F(PusherTest, SaveAndRestoreKeepPositionAndDirection) {
    pusher->_startPosition = {0, 0, 1};
    pusher->StartAnim();
    Steps(6);
    engine::Vector3 saved;
    bool toTarget = true;
    pusher->OnSaveData(saved, toTarget);
    EXPECT_EQ(saved, pusher->GetPosition());
    EXPECT_FALSE(toTarget);
    pusher->StopAnim();
    pusher->OnRestoreData({0, 0, 0.5f}, true);
    Steps(1);
    EXPECT_NEAR(pusher->GetPosition().z, 0.5f, 1e-6f);
    EXPECT_TRUE(pusher->m_isToTarget());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
