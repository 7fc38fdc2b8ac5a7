/*
 * Builds each UI tween from a getter and a setter lambda on one component and passes them to the
 * tween library. The lambdas hold a bare pointer, so each tween also names the component as its
 * target, which ties the tween's life to it. A null component gives a default handle instead, so
 * callers can chain on the result without checking first.
 */
#include "engine/gui/GuiTweens.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIImage.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// A tween of nothing logs a line and hands back an inactive handle.
bool Present(const void* p, const char* what) {
    // The second argument completes the message: a null graphic logs "GuiTweens: no graphic to
    // tween".
    if (p) return true;
    Log::Warning(Str("GuiTweens: no ", what, " to tween"));
    return false;
}
}  // namespace

// LayoutGroup::SetLayout writes this same position for the children it places, so a tween on such
// a child is overwritten at the next layout.
Tween GuiTweens::AnchorPos(RectTransform* rt, Vector2 end, float duration) {
    if (!Present(rt, "rect transform")) return {};
    return Tweens::To([rt] { return rt->GetAnchoredPosition(); },
                      [rt](Vector2 p) { rt->SetAnchoredPosition(p); }, end, duration)
        .SetTarget(rt);
}

Tween GuiTweens::AnchorPosX(RectTransform* rt, float end, float duration) {
    if (!Present(rt, "rect transform")) return {};
    return Tweens::To([rt] { return rt->GetAnchoredPosition().x; },
                      [rt](float x) {
                          // Reads y afresh at each step, so an AnchorPosY tween can run at the
                          // same time: if it has moved y from 5 to 8, this write keeps the 8.
                          rt->SetAnchoredPosition({x, rt->GetAnchoredPosition().y});
                      },
                      end, duration)
        .SetTarget(rt);
}

Tween GuiTweens::AnchorPosY(RectTransform* rt, float end, float duration) {
    if (!Present(rt, "rect transform")) return {};
    return Tweens::To([rt] { return rt->GetAnchoredPosition().y; },
                      [rt](float y) {
                          // The mirror of AnchorPosX: x is read at each step, not captured at the
                          // start, so a horizontal move under way is kept.
                          rt->SetAnchoredPosition({rt->GetAnchoredPosition().x, y});
                      },
                      end, duration)
        .SetTarget(rt);
}

// Drives z as well, so it competes with any other position tween running on the same element.
Tween GuiTweens::AnchorPos3D(RectTransform* rt, const Vector3& end, float duration) {
    if (!Present(rt, "rect transform")) return {};
    return Tweens::To([rt] { return rt->GetAnchoredPosition3D(); },
                      [rt](Vector3 p) { rt->SetAnchoredPosition3D(p); }, end, duration)
        .SetTarget(rt);
}

// Inside a layout group, a child whose size is not set by the group, a fitter or a LayoutElement
// is measured at its current size, so this tween also shifts the siblings placed after it.
Tween GuiTweens::SizeDelta(RectTransform* rt, Vector2 end, float duration) {
    if (!Present(rt, "rect transform")) return {};
    return Tweens::To([rt] { return rt->GetSizeDelta(); }, [rt](Vector2 s) { rt->SetSizeDelta(s); }, end,
                      duration)
        .SetTarget(rt);
}

// Here the vector is the punch itself, not an end position as in AnchorPos.
Tween GuiTweens::PunchAnchorPos(RectTransform* rt, Vector2 punch, float duration, int vibrato,
                                float elasticity) {
    if (!Present(rt, "rect transform")) return {};
    return Tweens::Punch([rt] { return rt->GetAnchoredPosition(); },
                         [rt](Vector2 p) { rt->SetAnchoredPosition(p); }, punch, duration, vibrato,
                         elasticity)
        .SetTarget(rt);
}

Tween GuiTweens::ShakeAnchorPos(RectTransform* rt, float duration, Vector2 strength, int vibrato,
                                float randomness, bool fadeOut) {
    if (!Present(rt, "rect transform")) return {};
    return Tweens::Shake([rt] { return rt->GetAnchoredPosition(); },
                         [rt](Vector2 p) { rt->SetAnchoredPosition(p); }, duration, strength, vibrato,
                         randomness, fadeOut)
        .SetTarget(rt);
}

Tween GuiTweens::Fade(CanvasGroup* group, float end, float duration) {
    if (!Present(group, "canvas group")) return {};
    return Tweens::To([group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); }, end,
                      duration)
        .SetTarget(group);
}

// Changes the graphic's own colour, not the tint that CrossFadeAlpha fades. The two multiply when
// drawn: an alpha of 0.5 under a tint alpha of 0.5 shows as 0.25.
Tween GuiTweens::Fade(Graphic* graphic, float end, float duration) {
    if (!Present(graphic, "graphic")) return {};
    return Tweens::Fade([graphic] { return graphic->GetColor(); },
                        [graphic](Color c) { graphic->SetColor(c); }, end, duration)
        .SetTarget(graphic);
}

// The end colour includes alpha, so this and a Fade on the same graphic would both write the
// alpha.
Tween GuiTweens::ColorTo(Graphic* graphic, const Color& end, float duration) {
    if (!Present(graphic, "graphic")) return {};
    return Tweens::To([graphic] { return graphic->GetColor(); }, [graphic](Color c) { graphic->SetColor(c); },
                      end, duration)
        .SetTarget(graphic);
}

Tween GuiTweens::FillAmount(UIImage* image, float end, float duration) {
    if (!Present(image, "image")) return {};
    return Tweens::To([image] { return image->GetFillAmount(); },
                      [image](float f) { image->SetFillAmount(f); }, end, duration)
        .SetTarget(image);
}

}  // namespace engine
