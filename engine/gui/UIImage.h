#pragma once
#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"

namespace engine {

// A sprite (or, without one, a plain colour) drawn in the element's
// rectangle: stretched, nine-sliced (borders keep their size) or filled part
// way (progress bars, cool-down dials).
class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1, ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1 };
    enum RadialOrigin { RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3 };

    const SpriteRef& GetSprite() const { return m_sprite; }
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }

    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    int GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    float GetFillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool GetFillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }

    bool GetPreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    bool GetFillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill) { m_fillCenter = fill; }
    // Scales nine-slice borders: 2 draws them at half their size.
    float GetPixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { m_pixelsPerUnitMultiplier = m > 0 ? m : 1; }

    // Sizes the element to the sprite's size in canvas units.
    void SetNativeSize();

    void PopulateMesh(UIMeshWriter& writer, const Rect& rect) override;
    bool GetPreferredSize(Vector2& size) const override;

    // The part of `rect` the sprite covers when its aspect is kept.
    static Rect FitAspect(const Rect& rect, float aspect, Vector2 pivot);
    // The corners of a radial fill of `amount` over the unit square [-1, 1]^2,
    // as a fan from the centre; empty for nothing to draw.
    static int RadialFan(float amount, int origin, bool clockwise, Vector2 out[8]);

private:
    void DrawSliced(UIMeshWriter& writer, const Rect& rect, const Rect* clip);
    void DrawSimple(UIMeshWriter& writer, const Rect& rect, const Rect* clip);
    void DrawRadial(UIMeshWriter& writer, const Rect& rect);

    SpriteRef m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    float m_pixelsPerUnitMultiplier = 1;
};

}  // namespace engine
