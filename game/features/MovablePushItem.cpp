/*
 * Slides a card in and out by tweening its container's anchored x, with m_panelState going Closed,
 * Openning, Openned, Closing and back to Closed. Show and Hide first bring an opposite slide to
 * its end, then start their own only from the matching rest state, so repeating either call does
 * nothing.
 */
#include "game/features/MovablePushItem.h"

#include "engine/core/Node.h"
#include "engine/gui/GuiTweens.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace TavrelGame::GameShuvel {

void MovablePushItem::Show() {
    if (m_panelState == PanelState::Closing) {
        if (engine::RectTransform* container = m_containerTransform.Get()) engine::Tweens::Kill(container);
        // Completing by hand raises the hide event and sets Closed, without which the test below
        // would not start the slide in.
        OnHideComplete();
    }
    if (m_panelState == PanelState::Closed) SlideIn();
}

void MovablePushItem::Hide() {
    if (m_panelState == PanelState::Openning) {
        if (engine::RectTransform* container = m_containerTransform.Get()) engine::Tweens::Kill(container);
        OnShowComplete();
    }
    if (m_panelState == PanelState::Openned) SlideOut();
}

void MovablePushItem::SlideIn() {
    GetNode()->SetActive(true);
    Slide(PanelState::Openning, 0, m_showSpeed, true);
}

void MovablePushItem::SlideOut() {
    Slide(PanelState::Closing, m_hiddenX, m_hideSpeed, false);
}

void MovablePushItem::Slide(PanelState during, float x, float speed, bool showing) {
    m_panelState = during;
    auto done = [this, showing] { showing ? OnShowComplete() : OnHideComplete(); };
    engine::RectTransform* container = m_containerTransform.Get();
    // Without a container there is nothing to tween, but the end state and its event must still
    // come.
    if (!container) {
        done();
        return;
    }
    engine::Ref<MovablePushItem> self(this);
    // Speed based, so the last argument is units a second: from 200 to 0 at 200 takes one second.
    engine::Tween tween = engine::GuiTweens::AnchorPosX(container, x, speed).SetSpeedBased();
    // In with a small overshoot; out on the library's default ease.
    if (showing) tween.SetEase(engine::Ease::OutBack);
    tween.OnComplete([self, during, done] {
        // A completion that arrives after the state has moved on is ignored.
        if (MovablePushItem* item = self.Get(); item && item->m_panelState == during) done();
    });
}

void MovablePushItem::OnDestroy() {
    if (engine::RectTransform* container = m_containerTransform.Get()) engine::Tweens::Kill(container);
}

}  // namespace TavrelGame::GameShuvel
