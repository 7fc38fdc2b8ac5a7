/*
 * Exercises PlayerInput by posting taps, pointer events and relayed clicks and checking which of
 * them raise its touch event, and where. The fixture builds a camera, a tap surface and a drop
 * region, wires them to the input, and subscribes a log that gathers the reported points. A test
 * turns a world point into a screen position with the same camera, posts it, runs a frame so that
 * it is handled, and then reads the log. Frames have to pass before the first tap, because one
 * made right after enabling is refused.
 */
#include "game/machine/PlayerInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIImage.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/machine/DropRegionInfo.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

constexpr int DROP_LAYER = 9;
constexpr int OTHER_LAYER = 10;

// Gains one entry per raised event, so its size counts the accepted touches as well as holding
// their points.
struct TouchLog {
    std::vector<engine::Vector3> positions;
    void OnTouch(engine::Vector3 p) { positions.push_back(p); }
};

// A camera looking down on a tap surface (layer DROP_LAYER, at y = 1) under the
// drop area, whose height marker is at y = 3, with the UI's event system.
class PlayerInputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Layer settings outlive a single test, so they are reset here and again in TearDown to
        // keep tests from affecting each other.
        engine::PhysicsLayers::ResetToDefaults();
        engine::Input::SetScreenSize({540, 960});
        engine->AddSystem(&world);
        engine->AddSystem(&events);
        engine->AddSystem(&gui);
        engine::BuildScope scope;
        engine::Node* camNode = MakeNode("Camera");
        camNode->SetPosition({0, 12, 6});
        camNode->LookAt({0, 0, 0});
        camera = camNode->AddComponent<engine::Camera>();
        surface = MakeNode("TapSurface");
        surface->SetPosition({0, 1, 0});
        surface->SetLayer(DROP_LAYER);
        auto* box = surface->AddComponent<engine::BoxCollider>();
        // Centred on y = 1 and 0.05 thick, the box has its top at 1 + 0.05 / 2 = 1.025; in x it
        // reaches from -4 to 4.
        box->SetSize({8, 0.05f, 2});
        box->SetIsTrigger(true);
        engine::Node* drop = MakeNode("DropRegion");
        engine::Node* region = MakeNode("InputRegion", drop);
        region->SetPosition({0, 2, 0});
        auto* regionBox = region->AddComponent<engine::BoxCollider>();
        regionBox->SetSize({8, 2, 2});
        height = MakeNode("InputHeight", drop);
        height->SetPosition({0, 3, 0});
        auto* info = drop->AddComponent<DropRegionInfo>();
        // One collider and one height node fill both the in and the out fields, so these tests
        // cannot show which of a pair is read.
        info->m_inputDropRegionCollider = regionBox;
        info->m_outDropRegionCollider = regionBox;
        info->m_inputDropHeightTr = height;
        info->m_outDropHeightTr = height;
        hint = MakeNode("TapHere", drop);
        input = drop->AddComponent<PlayerInput>();
        input->_layerMask = engine::LayerMask::FromLayer(DROP_LAYER);
        input->m_tapHere = hint;
        input->SetCamera(camera);
        input->m_onPlayerTouchEvent.Subscribe(&log, &TouchLog::OnTouch);
    }
    void TearDown() override {
        // The event was given the address of log, a fixture member, so the subscription is dropped
        // while both still exist.
        input->m_onPlayerTouchEvent.Clear();
        engine->RemoveSystem(&gui);
        engine->RemoveSystem(&events);
        engine->RemoveSystem(&world);
        EngineTest::TearDown();
        engine::PhysicsLayers::ResetToDefaults();
    }
    // Drops the depth, so every point on one line of sight gives the same pixel. A tap returns the
    // x and z it was aimed at only when the target lies on the surface's top.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void TapAt(const engine::Vector3& world) {
        engine::Input::PostTap(ScreenOf(world));
        Frames(1);
    }

    engine::PhysicsWorld world;
    engine::EventSystem events;
    engine::GuiSystem gui;
    engine::Camera* camera = nullptr;
    engine::Node* surface = nullptr;
    engine::Node* height = nullptr;
    engine::Node* hint = nullptr;
    PlayerInput* input = nullptr;
    TouchLog log;
};

TEST_F(PlayerInputTest, ATapOnTheDropAreaGivesItsPointAtTheDropHeight) {
    Frames(10);
    // Aims at the top face itself, so x and z come back as given; y is then replaced by the height
    // marker's 3.
    TapAt({1.5f, 1.025f, 0.4f});
    ASSERT_EQ(log.positions.size(), 1u);
    EXPECT_NEAR(log.positions[0].x, 1.5f, 0.02f);
    EXPECT_NEAR(log.positions[0].z, 0.4f, 0.02f);
    EXPECT_FLOAT_EQ(log.positions[0].y, 3.0f);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_DOUBLE_EQ(input->m_lastTouchTime(), engine::Time::GetTime());
}

TEST_F(PlayerInputTest, TapsATenthOfASecondApartBothCountAtEveryFrameRateAndCloserOnesOnce) {
    Frames(10);
    struct Case {
        int fps;
        bool floatFrames;  // frame times rounded to float, as a float clock would hand them over
        int framesApart;
        size_t touches;
    };
    std::vector<Case> cases;
    for (int fps : {30, 60, 120})
        for (bool floatFrames : {false, true}) {
            // A tenth of a second in frames: 3, 6 or 12. Summed frame times can land a hair either
            // side of 0.1 s, so the cases one frame below, at and above it pin the limit down.
            int tenth = fps / 10;
            for (Case c : {Case{fps, floatFrames, 1, 1}, Case{fps, floatFrames, tenth - 1, 1},
                           Case{fps, floatFrames, tenth, 2}, Case{fps, floatFrames, tenth + 1, 2}})
                cases.push_back(c);
        }
    for (const Case& c : cases) {
        double dt = 1.0 / c.fps;
        if (c.floatFrames) dt = static_cast<float>(dt);
        log.positions.clear();
        Frames(12, dt);  // well past the last case's taps
        // This tap is handled in the first of the framesApart frames and the next one in the frame
        // after them, so the two lie exactly framesApart apart: 6 frames at 60 fps make 0.1 s.
        engine::Input::PostTap(ScreenOf({0, 1, 0}));
        Frames(c.framesApart, dt);
        engine::Input::PostTap(ScreenOf({0.5f, 1, 0}));
        Frames(1, dt);
        EXPECT_EQ(log.positions.size(), c.touches)
            << c.fps << " fps, " << (c.floatFrames ? "float" : "double") << " frame times, " << c.framesApart
            << " frames apart";
    }
}

TEST_F(PlayerInputTest, ATapRightAfterEnablingIsTooSoon) {
    TapAt({0, 1, 0});
    EXPECT_TRUE(log.positions.empty());
    Frames(6);
    TapAt({0, 1, 0});
    EXPECT_EQ(log.positions.size(), 1u);
}

TEST_F(PlayerInputTest, TapsBesideTheAreaOrOnOtherLayersDoNothing) {
    Frames(10);
    TapAt({6, 1, 0});  // past the surface's end
    EXPECT_TRUE(log.positions.empty());
    // A box on another layer over the area does not stop the ray: the tap still counts.
    engine::Node* lid = MakeNode("Lid");
    // The slanted ray from the camera to (0, 1, 0) crosses y = 2 at about z = 0.55, inside the
    // lid's half depth of 1, so it really passes through the lid.
    lid->SetPosition({0, 2, 0});
    lid->SetLayer(OTHER_LAYER);
    lid->AddComponent<engine::BoxCollider>()->SetSize({8, 0.1f, 2});
    Frames(10);
    TapAt({0, 1, 0});
    ASSERT_EQ(log.positions.size(), 1u);
    EXPECT_NEAR(log.positions[0].x, 0, 0.05f);
    EXPECT_TRUE(hint->ActiveSelf() == false);
}

TEST_F(PlayerInputTest, ATapThatUICatchesNeverReachesTheTable) {
    engine::Canvas* canvas = engine::Canvas::Create("Canvas");
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", canvas->GetNode());
    // Larger than the 540 by 960 screen, so the tap lands on the panel before it could reach the
    // table.
    panel->SetSizeDelta({2000, 2000});
    panel->GetNode()->AddComponent<engine::UIImage>();
    Frames(10);
    TapAt({0, 1, 0});
    EXPECT_TRUE(log.positions.empty());
    EXPECT_TRUE(hint->ActiveSelf());
    panel->GetNode()->SetActive(false);
    Frames(2);
    TapAt({0, 1, 0});
    EXPECT_EQ(log.positions.size(), 1u);
}

TEST_F(PlayerInputTest, ADragAcrossTheAreaIsNoTap) {
    Frames(10);
    // All three points lie on the surface, so only the movement between down and up keeps this
    // from counting.
    engine::Input::PostPointer({engine::PointerEvent::Type::Down, 0, ScreenOf({-2, 1, 0})});
    Frames(1);
    engine::Input::PostPointer({engine::PointerEvent::Type::Move, 0, ScreenOf({0, 1, 0})});
    Frames(1);
    engine::Input::PostPointer({engine::PointerEvent::Type::Up, 0, ScreenOf({2, 1, 0})});
    Frames(1);
    EXPECT_TRUE(log.positions.empty());
}

TEST_F(PlayerInputTest, RelayedClicksCountLikeTapsAndNoDataIsIgnored) {
    Frames(10);
    // The click with data follows with no frame between and still counts, so a null click does not
    // start the wait between touches. The event is raised inside the call itself.
    input->OnExternelClick(nullptr);
    EXPECT_TRUE(log.positions.empty());
    engine::PointerEventData data;
    data.position = ScreenOf({-1, 1, 0.2f});
    input->OnExternelClick(&data);
    ASSERT_EQ(log.positions.size(), 1u);
    EXPECT_NEAR(log.positions[0].x, -1, 0.02f);
}

TEST_F(PlayerInputTest, WithoutACameraATapIsIgnored) {
    // Only the input loses its camera; the fixture keeps its own pointer, which TapAt still needs
    // for the projection.
    input->SetCamera(nullptr);
    Frames(10);
    TapAt({0, 1, 0});
    EXPECT_TRUE(log.positions.empty());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
