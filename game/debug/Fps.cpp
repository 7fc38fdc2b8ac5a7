/*
 * Counts frames and sums their time until updateInterval is reached, then writes frames divided by
 * time to the node's text, coloured by that rate, and starts over.
 */
#include "game/debug/Fps.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/gui/Text.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace TavrelGame::GameShuvel::DebugBuild {

std::string Fps::Format(float fps) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", double(fps));
    return buf;
}

engine::Color Fps::ColorFor(float fps) {
    // The bounds belong to the better band: 10 is CHOPPY, 30 is SMOOTH.
    if (fps < 10) return SLOW;
    if (fps < 30) return CHOPPY;
    return SMOOTH;
}

void Fps::Start() {
    m_text = GetNode()->GetComponent<engine::Text>();
    if (!m_text) {
        engine::Log::Error("fps: no text on " + GetNode()->GetName() + ", nothing to show the rate on");
        SetEnabled(false);
    }
}

void Fps::Update() {
    // Real frame time: a paused game still shows how fast it draws.
    m_accum += engine::Time::UnscaledDeltaTime();
    ++m_frames;
    if (m_accum < updateInterval) return;
    // 30 frames in 0.5 s give 60. The check avoids dividing by zero when updateInterval is 0 and
    // no time has passed.
    m_shown = m_accum > 0 ? m_frames / m_accum : 0;
    m_accum = 0;
    m_frames = 0;
    if (engine::Text* text = m_text.Get()) {
        text->SetText(Format(m_shown));
        text->SetColor(ColorFor(m_shown));
    }
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
