#pragma once
#include "engine/math/Vector3.h"
#include "game/content/items/BoardItemLooks.h"

namespace TavrelGame::GameShuvel::Content {

// The authored geometry of the machine "Machine3", in world units (a coin is
// one unit across). +Y is up; the player looks from +Z (the front edge) towards
// -Z (the pusher). docs/machine-layout.md explains each value.
struct Machine3Layout {
    static constexpr const char* MACHINE_NAME = "Machine3";

    // The table: its surface is y = 0, from the back wall to the front edge.
    static constexpr float TABLE_HALF_WIDTH = 5.0f;
    static constexpr float TABLE_BACK_Z = -8.0f;
    static constexpr float TABLE_FRONT_Z = 4.5f;
    static constexpr float TABLE_THICKNESS = 0.5f;

    // The pusher block; its front face travels between PUSHER_FRONT_START_Z and PUSHER_FRONT_TARGET_Z.
    static constexpr float PUSHER_WIDTH = 9.9f;
    static constexpr float PUSHER_HEIGHT = 1.0f;
    static constexpr float PUSHER_DEPTH = 4.5f;
    static constexpr float PUSHER_FRONT_START_Z = -3.2f;
    static constexpr float PUSHER_FRONT_TARGET_Z = -1.6f;

    // The housing over the back of the pusher; its front face scrapes coins off the pusher's top.
    static constexpr float HOUSING_FRONT_Z = -3.3f;
    static constexpr float HOUSING_BOTTOM_Y = 1.06f;
    static constexpr float HOUSING_TOP_Y = 4.2f;
    static constexpr float HOUSING_BACK_Z = -9.0f;

    // The tall cabinet sides beside the pusher, then the low side edges to the front.
    static constexpr float SIDE_WALL_FRONT_Z = -1.2f;
    static constexpr float SIDE_WALL_HEIGHT = 2.6f;
    static constexpr float SIDE_WALL_THICKNESS = 0.9f;
    static constexpr float SIDE_EDGE_HEIGHT = 0.1f;
    static constexpr float SIDE_EDGE_THICKNESS = 0.12f;

    // The wall that rises along the low side edges.
    static constexpr float WALL_HEIGHT = 1.3f;
    static constexpr float WALL_THICKNESS = 0.1f;
    static constexpr float WALL_OPEN_HEIGHT = 0.0f;
    static constexpr float WALL_CLOSE_HEIGHT = -1.45f;

    // Water below the table, and the two collection triggers.
    static constexpr float WATER_Y = -2.6f;
    static constexpr float FRONT_TRIGGER_TOP_Y = -0.35f;
    static constexpr float FRONT_TRIGGER_BOTTOM_Y = -2.3f;
    static constexpr float FRONT_TRIGGER_DEPTH = 1.6f;

    // Where the player's coins enter (behind the pusher's front at its forward end) and drop from. The
    // region holds the coins' centres: it begins a coin's radius in front of the housing's face, and drops
    // keep DropRegionInfo::EDGE_MARGIN inside it, so no coin starts within 0.1 of the housing.
    static constexpr float INPUT_REGION_HALF_WIDTH = 4.3f;
    static constexpr float INPUT_REGION_BACK_Z = HOUSING_FRONT_Z + BoardItemLooks::COIN_RADIUS;
    static constexpr float INPUT_REGION_FRONT_Z = -1.7f;
    // The glowing band the player taps: where the dropped coins lie, from a coin dropped at the back
    // of the region (its rim 0.1 before the housing) to the region's front.
    static constexpr float DROP_BAND_BACK_Z = HOUSING_FRONT_Z + 0.1f;
    static constexpr float INPUT_DROP_HEIGHT = 2.6f;
    static constexpr float TAP_SURFACE_Y = 1.15f;
    // The second region, in the middle of the table, for effects that drop items elsewhere.
    static constexpr float OUTPUT_REGION_HALF_WIDTH = 3.0f;
    static constexpr float OUTPUT_REGION_BACK_Z = -0.5f;
    static constexpr float OUTPUT_REGION_FRONT_Z = 2.0f;
    static constexpr float OUTPUT_DROP_HEIGHT = 3.0f;

    // Camera poses: where the glide starts and where the game is played from. The playing pose sets the
    // table's front edge just above the HUD's coin queue, its corners inside a 9:16 screen's sides.
    static constexpr engine::Vector3 CAMERA_START_POSITION{0, 25.0f, 19.0f};
    static constexpr engine::Vector3 CAMERA_START_LOOK_AT{0, 0, -3.0f};
    static constexpr engine::Vector3 CAMERA_MAIN_POSITION{0, 19.0f, 6.0f};
    static constexpr engine::Vector3 CAMERA_MAIN_LOOK_AT{0, 0.0f, -2.3f};
    static constexpr float CAMERA_FIELD_OF_VIEW = 54.0f;

    // The launcher on the housing's top right corner.
    static constexpr engine::Vector3 CANNON_BASE_POSITION{3.9f, 4.2f, -3.9f};
    static constexpr engine::Vector3 CANNON_IDLE_AIM{3.9f, 3.6f, 2.0f};
    static constexpr engine::Vector3 CANNON_SHOOT_AIM{0.0f, 0.0f, 0.5f};

    // The sun.
    static constexpr engine::Vector3 SUN_POSITION{-7.0f, 16.0f, 9.0f};
    static constexpr float SHADOW_EXTENT = 11.0f;

    // Front area of the table where the default board lies.
    static constexpr float BOARD_HALF_WIDTH = 4.5f;
    static constexpr float BOARD_BACK_Z = -2.2f;
    static constexpr float BOARD_FRONT_Z = 4.0f;

    static constexpr float PusherCenterZ(float frontZ) { return frontZ - PUSHER_DEPTH / 2; }
};

}  // namespace TavrelGame::GameShuvel::Content
