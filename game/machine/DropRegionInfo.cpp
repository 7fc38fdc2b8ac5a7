#include "game/machine/DropRegionInfo.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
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
    float halfX = std::max(0.0f, size.x - 2 * EDGE_MARGIN) / 2;
    float halfZ = std::max(0.0f, size.z - 2 * EDGE_MARGIN) / 2;
    return center + engine::Vector3{-halfX + 2 * halfX * u, 0, -halfZ + 2 * halfZ * v};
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

engine::Vector3 DropRegionInfo::ClampToInputDropHeight(const engine::Vector3& pos) const {
    return {pos.x, GetInputDropCenterPosition().y, pos.z};
}

}  // namespace TavrelGame::GameShuvel
