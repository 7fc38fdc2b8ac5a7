/*
 * Builds the switch and keeps its look in step with its toggle by polling. Make assembles track,
 * label and knob, hands them to a SwitchLook on the track's node and draws the off state at once.
 * From then on LateUpdate compares the toggle's value with the one last drawn and calls Show when
 * they differ.
 */
#include "game/content/screens/SwitchLook.h"

#include "engine/core/Node.h"
#include "engine/gui/GuiTweens.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "game/content/ScreenLook.h"
#include "game/content/screens/PopupFrame.h"

namespace TavrelGame::GameShuvel {

namespace {

constexpr float KNOB = 56;
// How far the knob's centre goes from the middle: (150 - 56) / 2 - 5 = 42, which leaves 5 units
// between knob and pill end.
constexpr float KNOB_TRAVEL = (SwitchLook::SIZE.x - KNOB) / 2 - 5;
constexpr float SLIDE_SECONDS = 0.15f;

}  // namespace

engine::Toggle* SwitchLook::Make(engine::Node* parent, const char* name, engine::Vector2 at) {
    engine::UIImage* track =
        engine::UIFactory::MakeImage(parent, name, engine::SpriteSet::PILL, SIZE, engine::Color::White(), at);
    track->SetPixelsPerUnitMultiplier(31.0f / SIZE.y);
    auto* toggle = track->GetNode()->AddComponent<engine::Toggle>();
    // Show sets the track's colour, so the toggle gets no transition of its own.
    toggle->SetTransition(engine::Selectable::Transition::None);
    engine::Text* label = PopupFrame::Label(track->GetNode(), "Label", "OFF", 26,
                                            {SIZE.x - KNOB - 10, SIZE.y}, {0, 1}, engine::Color::White());
    label->SetOutline(engine::Color(0, 0, 0, 0.25f), 2);
    engine::UIImage* knob = ScreenLook::Picture(track->GetNode(), "Knob", engine::SpriteSet::KNOB,
                                                {KNOB, KNOB}, engine::Color::White(), {-KNOB_TRAVEL, 0});
    auto* look = track->GetNode()->AddComponent<SwitchLook>();
    look->m_toggle = toggle;
    look->m_track = track;
    look->m_knob = knob->GetRectTransform();
    look->m_label = label;
    // Needs the four references set above, since Show skips the ones that are empty. It also marks
    // the look as shown, so a toggle switched on after Make slides over from off.
    look->Show(false, true);
    return toggle;
}

void SwitchLook::LateUpdate() {
    const engine::Toggle* toggle = m_toggle.Get();
    // `!m_shown` is read before Show sets the flag, so a look that was never drawn snaps into
    // place and later changes slide.
    if (toggle && (!m_shown || toggle->IsOn() != m_shownOn)) Show(toggle->IsOn(), !m_shown);
}

void SwitchLook::Show(bool on, bool instant) {
    m_shown = true;
    m_shownOn = on;
    if (engine::UIImage* track = m_track.Get()) {
        // Stops a slide still under way, so that a quick second flip doesn't leave two tweens
        // pulling at the same target.
        engine::Tweens::Kill(track);
        if (instant)
            track->SetColor(on ? m_onColor : m_offColor);
        else
            engine::GuiTweens::ColorTo(track, on ? m_onColor : m_offColor, SLIDE_SECONDS).SetUpdate(true);
    }
    if (engine::RectTransform* knob = m_knob.Get()) {
        engine::Tweens::Kill(knob);
        float x = on ? KNOB_TRAVEL : -KNOB_TRAVEL;
        if (instant)
            knob->SetAnchoredPosition({x, 0});
        else
            engine::GuiTweens::AnchorPosX(knob, x, SLIDE_SECONDS)
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
    }
    // The text changes at once, even while the knob still slides. Off puts the 84-wide label at x
    // = 28, where it starts at -14, just where the resting knob ends.
    if (engine::Text* label = m_label.Get()) {
        label->SetText(on ? "ON" : "OFF");
        // The word sits on the side the knob has left.
        if (engine::RectTransform* rt = label->GetRectTransform())
            rt->SetAnchoredPosition({on ? -KNOB / 2 : KNOB / 2, 1});
    }
}

}  // namespace TavrelGame::GameShuvel
