/*
 * Fires a burst of gold coins as a chain of routines. Shoot starts ShootRoutine, which turns the
 * cannon to its shooting mark, shakes the camera, drops and pushes the coins one by one, pauses,
 * and turns back to the idle mark. The turning runs in a separate Aim routine, and the burst waits
 * for it by watching _aim, which Aim empties when it ends. _isShooting spans the whole chain, so a
 * new burst is refused until the cannon is back at rest.
 */
#include "game/machine/CoinCannon.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/CameraShake.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {

float RandomRange(float lo, float hi) {
    return lo + (hi - lo) * RandomHelper::Value();
}

// Draws points in the cube from -1 to 1 and keeps the first inside the sphere: (0.9, 0.9, 0.9) has
// squared length 2.43 and is dropped, (0.5, 0.5, 0.5) has 0.75 and is kept. About half of all even
// draws pass, so 32 misses in a row are very rare; zero is then returned, which means no spin.
engine::Vector3 RandomInsideUnitSphere() {
    for (int i = 0; i < 32; ++i) {
        engine::Vector3 v{RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1)};
        if (v.SqrMagnitude() <= 1) return v;
    }
    return engine::Vector3::Zero();
}

}  // namespace

void CoinCannon::OnEnable() {
    if (!_firstEnabled) {
        _firstEnabled = true;
        _itemManager = Finder::FindObjectInCached<ItemManager>();
        _isShooting = false;
    }
}

void CoinCannon::OnDisable() {
    // Routines stop with the node; a burst cut short is no burst under way.
    _isShooting = false;
    // A stopped Aim never reaches the line that empties its handle, so it is done here.
    _aim = {};
}

void CoinCannon::Shoot(int coinAmount) {
    // A request during a burst is dropped, not queued.
    if (_isShooting) return;
    if (!IsActiveAndEnabled()) {
        engine::Log::Warning("CoinCannon is not active");
        return;
    }
    StartRoutine(ShootRoutine(coinAmount));
}

void CoinCannon::AimShootDir() {
    StartAim(_shootAimTr.Get());
}

void CoinCannon::StartAim(engine::Node* target) {
    // Only one Aim may turn the parts at a time; two would pull them towards different goals. With
    // no target the handle stays empty, and a burst waiting on it goes straight on.
    if (_aim.IsValid()) StopRoutine(_aim);
    _aim = {};
    if (!target || !IsActiveAndEnabled()) return;
    _aim = StartRoutine(Aim(engine::Ref<engine::Node>(target)));
}

engine::Routine CoinCannon::ShootRoutine(int coinAmount) {
    _isShooting = true;
    StartAim(_shootAimTr.Get());
    while (_aim.IsValid())
        co_yield engine::Wait::Frame();
    // The camera rig takes the kick: the more coins, the harder.
    if (CameraShake* shake = Finder::FindObjectInCached<CameraShake>()) shake->StartShake(coinAmount);
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::CannonShoot, _muzzleTr.Get());
    // An amount of 0 or less skips this loop, but the aiming, shake and sound still take place.
    for (int i = 0; i < coinAmount; ++i) {
        // Looked up again for each coin, because frames pass between shots and either may have
        // gone. The break ends only the coins; the cannon still returns to idle and frees
        // _isShooting.
        ItemManager* items = _itemManager.Get();
        engine::Node* muzzle = _muzzleTr.Get();
        if (!items || !muzzle) {
            engine::Log::Warning("CoinCannon has no item manager or no muzzle");
            break;
        }
        auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
        if (coin) {
            items->DropItem(coin, muzzle->GetPosition(), ItemManager::KEEP_TILT, SpawnSourceType::User);
            if (engine::Rigidbody* body = coin->m_rigidbody.Get()) {
                engine::Node* barrel = _turretTr.Get();
                engine::Vector3 forward = barrel ? barrel->Forward() : muzzle->Forward();
                // An impulse divided by mass is the change in speed, so multiplying by the mass
                // gives light and heavy coins the same range of speeds. A push of 5 on a mass of 2
                // is an impulse of 10, and 10 / 2 is 5 again.
                body->AddForce(forward * (RandomRange(MIN_PUSH, MAX_PUSH) * body->GetMass()),
                               engine::ForceMode::Impulse);
                body->AddTorque(RandomInsideUnitSphere(), engine::ForceMode::Impulse);
            }
        }
        for (int f = 0; f < FRAMES_BETWEEN_SHOTS; ++f)
            co_yield engine::Wait::Frame();
    }
    co_yield engine::Wait::Seconds(PAUSE_AFTER_BURST);
    StartAim(_idleAimTr.Get());
    while (_aim.IsValid())
        co_yield engine::Wait::Frame();
    _isShooting = false;
}

engine::Routine CoinCannon::Aim(engine::Ref<engine::Node> target) {
    engine::Node* base = _baseTr.Get();
    if (base && _turretTr && target) {
        engine::Vector3 dir = target->GetPosition() - base->GetPosition();
        // The direction is split into a turn about y for the base and a tilt about x for the
        // barrel: look angles of (20, 45, 0) give the base (0, 45, 0) and the barrel (20, 0, 0).
        // It is worked out once, so a target that moves during the turn is not followed.
        engine::Vector3 look = engine::Quaternion::LookRotation(dir).EulerAngles();
        engine::Quaternion baseGoal = engine::Quaternion::Euler(0, look.y, 0);
        engine::Quaternion barrelGoal = engine::Quaternion::Euler(look.x, 0, 0);
        // Moves one part a share of the way to its goal, keeping one angle; true once it is there.
        auto turn = [](engine::Node* part, const engine::Quaternion& goal, float t, int axis,
                       float goalAngle) {
            engine::Vector3 e = engine::Quaternion::Slerp(part->GetLocalRotation(), goal, t).EulerAngles();
            // Slerp can bring in the other angles on the way; clearing them keeps each part on its
            // own axis.
            engine::Vector3 kept = axis == 0 ? engine::Vector3{e.x, 0, 0} : engine::Vector3{0, e.y, 0};
            part->SetLocalEulerAngles(kept);
            float now = axis == 0 ? part->GetLocalEulerAngles().x : part->GetLocalEulerAngles().y;
            return std::fabs(engine::Mathf::DeltaAngle(now, goalAngle)) <= AIM_TOLERANCE;
        };
        bool baseDone = false, barrelDone = false;
        while (!baseDone || !barrelDone) {
            engine::Node* b = _baseTr.Get();
            engine::Node* barrel = _turretTr.Get();
            if (!b || !barrel) break;
            // Each frame covers a share of what remains, so the turn slows near the goal and ends
            // by AIM_TOLERANCE, not by reaching it exactly.
            float t = AIM_RATE * engine::Time::DeltaTime();
            // The barrel turns with the base, then alone once the base is there.
            if (!baseDone) baseDone = turn(b, baseGoal, t, 1, look.y);
            if (!barrelDone) barrelDone = turn(barrel, barrelGoal, t, 0, look.x);
            co_yield engine::Wait::Frame();
        }
    }
    engine::Log::Info("Aim finish");
    // This is what ShootRoutine waits for. A missing part or target also leads here, so the burst
    // goes on without aiming instead of waiting forever.
    _aim = {};
}

}  // namespace TavrelGame::GameShuvel
