#pragma once
#include "engine/core/Component.h"
#include "engine/gui/UIEpoch.h"

namespace engine {

// Tells a layout group the size an element wants, or that it keeps out of the layout.
class LayoutElement : public Component {
public:
    LayoutElement() { UIEpoch::Bump(); }
    ~LayoutElement() override { UIEpoch::Bump(); }

    // Negative: not set (the element's own size counts).
    float GetPreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float w) { m_preferredWidth = w; }
    float GetPreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float h) { m_preferredHeight = h; }
    bool GetIgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }

private:
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    bool m_ignoreLayout = false;
};

}  // namespace engine
