#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/physics/LayerMask.h"

namespace engine {

// The 32 named physics layers and the matrix of which layers collide. A
// collider's layer is its node's layer (a body's compound uses the body node's
// layer for contacts). Process-wide: the game names its layers at start-up.
class PhysicsLayers {
public:
    static constexpr int COUNT = 32;

    // "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static void SetLayerName(int layer, std::string name);
    // The layer named `name`; the first time, the first unnamed layer from `preferred` on gets the name
    // and collides with nothing (a layer for ray casts or for cameras alone). `preferred` when none is
    // free, with an error line.
    static int ClaimLayer(std::string_view name, int preferred);

    // Whether contacts happen between the two layers (all pairs do by default).
    static bool GetCollision(int layerA, int layerB);
    static void SetCollision(int layerA, int layerB, bool collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        SetCollision(layerA, layerB, !ignore);
    }
    // The layers that `layer` collides with.
    static LayerMask GetCollisionMask(int layer);

    // Grows on every change of the collision matrix, so worlds can refresh their filters.
    static uint32_t MatrixVersion();

    // Built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"), everything colliding.
    static void ResetToDefaults();
};

}  // namespace engine
