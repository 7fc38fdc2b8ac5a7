#pragma once
#include "engine/core/Component.h"
#include "engine/gui/Rect.h"
#include "engine/gui/UIEpoch.h"
#include "engine/gui/UIEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;
class UIMeshWriter;

// Something a canvas draws in its RectTransform's rectangle: a picture, a
// texture or text. Graphics draw in the order of the tree (a parent before
// its children, siblings in order), so a later sibling covers an earlier
// one and the pointer meets it first.
class Graphic : public Component {
public:
    Graphic() { UIEpoch::Bump(); }
    ~Graphic() override { UIEpoch::Bump(); }

    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    // Whether the pointer can hit this graphic. Off for decorations that must
    // not catch touches meant for what lies below.
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    RectTransform* GetRectTransform() const;

    // A second colour multiplied in on top of the graphic's own, faded over
    // real time: widgets show their states with it (a pressed button's
    // tint, a toggle's check mark).
    Color GetTintColor() const { return m_tint; }
    void CrossFadeColor(const Color& target, float duration);
    void CrossFadeAlpha(float alpha, float duration);
    void AdvanceFade(float unscaledDelta);

    // Culled: inside a clipping viewport but wholly outside its rectangle,
    // so not drawn. The event tells the new state as it changes.
    bool IsCulled() const { return m_culled; }
    UIEvent<bool>& OnCullStateChanged() { return m_onCullStateChanged; }
    void SetCulled(bool culled);

    // Writes the graphic's triangles; `rect` is its rectangle in its own space.
    virtual void PopulateMesh(UIMeshWriter& writer, const Rect& rect) = 0;
    // Whether a point of the rectangle, in the graphic's space, catches the pointer.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }
    // The size the content asks for (a label's text, a picture's own size); false when it has none.
    virtual bool GetPreferredSize(Vector2& /*size*/) const { return false; }

protected:
    Color DrawColor() const { return m_color * m_tint; }

private:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    bool m_culled = false;
    UIEvent<bool> m_onCullStateChanged;
    Color m_tint = Color::White();
    Color m_tintFrom = Color::White();
    Color m_tintTo = Color::White();
    float m_fadeDuration = 0;
    float m_fadeElapsed = 0;
};

}  // namespace engine
