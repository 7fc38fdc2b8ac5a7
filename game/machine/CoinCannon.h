#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

class ItemManager;

// The turret above the table that can fire a burst of gold coins onto it.
// The base turns about the vertical axis, the barrel tilts up and down.
class CoinCannon : public engine::Component {
public:
    // Share of the remaining turn per second.
    static constexpr float AIM_RATE = 10.0f;
    // Done when within this many degrees of the goal.
    static constexpr float AIM_TOLERANCE = 1.0f;
    // Push along the barrel, in multiples of the coin's mass.
    static constexpr float MIN_PUSH = 2.0f;
    static constexpr float MAX_PUSH = 4.0f;
    static constexpr int FRAMES_BETWEEN_SHOTS = 3;
    static constexpr float PAUSE_AFTER_BURST = 0.2f;

    engine::Ref<engine::Node> _turretTr;
    engine::Ref<engine::Node> _baseTr;
    engine::Ref<engine::Node> _idleAimTr;
    engine::Ref<engine::Node> _shootAimTr;
    engine::Ref<engine::Node> _muzzleTr;

    // Fires `coinAmount` gold coins; ignored while a burst is under way.
    void Shoot(int coinAmount);
    // Turns towards the shooting aim (again).
    void AimShootDir();
    bool m_isShooting() const { return _isShooting; }
    bool IsAiming() const { return _aim.IsValid(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShootRoutine(int coinAmount);
    engine::Routine Aim(engine::Ref<engine::Node> target);
    void StartAim(engine::Node* target);

    engine::Ref<ItemManager> _itemManager;
    bool _isShooting = false;
    bool _firstEnabled = false;
    engine::RoutineHandle _aim;
};

}  // namespace TavrelGame::GameShuvel
