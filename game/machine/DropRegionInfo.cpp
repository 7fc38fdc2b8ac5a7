#include "game/machine/DropRegionInfo.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/RandomHelper.h"

namespace TavrelGame::GameShuvel {

namespace {

engine::Bounds TakeBounds(const engine::Ref<engine::BoxCollider>& collider, const engine::Node* self,
                          const char* which) {
    engine::BoxCollider* box = collider.Get();
    if (!box) {
        engine::Log::Warning(engine::Str("DropRegionInfo has no ", which, " drop region"));
        return {};
    }
    engine::Bounds bounds = box->GetBounds();
    // The box only marks the region: it must not stop the items that fall through it.
    if (box->GetNode() == self)
        box->SetEnabled(false);
    else
        box->GetNode()->SetActive(false);
    return bounds;
}

// Half the across (x) and along (z) reach of a region of `size`, EDGE_MARGIN inside its sides.
engine::Vector2 UsableHalfSize(const engine::Vector3& size) {
    return {std::max(0.0f, size.x - 2 * DropRegionInfo::EDGE_MARGIN) / 2,
            std::max(0.0f, size.z - 2 * DropRegionInfo::EDGE_MARGIN) / 2};
}

// `pos` moved into the reach of the random drops in a region of `size` around `center`, at its height.
engine::Vector3 ClampToRegion(const engine::Vector3& center, const engine::Vector3& size,
                              const engine::Vector3& pos) {
    engine::Vector2 half = UsableHalfSize(size);
    return {std::clamp(pos.x, center.x - half.x, center.x + half.x), center.y,
            std::clamp(pos.z, center.z - half.y, center.z + half.y)};
}

engine::Vector3 MarkerPosition(const engine::Ref<engine::Node>& marker, const engine::Bounds& bounds) {
    if (engine::Node* n = marker.Get()) return n->GetPosition();
    return bounds.center;
}

}  // namespace

void DropRegionInfo::Awake() {
    _inputBounds = TakeBounds(m_inputDropRegionCollider, GetNode(), "input");
    _outputBounds = TakeBounds(m_outDropRegionCollider, GetNode(), "output");
}

engine::Vector3 DropRegionInfo::PositionInRegion(const engine::Vector3& center, const engine::Vector3& size,
                                                 float u, float v) {
    engine::Vector2 half = UsableHalfSize(size);
    return center + engine::Vector3{-half.x + 2 * half.x * u, 0, -half.y + 2 * half.y * v};
}

engine::Vector3 DropRegionInfo::GetRandomDropPosition(bool output) const {
    const engine::Bounds& bounds = output ? _outputBounds : _inputBounds;
    engine::Vector3 center = GetDropCenterPosition(output);
    // Across first, then along: two separate draws in a fixed order.
    float u = RandomHelper::Value();
    float v = RandomHelper::Value();
    return PositionInRegion(center, bounds.Size(), u, v);
}

engine::Vector3 DropRegionInfo::GetDropCenterPosition(bool output) const {
    return output ? MarkerPosition(m_outDropHeightTr, _outputBounds)
                  : MarkerPosition(m_inputDropHeightTr, _inputBounds);
}

engine::Vector3 DropRegionInfo::ClampToInputRegion(const engine::Vector3& pos) const {
    return ClampToRegion(GetInputDropCenterPosition(), _inputBounds.Size(), pos);
}

}  // namespace TavrelGame::GameShuvel
