#pragma once
#include "engine/core/Component.h"
#include "engine/gui/UIEpoch.h"
#include "engine/math/Vector2.h"

namespace engine {

// Sizes its element to its content: the layout group on the node (a list
// grows with its rows), else the graphic's own preferred size (a label to its text).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    ContentSizeFitter() { UIEpoch::Bump(); }
    ~ContentSizeFitter() override { UIEpoch::Bump(); }

    FitMode GetHorizontalFit() const { return m_horizontal; }
    void SetHorizontalFit(FitMode m) { m_horizontal = m; }
    FitMode GetVerticalFit() const { return m_vertical; }
    void SetVerticalFit(FitMode m) { m_vertical = m; }

    // The content's preferred size.
    Vector2 ContentSize() const;
    // Sizes the element now.
    void Apply();

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace engine
