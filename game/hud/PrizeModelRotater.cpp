/*
 * Turns the change in the accelerometer reading since the tab was enabled into a target tilt, and
 * eases one shared rotation towards it each frame before writing that rotation to every model
 * holder.
 */
#include "game/hud/PrizeModelRotater.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/time/Time.h"
#include "game/hud/PrizeModelViewInfo.h"
#include "game/hud/PrizeModelViewSetup.h"

namespace TavrelGame::GameShuvel::Prize {

namespace {

// The angle of one axis: from +range to -range as the reading goes from -1 to +1, in whole degrees.
float Angle(float delta, float range) {
    // A difference of 0.25 with range 80 gives t = 0.625 and an angle of -20; no difference gives
    // 0.
    float t = std::clamp((delta + 1) / 2, 0.0f, 1.0f);
    float angle = std::floor(engine::Mathf::Lerp(range, -range, t));
    // The ranges passed in exceed the limit, so full tilt comes early: at 0.75 for range 80 and at
    // 0.5 for range 120.
    return std::clamp(angle, -PrizeModelRotater::MAX_ANGLE, PrizeModelRotater::MAX_ANGLE);
}

}  // namespace

void PrizeModelRotater::Awake() {
    m_transform = GetNode();
    m_prizeModelViewSetup = GetNode()->GetComponent<PrizeModelViewSetup>();
}

void PrizeModelRotater::OnEnable() {
    ResetValue();
}

void PrizeModelRotater::ResetValue() {
    m_defaultValue = engine::Input::Acceleration();
    m_curModelRotation = engine::Quaternion::Identity();
}

engine::Quaternion PrizeModelRotater::TargetRotation(const engine::Vector3& delta) {
    return engine::Quaternion::Euler(Angle(delta.z, 80), Angle(delta.x, 120), 0);
}

void PrizeModelRotater::Update() {
    m_lastValue = engine::Input::Acceleration();
    m_deltaValue = m_lastValue - m_defaultValue;
    // Capped at 1 so that a frame longer than 0.1 s lands on the target instead of turning past
    // it.
    float step = std::min(engine::Time::DeltaTime() * FOLLOW_RATE, 1.0f);
    m_curModelRotation = engine::Quaternion::Slerp(m_curModelRotation, TargetRotation(m_deltaValue), step);
    const PrizeModelViewSetup* setup = m_prizeModelViewSetup.Get();
    if (!setup) return;
    for (const auto& view : setup->m_prizeModeInfoList)
        if (const PrizeModelViewInfo* info = view.Get())
            for (const auto& holder : info->m_rotaters)
                if (engine::Node* node = holder.Get()) node->SetLocalRotation(m_curModelRotation);
}

}  // namespace TavrelGame::GameShuvel::Prize
