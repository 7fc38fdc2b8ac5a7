/*
 * Fades a canvas in and out by tweening its group's alpha, with the active flag of the canvas's
 * node as the record of whether it shows. ShowLoading activates the node before the fade starts,
 * while HideLoading leaves it active until the fade completes.
 */
#include "game/play/LoadingUIManager.h"

#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/tween/Tweens.h"

namespace TavrelGame {

void LoadingUIManager::Awake() {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->GetNode()->SetActive(true);
}

bool LoadingUIManager::IsShowing() const {
    engine::Canvas* canvas = _canvas.Get();
    return canvas && canvas->GetNode()->ActiveSelf();
}

void LoadingUIManager::ShowLoading() {
    if (IsShowing() || !_canvas) return;
    _canvas->GetNode()->SetActive(true);
    Fade(0, 1, false);
}

void LoadingUIManager::HideLoading() {
    if (!IsShowing()) return;
    Fade(1, 0, true);
}

void LoadingUIManager::Fade(float from, float to, bool hideAtEnd) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // With no group there is nothing to tween, so hiding takes effect at once and showing leaves
    // the node active.
    if (!group) {
        if (hideAtEnd && _canvas) _canvas->GetNode()->SetActive(false);
        return;
    }
    // A fade still running would fight the new one.
    engine::Tweens::Kill(group);
    group->SetAlpha(from);
    // The tween outlives this call, so its callbacks hold references that they test on each use.
    engine::Ref<engine::CanvasGroup> target = group;
    engine::Ref<engine::Canvas> canvas = _canvas;
    engine::Tween tween = engine::Tweens::To([target] { return target ? target->GetAlpha() : 0.0f; },
                                             [target](float a) {
                                                 if (target) target->SetAlpha(a);
                                             },
                                             to, FADE_DURATION)
                              .SetTarget(group);
    if (hideAtEnd)
        tween.OnComplete([canvas] {
            if (canvas) canvas->GetNode()->SetActive(false);
        });
}

}  // namespace TavrelGame
