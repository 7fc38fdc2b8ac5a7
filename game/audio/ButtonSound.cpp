/*
 * Plays one configured sound through the shared AudioManager when the button on its node is
 * clicked. The click listener lives from Start to OnDestroy.
 */
#include "game/audio/ButtonSound.h"

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/framework/Finder.h"

namespace TavrelGame::GameShuvel::Audio {

void ButtonSound::Start() {
    m_button = GetNode()->GetComponent<engine::Button>();
    if (engine::Button* button = m_button.Get())
        m_listener = button->OnClick().AddListener([this] { OnClick(); });
}

void ButtonSound::OnDestroy() {
    // The listener's lambda holds `this`, so it has to go before the component does.
    if (engine::Button* button = m_button.Get(); button && m_listener != 0)
        button->OnClick().RemoveListener(m_listener);
    m_listener = 0;
}

void ButtonSound::OnClick() {
    if (AudioManager* audio = Finder::FindObjectInCached<AudioManager>())
        audio->PlaySound(m_soundName, nullptr);
}

}  // namespace TavrelGame::GameShuvel::Audio
