/*
 * Exercises CameraControl on a small rig: a camera node is handed over, then sent to the pose of a
 * target node either at once or by a glide that advances each frame. The two ways end alike, with
 * the camera exactly on the target and one focus report. Tests that count reports subscribe the
 * fixture's counter at the moment counting should begin, because an immediate placement also
 * reports. The last test leaves out the camera, which makes a move a no-op.
 */
#include "game/machine/CameraControl.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

struct FocusCounter {
    int count = 0;
    void OnFocus() { ++count; }
};

class CameraControlTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        engine::Node* rig = MakeNode("CameraRig");
        camera = MakeNode("Camera", rig);
        control = rig->AddComponent<CameraControl>();
        start = MakeNode("StartPoint");
        // From here to the main point the camera travels 11 down and 9 along z, a gap of sqrt(121
        // + 81), about 14.2, and turns by 30 degrees.
        start->SetPositionAndRotation({0, 20, 20}, engine::Quaternion::Euler(80, 0, 0));
        main = MakeNode("MainPoint");
        main->SetPositionAndRotation({0, 9, 11}, engine::Quaternion::Euler(50, 0, 0));
    }
    void TearDown() override {
        // The event was given the address of the fixture's counter, so it is emptied before the
        // base class takes the engine down.
        control->m_onFocusCompleteEvent.Clear();
        EngineTest::TearDown();
    }

    engine::Node* camera = nullptr;
    engine::Node* start = nullptr;
    engine::Node* main = nullptr;
    CameraControl* control = nullptr;
    FocusCounter focus;
};

TEST_F(CameraControlTest, WithoutAnimationTheCameraTakesThePoseAtOnceAndReportsIt) {
    control->SetCameraNode(camera);
    control->m_onFocusCompleteEvent.Subscribe(&focus, &FocusCounter::OnFocus);
    control->MoveCameraTo(start, false);
    EXPECT_EQ(camera->GetPosition(), start->GetPosition());
    EXPECT_LT(engine::Quaternion::Angle(camera->GetRotation(), start->GetRotation()), 0.01f);
    EXPECT_EQ(focus.count, 1);
    EXPECT_FALSE(control->m_isMovingCamera());
    EXPECT_EQ(control->m_curTargetTr(), start);
}

TEST_F(CameraControlTest, AGlideClosesInFrameByFrameThenSnapsExactlyAndReportsOnce) {
    control->SetCameraNode(camera);
    control->MoveCameraToWithNoAnim(start);
    // Subscribed after the placement above, whose own report would otherwise make the count 2 at
    // the end of the glide.
    control->m_onFocusCompleteEvent.Subscribe(&focus, &FocusCounter::OnFocus);
    control->MoveCameraTo(main, true);
    EXPECT_TRUE(control->m_isMovingCamera());
    // The call itself only starts the glide; each following frame closes in.
    EXPECT_EQ(camera->GetPosition(), start->GetPosition());
    Frames(1);
    // With a gap of about 14.21 and a frame of 1/60 second, the first frame covers 1/30 of the way
    // and leaves about 13.74.
    float gap = engine::Vector3::Distance(start->GetPosition(), main->GetPosition());
    // A share of 2 x frame time of the way.
    EXPECT_NEAR(engine::Vector3::Distance(camera->GetPosition(), main->GetPosition()), gap * (1 - 2.0f / 60),
                1e-3f);
    int frames = 0;
    // The cap lets a glide that never ends fail the checks below instead of hanging the run.
    while (control->m_isMovingCamera() && frames < 2000) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(control->m_isMovingCamera());
    EXPECT_EQ(camera->GetPosition(), main->GetPosition());
    EXPECT_EQ(focus.count, 1);
    // About ln(gap / 0.1) / (2/60) frames: a couple of seconds.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 400);
    // Further frames after the snap would show a report that repeats while the camera rests on its
    // target.
    Frames(10);
    EXPECT_EQ(focus.count, 1);
}

TEST_F(CameraControlTest, AGlideAlreadyWithinReachSnapsOnTheNextFrame) {
    control->SetCameraNode(camera);
    // The camera starts 0.05 from the target with the same rotation, already inside the 0.1 at
    // which a glide ends.
    camera->SetPositionAndRotation(main->GetPosition() + engine::Vector3{0.05f, 0, 0}, main->GetRotation());
    control->m_onFocusCompleteEvent.Subscribe(&focus, &FocusCounter::OnFocus);
    control->MoveCameraTo(main, true);
    // Even with nothing left to travel, the report waits for the next frame and does not come from
    // inside the call.
    EXPECT_EQ(focus.count, 0);
    Frames(1);
    EXPECT_EQ(focus.count, 1);
    Frames(1);
    EXPECT_EQ(focus.count, 1);
    EXPECT_FALSE(control->m_isMovingCamera());
    EXPECT_EQ(camera->GetPosition(), main->GetPosition());
}

TEST_F(CameraControlTest, PlacingTheCameraDuringAGlideEndsItWithoutASecondReport) {
    control->SetCameraNode(camera);
    control->MoveCameraToWithNoAnim(start);
    control->MoveCameraTo(main, true);
    Frames(10);
    control->m_onFocusCompleteEvent.Subscribe(&focus, &FocusCounter::OnFocus);
    // Ten frames into a glide of about 149, this placement has to report its own arrival and also
    // cancel the rest of the movement.
    control->MoveCameraToWithNoAnim(start);
    EXPECT_EQ(focus.count, 1);
    // Thirty frames are too few for a surviving glide to finish and report again, so it is the
    // position check below that would reveal one.
    Frames(30);
    EXPECT_EQ(focus.count, 1);
    EXPECT_EQ(camera->GetPosition(), start->GetPosition());
}

TEST_F(CameraControlTest, ATargetAcrossTheZeroAngleStillSnaps) {
    // Euler angles read 359.x on one side of 0 and 0.x on the other: compared the short way round.
    control->SetCameraNode(camera);
    engine::Node* a = MakeNode("A");
    a->SetPositionAndRotation({0, 5, 5}, engine::Quaternion::Euler(30, -0.4f, 0));
    engine::Node* b = MakeNode("B");
    // The yaws are -0.4, which reads as 359.6, and 0.3: 0.7 degrees apart the short way but 359.3
    // by plain subtraction, which would keep the glide from ending.
    b->SetPositionAndRotation({0, 5, 5.05f}, engine::Quaternion::Euler(30, 0.3f, 0));
    control->MoveCameraToWithNoAnim(a);
    control->m_onFocusCompleteEvent.Subscribe(&focus, &FocusCounter::OnFocus);
    control->MoveCameraTo(b, true);
    Frames(1);
    EXPECT_EQ(focus.count, 1);
    EXPECT_FALSE(control->m_isMovingCamera());
}

TEST_F(CameraControlTest, WithoutACameraMovesAreRefused) {
    control->m_onFocusCompleteEvent.Subscribe(&focus, &FocusCounter::OnFocus);
    control->MoveCameraTo(main, true);
    EXPECT_FALSE(control->m_isMovingCamera());
    EXPECT_EQ(focus.count, 0);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
