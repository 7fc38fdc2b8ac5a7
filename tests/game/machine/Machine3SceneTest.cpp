/*
 * Runs the machine scene in simulated time and checks the default board at rest, the pusher's
 * stroke, dropped and collected coins, the wall, the tap layer, the automation commands and the
 * view of the table. Tests reach the scene through the fixture's parts. A tap starts as a world
 * point, becomes a screen point through the camera, and comes back from the player input as a
 * touch event for a listener that logs it or drops a coin. Listeners are test objects, so their
 * subscriptions are cleared before they go out of life.
 */
#include "game/content/Machine3Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/items/BoardItemTemplates.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/framework/Constants.h"
#include "game/framework/EntityBuilderManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/RandomHelper.h"
#include "game/hud/MainHud.h"
#include "game/machine/ExpCoinBuilder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/PrizeItemBuilder.h"
#include "tests/game/machine/Machine3Fixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using L = Content::Machine3Layout;

// Notes where each reported item was collected, in the order of the events. The site is read
// inside the callback, so the log holds plain values and does not depend on how long the items
// live.
struct CollectLog {
    std::vector<GameItem::CollectSiteType> sites;
    void OnCollect(GameItem* item) { sites.push_back(item->m_collectSite()); }
};

struct TouchLog {
    std::vector<engine::Vector3> positions;
    void OnTouch(engine::Vector3 p) { positions.push_back(p); }
};

// Drops a gold coin for every accepted tap, as the game does, and notes where each one started.
struct HandDrops {
    ItemManager* items = nullptr;
    std::vector<GameItem*> coins;
    std::vector<engine::Vector3> starts;
    // coins and starts grow together, so the same index in both belongs to the same drop. The
    // start is read as soon as DropItem returns, before later frames let the coin fall. A tap for
    // which no coin could be made leaves both lists alone, which shows up as a size mismatch in
    // the tests.
    void OnTouch(engine::Vector3 p) {
        auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
        if (!coin) return;
        items->DropItem(coin, p, ItemManager::KEEP_TILT, SpawnSourceType::User);
        coins.push_back(coin);
        starts.push_back(coin->GetNode()->GetPosition());
    }
};

class Machine3SceneTest : public machine_test::Machine3Fixture {
protected:
    // Connects camera, input and hand, so that a later TapAt ends in HandDrops::OnTouch. Call it
    // once, before the first tap: the item manager has to be in hand by then, because OnTouch goes
    // straight through that pointer.
    void StartHandDrops() {
        parts.playerInput->SetCamera(parts.camera);
        hand.items = parts.itemManager;
        parts.playerInput->m_onPlayerTouchEvent.Subscribe(&hand, &HandDrops::OnTouch);
        Seconds(0.5);
    }
    // hand is a member of this test, so its subscription goes before the scene does. The check
    // covers a scene that was not built far enough to have a player input.
    void TearDown() override {
        if (parts.playerInput) parts.playerInput->m_onPlayerTouchEvent.Clear();
        Machine3Fixture::TearDown();
    }
    // Taps the tap surface over the world point (x, z).
    void TapAt(float x, float z) {
        // Going through the camera gives the pixel a finger would touch for this world point, so
        // the camera must already be set up. The one frame run afterwards lets the posted tap be
        // taken up.
        engine::Vector3 screen = parts.camera->WorldToScreenPoint({x, L::TAP_SURFACE_Y, z});
        engine::Input::PostTap({screen.x, screen.y});
        Frames(1);
    }
    HandDrops hand;
    void RestoreDefaultBoard() {
        parts.serializer->LoadData();
        parts.serializer->RestoreMachineFromSavedata();
    }
    // Keyed by item, so that two snapshots can be compared item by item whatever the order of the
    // board list.
    std::map<GameItem*, engine::Vector3> Positions() {
        std::map<GameItem*, engine::Vector3> out;
        for (GameItem* item : parts.itemManager->GetOnBoardItemList())
            out[item] = item->GetNode()->GetPosition();
        return out;
    }
};

TEST_F(Machine3SceneTest, TheDefaultBoardIsAFullTableAtRest) {
    RestoreDefaultBoard();
    ASSERT_NE(parts.serializer->m_dataDef(), nullptr);
    EXPECT_TRUE(parts.serializer->m_dataDef()->fromResource);
    std::map<GameItem*, engine::Vector3> before = Positions();
    EXPECT_GE(before.size(), 140u);
    EXPECT_LE(before.size(), 160u);
    std::map<GameItemType, int> types;
    for (auto& [item, p] : before)
        ++types[item->m_itemType()];
    EXPECT_EQ(types[GameItemType::Prize], 1);
    // Anything that is not a gold coin counts as a special, the one prize included, so 4 here
    // means the prize and at least three others.
    EXPECT_GE(before.size() - static_cast<size_t>(types[GameItemType::GoldCoin]), 4u) << "a few specials";
    // The first second: nothing jumps, nothing falls, the pusher keeps its scene position.
    Seconds(1);
    std::map<GameItem*, engine::Vector3> after = Positions();
    EXPECT_EQ(after.size(), before.size());
    float largest = 0;
    // An item missing from the second snapshot is passed over here, since the size comparison
    // above already reports the loss.
    for (auto& [item, p] : before)
        if (after.count(item)) largest = std::max(largest, engine::Vector3::Distance(p, after[item]));
    EXPECT_LT(largest, 0.05f);
    // The pusher has not been started yet, so its position is compared exactly, without a
    // tolerance.
    EXPECT_EQ(parts.pusher->GetPosition(), parts.pusher->_startPosition);
    // Two strokes of the pusher: the heap is pushed, not spilled.
    CollectLog collected;
    parts.collector->m_onCollectGameItemEvent.Subscribe(&collected, &CollectLog::OnCollect);
    parts.pusher->StartAnim();
    Seconds(5);
    EXPECT_LE(collected.sites.size(), 3u);
    // collected lives on this function's stack, so the event is cleared before it goes out of
    // scope.
    parts.collector->m_onCollectGameItemEvent.Clear();
}

TEST_F(Machine3SceneTest, ThePusherTravelsBetweenItsEndsUnderTheHousing) {
    // The pusher's position is its centre. Half its depth further along z is its front face, which
    // is what the layout constants describe.
    EXPECT_NEAR(parts.pusher->_startPosition.z + L::PUSHER_DEPTH / 2, L::PUSHER_FRONT_START_Z, 1e-5f);
    EXPECT_NEAR(parts.pusher->_targetPosition.z + L::PUSHER_DEPTH / 2, L::PUSHER_FRONT_TARGET_Z, 1e-5f);
    parts.pusher->StartAnim();
    // Both start far beyond any real position, so the first frame replaces them. The ends are
    // found by sampling once a frame, which means the 400 frames have to take in both turning
    // points of the stroke.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        float z = parts.pusher->GetPosition().z;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    EXPECT_NEAR(lo, parts.pusher->_startPosition.z, 1e-4f);
    EXPECT_NEAR(hi, parts.pusher->_targetPosition.z, 1e-4f);
    // Its back never leaves the housing.
    EXPECT_LT(lo - L::PUSHER_DEPTH / 2, L::HOUSING_FRONT_Z);
}

TEST_F(Machine3SceneTest, ADroppedCoinLandsOnTheTableOrThePusher) {
    for (int i = 0; i < 6; ++i) {
        auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
        ASSERT_NE(coin, nullptr);
        parts.itemManager->DropItem(coin, parts.dropRegion->GetRandomInputDropPosition(), -1,
                                    SpawnSourceType::User);
        Seconds(0.25);
    }
    Seconds(1.5);
    // The two checks belong together: a coin still in the air would be in the dropping list, and
    // one that had gone over an edge would be missing from the count.
    EXPECT_TRUE(parts.itemManager->m_droppingList().empty());
    EXPECT_EQ(OnBoardCount(), 6);
}

TEST_F(Machine3SceneTest, OverTheFrontIsPaidAndOffTheSideIsNot) {
    CollectLog collected;
    parts.collector->m_onCollectGameItemEvent.Subscribe(&collected, &CollectLog::OnCollect);
    // The first coin starts 0.6 in front of the front edge and the second 0.7 outside the side, so
    // both fall past the table without a push. The two seconds between them settle which one is
    // sites[0] and which is sites[1].
    Place(EntityName::GoldCoin, {0, 0.3f, L::TABLE_FRONT_Z + 0.6f});
    Seconds(2);
    Place(EntityName::GoldCoin, {L::TABLE_HALF_WIDTH + 0.7f, 0.3f, 2.0f});
    Seconds(2);
    ASSERT_EQ(collected.sites.size(), 2u);
    EXPECT_EQ(collected.sites[0], GameItem::CollectSiteType::Front);
    EXPECT_EQ(collected.sites[1], GameItem::CollectSiteType::None);
    parts.collector->m_onCollectGameItemEvent.Clear();
}

TEST_F(Machine3SceneTest, AFlatCoinStopsAtTheLowEdgeAndTheWallClosesTheSide) {
    // A coin sliding sideways into the low edge stays on the table.
    GameItem* coin = Place(EntityName::GoldCoin, {L::TABLE_HALF_WIDTH - 1.0f, 0.07f, 2.0f});
    ASSERT_NE(coin, nullptr);
    Frames(1);
    coin->m_rigidbody->SetVelocity({3, 0, 0});
    Seconds(2);
    EXPECT_LT(coin->GetNode()->GetPosition().x, L::TABLE_HALF_WIDTH);
    // Height tells a coin lying on the table from one that went over the edge and dropped.
    EXPECT_GT(coin->GetNode()->GetPosition().y, 0);
    // The wall's panels stand above the table when up and hide below it when down.
    parts.wall->OpenWall(3);
    Seconds(2);
    ASSERT_EQ(parts.wall->m_state(), PanelState::Openned);
    engine::Node* panel = parts.wall->m_wallMoverTr->Find("RightWall");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->GetPosition().y, L::WALL_HEIGHT / 2, 1e-4f);
    // A coin riding high against the open wall stays on the table.
    GameItem* high = Place(EntityName::GoldCoin, {L::TABLE_HALF_WIDTH - 0.6f, 0.6f, 1.0f});
    Frames(1);
    high->m_rigidbody->SetVelocity({4, 0, 0});
    Seconds(1);
    EXPECT_LT(high->GetNode()->GetPosition().x, L::TABLE_HALF_WIDTH);
    EXPECT_GT(high->GetNode()->GetPosition().y, -0.1f);
    // With this wait about nine seconds have passed since OpenWall(3): enough for the wall to
    // rise, stay up for its three seconds and sink again.
    Seconds(6);
    EXPECT_EQ(parts.wall->m_state(), PanelState::Closed);
    // The mover's y plus the wall's height is the top edge of the panels, and that too has to end
    // up below zero.
    EXPECT_LT(parts.wall->m_wallMoverTr->GetPosition().y + L::WALL_HEIGHT, 0);
}

TEST_F(Machine3SceneTest, TheDropCommandTapsTheInputRegionThroughTheCamera) {
    engine::AutomationServer server(*engine);
    Machine3Scene::RegisterAutomation(server);
    parts.playerInput->SetCamera(parts.camera);
    TouchLog touches;
    parts.playerInput->m_onPlayerTouchEvent.Subscribe(&touches, &TouchLog::OnTouch);
    Seconds(0.5);
    const engine::Bounds& region = parts.dropRegion->m_inputDropRegionBounds();
    struct Case {
        float u, v;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{0.05f, 0.1f}, Case{0.95f, 0.9f}}) {
        auto answer = server.Handle({{"cmd", "drop"}, {"at", {c.u, c.v}}});
        EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        // The answer comes before the touch does. These frames give the tap time to pass through
        // the input and reach the listener.
        Frames(8);
        ASSERT_FALSE(touches.positions.empty()) << c.u << "," << c.v;
        engine::Vector3 p = touches.positions.back();
        // u runs along x and v along z, both counted from the region's Min corner. For {0.05, 0.1}
        // the touch is expected 5% of the width and 10% of the depth away from that corner, and
        // its height is the drop height whatever the two values are.
        EXPECT_NEAR(p.x, region.Min().x + region.Size().x * c.u, 0.05f);
        EXPECT_NEAR(p.z, region.Min().z + region.Size().z * c.v, 0.05f);
        EXPECT_FLOAT_EQ(p.y, L::INPUT_DROP_HEIGHT);
    }
    // Three commands, three events: no tap was reported twice.
    EXPECT_EQ(touches.positions.size(), 3u);
    // The position is missing, then has a coordinate past 1, then is a string instead of a pair.
    // Each has to come back as an answer with ok set to false.
    for (const char* bad :
         {R"({"cmd":"drop"})", R"({"cmd":"drop","at":[2,0]})", R"({"cmd":"drop","at":"x"})"}) {
        auto answer = server.Handle(engine::AutomationServer::Json::parse(bad));
        EXPECT_FALSE(answer["ok"].get<bool>()) << bad;
    }
    parts.playerInput->m_onPlayerTouchEvent.Clear();
}

TEST_F(Machine3SceneTest, TheStateTellsThePusherAndTheWall) {
    parts.pusher->StartAnim();
    Seconds(1);
    auto state = engine::AutomationServer::State();
    ASSERT_TRUE(state.contains("pusher"));
    EXPECT_TRUE(state["pusher"]["toTarget"].get<bool>());
    // A second after the start the pusher is still on its way out, so it must be ahead of its
    // start position while toTarget is true.
    EXPECT_GT(state["pusher"]["position"]["z"].get<float>(), parts.pusher->_startPosition.z);
    ASSERT_TRUE(state.contains("wall"));
    EXPECT_EQ(state["wall"]["state"], "Closed");
    parts.wall->OpenWall(4);
    // The state is asked for again because the copy taken above was made before OpenWall and still
    // says Closed.
    EXPECT_EQ(engine::AutomationServer::State()["wall"]["state"], "Openning");
    EXPECT_FLOAT_EQ(engine::AutomationServer::State()["wall"]["stayTime"].get<float>(), 4);
}

TEST_F(Machine3SceneTest, TheTapSurfaceHasALayerOfItsOwnThatNothingTouches) {
    int layer = Machine3Scene::DropAreaLayer();
    EXPECT_EQ(parts.tapSurface->GetLayer(), layer);
    EXPECT_EQ(engine::PhysicsLayers::LayerToName(layer), Machine3Scene::DROP_AREA_LAYER_NAME);
    // Checked against layer 0, against itself and against the layer of the board items, so a tap
    // surface lying over the table cannot hold up a falling coin.
    for (int other : {0, layer, Content::BoardItemTemplates::ItemLayer()})
        EXPECT_FALSE(engine::PhysicsLayers::GetCollision(layer, other)) << other;
    // A layer already taken by another name is left alone.
    engine::PhysicsLayers::ResetToDefaults();
    engine::PhysicsLayers::SetLayerName(layer, "Other");
    int moved = Machine3Scene::DropAreaLayer();
    EXPECT_NE(moved, layer);
    EXPECT_EQ(engine::PhysicsLayers::LayerToName(layer), "Other");
    // Asking again must give the same layer, not claim a further one with each call.
    EXPECT_EQ(Machine3Scene::DropAreaLayer(), moved);
}

TEST_F(Machine3SceneTest, TapsAllOverTheBandAndBehindItDropCoinsClearOfTheHousingOntoTheTable) {
    StartHandDrops();
    constexpr float R = Content::BoardItemLooks::COIN_RADIUS;
    // From a quarter unit behind the band (under the housing's face) to a quarter unit before it.
    std::vector<engine::Vector3> taps;
    for (float x : {-4.5f, -2.0f, 0.0f, 2.5f, 4.5f})
        for (float z = L::DROP_BAND_BACK_Z - 0.25f; z <= L::INPUT_REGION_FRONT_Z + 0.25f + 1e-4f; z += 0.25f)
            taps.push_back({x, L::TAP_SURFACE_Y, z});
    for (const engine::Vector3& tap : taps) {
        TapAt(tap.x, tap.z);
        // With the frame inside TapAt this puts the taps seven frames apart, so each is a tap of
        // its own and the coins follow one another closely.
        Frames(6);
    }
    // Equal sizes mean that each tap gave one coin. The loops below rely on it, since they pair
    // taps, starts and coins by index.
    ASSERT_EQ(hand.coins.size(), taps.size());
    for (size_t i = 0; i < taps.size(); ++i) {
        const engine::Vector3& p = hand.starts[i];
        // A coin leaning by at most DROP_TILT_MAX reaches no further than its radius across.
        EXPECT_GE(p.z - R, L::HOUSING_FRONT_Z + 0.05f)
            << "inside the housing's face: tap " << taps[i].x << "," << taps[i].z;
        // fabs folds the left and right sides into one check: the coin's outer rim must keep 0.2
        // clear of the table's side.
        EXPECT_LE(std::fabs(p.x) + R, L::TABLE_HALF_WIDTH - 0.2f)
            << "against a cabinet side: tap " << taps[i].x;
    }
    Seconds(3);
    EXPECT_TRUE(parts.itemManager->m_droppingList().empty());
    for (size_t i = 0; i < hand.coins.size(); ++i) {
        GameItem* coin = hand.coins[i];
        ASSERT_TRUE(coin->m_isOnBoard()) << "tap " << taps[i].x << "," << taps[i].z;
        // Being on board does not rule out a coin caught on something high, so it also has to lie
        // lower than the housing's underside.
        EXPECT_LT(coin->GetNode()->GetPosition().y, L::HOUSING_BOTTOM_Y)
            << "still up at the drop height: tap " << taps[i].x << "," << taps[i].z;
    }
}

// Seeded by the parameter: each seed is a different run of the hand's wobble.
class HandDropHeapTest : public Machine3SceneTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(HandDropHeapTest, TwentyTapsOnOneSpotHeapUpInsteadOfStackingATower) {
    // SetUp has already seeded the helper with 99. Seeding again before the first drop lets the
    // parameter decide the run.
    RandomHelper::Seed(GetParam());
    StartHandDrops();
    constexpr float THICKNESS = Content::BoardItemLooks::COIN_THICKNESS;
    // Before the pusher's face, which holds the heap up on one side as it does in play.
    const engine::Vector3 spot{0.5f, 0, -2.1f};
    // One coin every half second: each meets the one before at rest, the likeliest way to build a tower.
    for (int i = 0; i < 20; ++i) {
        TapAt(spot.x, spot.z);
        Seconds(0.5);
    }
    Seconds(2);
    ASSERT_EQ(hand.coins.size(), 20u);
    float top = 0;
    for (GameItem* coin : hand.coins) {
        engine::Vector3 p = coin->GetNode()->GetPosition();
        // Only coins whose centre is within one radius of the spot count towards the height there;
        // coins that slid further out are part of the heap's foot. Half a thickness turns the
        // centre of a flat coin into its upper face.
        if (std::hypot(p.x - spot.x, p.z - spot.z) < Content::BoardItemLooks::COIN_RADIUS)
            top = std::max(top, p.y + THICKNESS / 2);
    }
    // Coins that fell flat and still stood in one tower of all twenty.
    EXPECT_LE(top, 8 * THICKNESS) << "a tower of " << top / THICKNESS << " coins over the spot";
}

INSTANTIATE_TEST_SUITE_P(Seeds, HandDropHeapTest, testing::Values(1u, 2u, 3u, 4u));

TEST_F(Machine3SceneTest, AtThePlayingPoseTheTableFillsTheScreenBetweenTheHudBars) {
    struct Screen {
        float w, h;
    };
    // Three sizes of the same 9:16 shape, so the limits below, given as shares of the height, have
    // to hold at each of them.
    for (Screen screen : {Screen{540, 960}, Screen{720, 1280}, Screen{1080, 1920}}) {
        engine::Input::SetScreenSize({screen.w, screen.h});
        // The camera is put straight at the main point, so the result does not depend on where it
        // stood before.
        parts.camera->GetNode()->SetPositionAndRotation(parts.cameraMainPoint->GetPosition(),
                                                        parts.cameraMainPoint->GetRotation());
        // The bars' heights at rest, in pixels of this screen.
        engine::Node* hud = parts.hud->GetNode();
        auto* canvas = hud->GetParent()->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // No frame runs in this loop, so the canvas is told of the new size directly, before its
        // scale factor turns the bars' heights into pixels.
        canvas->UpdateForScreen({screen.w, screen.h});
        float topBarEnd =
            engine::RectTransform::Of(hud->Find("TopBar"))->GetSizeDelta().y * canvas->GetScaleFactor();
        // Screen y grows downwards: the top bar ends at a small y, and the bottom bar starts its
        // own height above screen.h.
        float bottomBarStart =
            screen.h -
            engine::RectTransform::Of(hud->Find("BottomBar"))->GetSizeDelta().y * canvas->GetScaleFactor();
        // On a screen 960 high this is 19.2 pixels.
        const float margin = 0.02f * screen.h;
        auto onScreen = [&](const engine::Vector3& world) { return parts.camera->WorldToScreenPoint(world); };
        // The front edge, and the back edge where the table meets the housing behind the drop band.
        for (float x : {-L::TABLE_HALF_WIDTH, 0.0f, L::TABLE_HALF_WIDTH}) {
            engine::Vector3 front = onScreen({x, 0, L::TABLE_FRONT_Z});
            // The back edge is narrower than the front one. The factor maps the table's half width
            // to the input region's half width and leaves 0 at 0, so the same three x values serve
            // both edges.
            engine::Vector3 back = onScreen({x * L::INPUT_REGION_HALF_WIDTH / L::TABLE_HALF_WIDTH,
                                             L::TAP_SURFACE_Y, L::DROP_BAND_BACK_Z});
            for (const engine::Vector3& p : {front, back}) {
                EXPECT_GT(p.y, topBarEnd + margin) << screen.w << "x" << screen.h << " at x " << x;
                EXPECT_LT(p.y, bottomBarStart - margin) << screen.w << "x" << screen.h << " at x " << x;
                EXPECT_GE(p.x, 0) << "the table's side is cut off";
                EXPECT_LE(p.x, screen.w) << "the table's side is cut off";
            }
            // No more than a strip of water between the table and the coin queue, and the table on at least
            // 38% of the screen's height (straight from above, a table of its shape gets 46% at the most
            // without cutting off its sides).
            EXPECT_GT(front.y, bottomBarStart - 0.08f * screen.h) << screen.w << "x" << screen.h;
            EXPECT_GT(front.y - back.y, 0.38f * screen.h) << screen.w << "x" << screen.h;
        }
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
