/*
 * Refreshes the coin countdown each frame from the regeneration manager's timer handle. Outside
 * the Running state it returns early and leaves the display as it was; otherwise a valid handle
 * shows the seconds left and an invalid one hides both elements.
 */
#include "game/economy/UICoinRegeneration.h"

#include <cmath>
#include <string>

#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "engine/log/Log.h"
#include "engine/time/Timer.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"

namespace TavrelGame::GameShuvel {

void UICoinRegeneration::Show(bool visible) {
    if (engine::Text* text = m_text.Get()) text->SetEnabled(visible);
    if (engine::UIImage* image = m_imageNextIn.Get()) image->SetEnabled(visible);
}

void UICoinRegeneration::Update() {
    GameState* state = Finder::FindObjectInCached<GameState>();
    if (!state || state->m_state() != GameState::State::Running) return;
    CoinRegenerationManager* manager = Finder::FindObjectInCached<CoinRegenerationManager>();
    // Without a manager the default handle takes the same path as no running timer.
    engine::TimerHandle timer = manager ? manager->m_coinRegenerationHandle() : engine::TimerHandle{};
    if (!timer.IsValid()) {
        Show(false);
        return;
    }
    Show(true);
    float left = engine::TimerManager::Main().TimeUntilNext(timer);
    if (engine::Text* text = m_text.Get()) {
        // Rounding up turns 2.1 seconds into "3", and "0" appears only when no time is left.
        std::string seconds = engine::Str(static_cast<int>(std::ceil(left)));
        // A new text lays the label out again; most frames show the same second.
        if (text->GetText() != seconds) text->SetText(std::move(seconds));
    }
}

}  // namespace TavrelGame::GameShuvel
