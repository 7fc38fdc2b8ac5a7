#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/UIEpoch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Node;
class RectTransform;

// The root of a UI tree drawn over the screen. Its rectangle covers the whole
// screen in canvas units: the screen in pixels divided by the scale factor,
// which is worked out from a reference resolution so that a layout made for
// 720 x 1280 fits other screens. Canvases draw in ascending sort order (equal
// orders in the order they were enabled); the pointer meets them in reverse.
// A canvas node is expected at the root of its scene.
class Canvas : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,   // canvas units are pixels times the scale factor
        ScaleWithScreenSize  // scaled from the reference resolution
    };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // blend of width and height by the match value (0 width, 1 height)
        Expand,              // the reference resolution fits inside the canvas
        Shrink               // the canvas fits inside the reference resolution
    };

    static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{720, 1280};

    // A root node with a RectTransform and a Canvas.
    static Canvas* Create(std::string name, int sortOrder = 0);
    Canvas();
    ~Canvas() override;

    int GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }

    ScaleMode GetScaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode mode);
    Vector2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float GetMatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    // Used by ConstantPixelSize.
    void SetConstantScaleFactor(float factor);

    // Canvas units to pixels.
    float GetScaleFactor() const { return m_scaleFactor; }
    // The screen the canvas is laid out for, in pixels, and the canvas size in canvas units.
    Vector2 GetScreenSize() const { return m_screenSize; }
    Vector2 GetSize() const;
    RectTransform* GetRectTransform() const;

    // Lays the canvas out for a screen of that size; the UI does so every
    // frame for the input's screen size.
    void UpdateForScreen(Vector2 screenSize);
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> ActiveCanvases();
    // Whether this canvas is the root of its tree (no enabled canvas above it).
    bool IsRootCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    int m_sortOrder = 0;
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode m_matchMode = ScreenMatchMode::Expand;
    Vector2 m_referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float m_match = 0;
    float m_constantScale = 1;
    float m_scaleFactor = 1;
    Vector2 m_screenSize{0, 0};
    uint64_t m_enableSerial = 0;
};

}  // namespace engine
