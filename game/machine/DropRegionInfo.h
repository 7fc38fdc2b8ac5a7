#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {
class BoxCollider;
class Node;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// Where dropped items appear: the input region at the back of the table,
// where the player's coins enter, and the output region that effects drop
// into. Each region is a box drawn as a collider and a marker whose position
// is the region's centre and drop height.
class DropRegionInfo : public engine::Component {
public:
    // Kept clear of each side of a region, so that items never spawn touching its edge.
    static constexpr float EDGE_MARGIN = 0.1f;

    engine::Ref<engine::BoxCollider> m_inputDropRegionCollider;
    engine::Ref<engine::BoxCollider> m_outDropRegionCollider;
    engine::Ref<engine::Node> m_inputDropHeightTr;
    engine::Ref<engine::Node> m_outDropHeightTr;

    const engine::Bounds& m_inputDropRegionBounds() const { return _inputBounds; }
    const engine::Bounds& m_outputDropRegionBounds() const { return _outputBounds; }

    engine::Vector3 GetRandomInputDropPosition() const { return GetRandomDropPosition(false); }
    engine::Vector3 GetRandomOutputDropPosition() const { return GetRandomDropPosition(true); }
    engine::Vector3 GetRandomDropPosition(bool output) const;
    engine::Vector3 GetInputDropCenterPosition() const { return GetDropCenterPosition(false); }
    engine::Vector3 GetOutputDropCenterPosition() const { return GetDropCenterPosition(true); }
    engine::Vector3 GetDropCenterPosition(bool output) const;
    // Where a tap at `pos` drops its coin: at the input region's drop height, moved across and along no
    // further than the random drops reach (EDGE_MARGIN inside the region), so a tap on the edge of the
    // band, or beside it, never starts a coin inside what borders the region.
    engine::Vector3 ClampToInputRegion(const engine::Vector3& pos) const;

    // A position in a box of `size` around `center`, EDGE_MARGIN clear of its sides, drawn from two uniform
    // numbers in [0, 1].
    static engine::Vector3 PositionInRegion(const engine::Vector3& center, const engine::Vector3& size,
                                            float u, float v);

protected:
    void Awake() override;

private:
    engine::Bounds _inputBounds;
    engine::Bounds _outputBounds;
};

}  // namespace TavrelGame::GameShuvel
