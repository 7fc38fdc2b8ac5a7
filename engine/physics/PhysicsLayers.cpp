/*
 * Keeps one process-wide table of layer names and a bit matrix of which layers collide. Bit b of
 * row a answers for the pair, and SetCollision writes both rows so that either order reads the
 * same. Name lookup serves both ClaimLayer and LayerMask::GetMask. Matrix writes raise a version
 * number that callers can compare with the one they last saw.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct LayerTable {
    std::array<std::string, PhysicsLayers::COUNT> names;
    std::array<uint32_t, PhysicsLayers::COUNT> collides;
    uint32_t version = 1;

    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collides.fill(0xffffffffu);
        // Raised rather than restarted, so a reader holding an earlier number sees a reset as a
        // change.
        ++version;
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool Valid(int layer) {
    return layer >= 0 && layer < PhysicsLayers::COUNT;
}

}  // namespace

const std::string& PhysicsLayers::LayerToName(int layer) {
    static const std::string none;
    return Valid(layer) ? Table().names[static_cast<size_t>(layer)] : none;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 by default.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (int i = 0; i < COUNT; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

int PhysicsLayers::ClaimLayer(std::string_view name, int preferred) {
    int layer = NameToLayer(name);
    if (layer >= 0) return layer;
    layer = preferred;
    // With the default names, a preferred layer of 4 passes Water and UI and takes 6. The search
    // does not wrap round to layers below preferred.
    while (!LayerToName(layer).empty()) {
        if (++layer >= COUNT) {
            Log::Error(Str("No free physics layer for ", name));
            return preferred;
        }
    }
    SetLayerName(layer, std::string(name));
    // The loop includes the layer itself, so two colliders on it do not collide with each other
    // either.
    for (int other = 0; other < COUNT; ++other)
        IgnoreLayerCollision(layer, other);
    return layer;
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!Valid(layer)) {
        Log::Warning(Str("physics layer ", layer, " does not exist; it keeps no name"));
        return;
    }
    Table().names[static_cast<size_t>(layer)] = std::move(name);
}

bool PhysicsLayers::GetCollision(int layerA, int layerB) {
    if (!Valid(layerA) || !Valid(layerB)) return false;
    return (Table().collides[static_cast<size_t>(layerA)] >> layerB & 1u) != 0;
}

void PhysicsLayers::SetCollision(int layerA, int layerB, bool collide) {
    if (!Valid(layerA) || !Valid(layerB)) {
        Log::Warning(Str("physics layers ", layerA, " and ", layerB, ": no such layer pair"));
        return;
    }
    LayerTable& t = Table();
    // Turning off 3 and 5 clears bit 5 in row 3 and bit 3 in row 5; the other bits stay.
    auto set = [&](int a, int b) {
        uint32_t& row = t.collides[static_cast<size_t>(a)];
        row = collide ? row | (1u << b) : row & ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    ++t.version;
}

LayerMask PhysicsLayers::GetCollisionMask(int layer) {
    return Valid(layer) ? LayerMask(Table().collides[static_cast<size_t>(layer)]) : LayerMask::None();
}

uint32_t PhysicsLayers::MatrixVersion() {
    return Table().version;
}

void PhysicsLayers::ResetToDefaults() {
    Table().Reset();
}

// Water and UI give bits 4 and 5, or 0x30. An unknown name arrives as -1, which FromLayer turns
// into an empty mask.
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    for (std::string_view name : layerNames)
        mask = mask | FromLayer(PhysicsLayers::NameToLayer(name));
    return mask;
}

}  // namespace engine
