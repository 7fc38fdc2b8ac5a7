#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/prizes/PrizeName.h"

namespace engine {
class Camera;
class Node;
class RenderTexture;
}  // namespace engine

namespace TavrelGame::GameShuvel::Prize {

// One prize's four colours as models, side by side in the colours' order,
// and the camera that renders them into a texture for the prize's row.
class PrizeModelViewInfo : public engine::Component {
public:
    engine::Ref<engine::Camera> m_camera;
    PrizeName m_prizeName = PrizeName::Prize_1;
    std::shared_ptr<engine::RenderTexture> m_renderTexture;
    // The model holders the tilt turns, one per colour.
    std::vector<engine::Ref<engine::Node>> m_rotaters;
};

}  // namespace TavrelGame::GameShuvel::Prize
