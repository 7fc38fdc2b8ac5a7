/*
 * Pairs pointer presses with releases, treats a short enough move between them as a click, and
 * casts a ray from the camera through that point. The hit, clamped to the drop region if there is
 * one, is raised through m_onPlayerTouchEvent. Clicks relayed by UI join at OnPointerClick and so
 * pass the same interval check. SetCamera has to be called before a tap can have an effect.
 */
#include "game/machine/PlayerInput.h"

#include "engine/core/Node.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/PointerEventData.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/machine/DropRegionInfo.h"

namespace TavrelGame::GameShuvel {

namespace {

// A press that moved this far (on a 720-pixel-wide screen) before its release is a drag, not a tap.
constexpr float CLICK_SLOP = 10.0f;

const std::vector<engine::PointerEvent>& WorldPointerEvents() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) return events->WorldPointerEvents();
    // No UI at all: every pointer event is the world's.
    return engine::Input::PointerEvents();
}

// Without an event system the slop grows with the screen: a width of 1080 gives 10 * 1080 / 720 =
// 15 pixels. A width of zero falls back to the plain 10.
float ClickSlop() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) return events->GetDragThreshold();
    float width = engine::Input::ScreenSize().x;
    return width > 0 ? CLICK_SLOP * width / 720.0f : CLICK_SLOP;
}

}  // namespace

void PlayerInput::Awake() {
    _regionInfo = GetNode()->GetComponent<DropRegionInfo>();
}

// The first enabling counts as a touch, so taps right after it are ignored; later ones leave the
// time alone. Presses from before a disable are forgotten and cannot end as clicks.
void PlayerInput::OnEnable() {
    if (!_firstEnabled) {
        _firstEnabled = true;
        _lastTouchTime = engine::Time::GetTime();
    }
    _presses.clear();
}

void PlayerInput::SetCamera(engine::Camera* camera) {
    _camera = camera;
}

engine::Camera* PlayerInput::m_camera() const {
    return _camera.Get();
}

DropRegionInfo* PlayerInput::m_regionInfo() const {
    return _regionInfo.Get();
}

void PlayerInput::Update() {
    // Iterates over a copy, so handlers run by a click cannot disturb the loop by changing the
    // source list.
    for (const engine::PointerEvent& e : std::vector<engine::PointerEvent>(WorldPointerEvents())) {
        switch (e.type) {
            case engine::PointerEvent::Type::Down:
                _presses[e.pointerId] = e.position;
                break;
            case engine::PointerEvent::Type::Move:
                break;
            case engine::PointerEvent::Type::Up: {
                auto it = _presses.find(e.pointerId);
                // A release whose press was not seen here is no click.
                if (it == _presses.end()) break;
                bool click = engine::Vector2::Distance(e.position, it->second) < ClickSlop();
                _presses.erase(it);
                if (click) {
                    engine::PointerEventData data;
                    data.pointerId = e.pointerId;
                    data.position = e.position;
                    data.pressPosition = e.position;
                    OnPointerClick(data);
                }
                break;
            }
        }
    }
}

void PlayerInput::OnExternelClick(engine::PointerEventData* eventData) {
    if (eventData) OnPointerClick(*eventData);
}

void PlayerInput::OnPointerClick(engine::PointerEventData& data) {
    HandleTap(data.position);
}

void PlayerInput::HandleTap(engine::Vector2 screenPoint) {
    double now = engine::Time::GetTime();
    if (now - _lastTouchTime < MIN_TAP_INTERVAL - TAP_INTERVAL_TOLERANCE) return;
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        engine::Log::Warning("PlayerInput has no camera");
        return;
    }
    engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, std::numeric_limits<float>::infinity(),
                                  _layerMask))
        return;
    engine::Vector3 pos = hit.point;
    if (DropRegionInfo* region = _regionInfo.Get()) pos = region->ClampToInputRegion(pos);
    // Set only after a hit, so a tap that misses the layers does not hold back the next one.
    _lastTouchTime = now;
    if (engine::Node* hint = m_tapHere.Get()) hint->SetActive(false);
    m_onPlayerTouchEvent.Raise(pos);
}

}  // namespace TavrelGame::GameShuvel
