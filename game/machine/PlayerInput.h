#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/PointerHandler.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/framework/Event.h"

namespace engine {
class Camera;
class Node;
struct PointerEventData;
}  // namespace engine

namespace TavrelGame::GameShuvel {

class DropRegionInfo;

// Turns a tap on the drop area into a world position at the drop height.
// It hears only the taps that no UI caught, at most ten a second.
class PlayerInput : public engine::Component, public engine::PointerHandler {
public:
    // Taps closer together than this (game time) count once. Held in double, as game time is: the float
    // 0.1f is a little more than 0.1 and refused taps exactly a tenth of a second apart.
    static constexpr double MIN_TAP_INTERVAL = 0.1;
    // Frame lengths summed in double or float land a hair either side of the tenth; a microsecond is far
    // below any frame and far above that rounding.
    static constexpr double TAP_INTERVAL_TOLERANCE = 1e-6;

    // The layers the tap ray may hit: the drop area's surface.
    engine::LayerMask _layerMask = engine::LayerMask::All();
    // The tap hint over the drop area; hidden at the first accepted tap.
    engine::Ref<engine::Node> m_tapHere;

    void SetCamera(engine::Camera* camera);
    engine::Camera* m_camera() const;
    DropRegionInfo* m_regionInfo() const;
    double m_lastTouchTime() const { return _lastTouchTime; }

    // Raised with the drop position of each accepted tap.
    Event<engine::Vector3> m_onPlayerTouchEvent;

    // A click on the drop area, from the world's pointer events or from UI
    // that relays its clicks (OnExternelClick).
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnExternelClick(engine::PointerEventData* eventData);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void HandleTap(engine::Vector2 screenPoint);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<DropRegionInfo> _regionInfo;
    double _lastTouchTime = 0;
    bool _firstEnabled = false;
    // Presses on the world that may still become clicks, by pointer.
    std::map<int, engine::Vector2> _presses;
};

}  // namespace TavrelGame::GameShuvel
