#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace TavrelGame::GameShuvel {

// The HUD's show and hide: drives the boolean parameter "IsShow" of the
// node's animator, whose authored states slide the HUD in and out.
class MainHudAnimation : public engine::Component {
public:
    static constexpr const char* IS_SHOW = "IsShow";

    // The node's animator, set with the scene.
    engine::Ref<engine::Animator> m_animator;

    void Show();
    // Plays the hide animation; `instant` changes nothing (the animation always plays).
    void Hide(bool instant = false);

protected:
    void OnEnable() override;

private:
    void SetShown(bool shown);

    int m_isShowHash = 0;
    bool m_hashed = false;
};

}  // namespace TavrelGame::GameShuvel
