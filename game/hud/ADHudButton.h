#pragma once
#include <string>

#include "engine/gui/Sprite.h"
#include "game/hud/HudButton.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// A free-video button (coins or gems): while its countdown runs it shows the
// time left and takes no touch; at the end it reads "Free" and can be pressed
// exactly when a rewarded video is there to watch. It follows the countdown's
// tick on the event hub while it is enabled.
class ADHudButton : public HudButton {
public:
    static constexpr const char* FREE_TEXT = "Free";

    // --- set with the scene ---
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::UIImage> m_imageButton;
    engine::Ref<engine::UIImage> m_imageIcon;
    engine::SpriteRef m_spriteButtonNormal;
    engine::SpriteRef m_spriteButtonDisable;
    engine::SpriteRef m_spriteIconNormal;
    engine::SpriteRef m_spriteIconDisable;
    bool m_isGemAd = false;

    // `t`: seconds left until the next free video.
    void UpdateButtonState(int t);
    // The label for `t` seconds left: "mm:ss" (minutes may pass 99), or "Free" at 0.
    static std::string CountdownText(int t);
    // Whether the button takes touches now.
    bool IsUsable() const { return m_usable; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTick(int t);
    void ShowUsable(bool usable);

    bool m_usable = false;
};

}  // namespace TavrelGame::GameShuvel
