/*
 * Cycles the loading text in a routine that starts on enable and is stopped on disable; the text
 * reference is fetched at each step, so a null one skips that update.
 */
#include "game/play/LoadingAnimation.h"

#include "engine/gui/Text.h"

namespace TavrelGame {

void LoadingAnimation::OnEnable() {
    m_routine = StartRoutine(Animate());
}

void LoadingAnimation::OnDisable() {
    StopRoutine(m_routine);
    m_routine = {};
}

engine::Routine LoadingAnimation::Animate() {
    static const char* const TEXTS[] = {"Loading", "Loading.", "Loading..", "Loading..."};
    for (int i = 0;; i = (i + 1) % 4) {
        if (engine::Text* text = m_text.Get()) text->SetText(TEXTS[i]);
        co_yield engine::Wait::Seconds(STEP);
    }
}

}  // namespace TavrelGame
