#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace TavrelGame::GameShuvel {

// Shakes the camera rig for a second: earthquakes, blasts and the cannon ask for it.
class CameraShake : public engine::Component {
public:
    static constexpr float SHAKE_DURATION = 1.0f;

    // The shaken node; it rests at local position zero. Its own node when not set.
    engine::Ref<engine::Node> m_targetObject;
    int _vibrator = 10;
    float _randomness = 90;

    // Level below 2: light; 2: medium; above 2: strong.
    void StartShake(int level);
    static float StrengthOfLevel(int level);
    bool IsShaking() const { return _shake.IsActive(); }

protected:
    void OnDestroy() override;

private:
    engine::Node* Target() const;
    void StopShake();

    engine::Tween _shake;
};

}  // namespace TavrelGame::GameShuvel
