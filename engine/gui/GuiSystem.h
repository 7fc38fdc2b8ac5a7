#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/gui/CanvasUpdater.h"
#include "engine/gui/Graphic.h"
#include "engine/render/ui/UIDrawList.h"

namespace engine {

class Renderer;
class UIRenderer;

// The UI's part of each frame after the game's updates: lays the canvases
// out, runs the widgets' colour fades, tells graphics inside clipping
// viewports when they become culled or visible, and turns the canvases into
// the frame's draw list, which the UI renderer draws over the 3D scene.
class GuiSystem : public EngineSystem {
public:
    GuiSystem();
    ~GuiSystem() override;
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    // After the tweens in the animation step; before the renderer, which draws
    // the finished list over the 3D scene.
    int Order() const override { return 900; }
    void Animate() override;
    void Render(float alpha) override;

    // Everything Render does except handing the list over: the list as it would be drawn now.
    // Without `meshes` only what the game sees is done (fades advance, culling is told),
    // not the list itself: Render does that when nothing would draw it (headless).
    void BuildFrame(bool meshes = true);
    const UIDrawList& GetDrawList() const { return m_drawList; }

    // With a renderer running, the list is drawn by a UI renderer attached to it as an overlay.
    UIRenderer* GetUIRenderer() const { return m_uiRenderer.get(); }

    // Called with the finished draw list each frame (a test, a tool).
    using DrawCallback = std::function<void(const UIDrawList&)>;
    void SetDrawCallback(DrawCallback callback) { m_draw = std::move(callback); }

    // Adds the UI's facts to the automation protocol's node answers (a label's text, a widget's state).
    static void RegisterAutomation();

private:
    std::vector<UIGraphicEntry> m_entries;
    std::vector<std::pair<Ref<Graphic>, bool>> m_cullChanges;
    UIDrawList m_drawList;
    DrawCallback m_draw;
    std::unique_ptr<UIRenderer> m_uiRenderer;
    Renderer* m_attachedTo = nullptr;
};

}  // namespace engine
