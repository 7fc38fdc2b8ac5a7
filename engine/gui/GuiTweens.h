#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class UIImage;

// Tweens of UI properties, on top of the tween library's getter and setter
// tweens. Each tween takes the component as its target, so it ends quietly
// when the component goes and Tweens::Kill(component) stops it. Like every
// tween they run on game time unless given SetUpdate(true).
class GuiTweens {
public:
    // The anchored position (x, y), keeping z.
    static Tween AnchorPos(RectTransform* rt, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* rt, float end, float duration);
    static Tween AnchorPosY(RectTransform* rt, float end, float duration);
    static Tween AnchorPos3D(RectTransform* rt, const Vector3& end, float duration);
    static Tween SizeDelta(RectTransform* rt, Vector2 end, float duration);
    // A punch or a shake of the anchored position that ends where it started.
    static Tween PunchAnchorPos(RectTransform* rt, Vector2 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
    static Tween ShakeAnchorPos(RectTransform* rt, float duration, Vector2 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

    // The opacity of a canvas group (0 to 1).
    static Tween Fade(CanvasGroup* group, float end, float duration);
    // A graphic's colour, or only its alpha.
    static Tween Fade(Graphic* graphic, float end, float duration);
    static Tween ColorTo(Graphic* graphic, const Color& end, float duration);
    // An image's fill amount (0 to 1).
    static Tween FillAmount(UIImage* image, float end, float duration);
};

}  // namespace engine
