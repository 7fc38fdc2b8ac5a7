/*
 * Turns the collected canvas graphics into one draw list per frame and passes it to the draw
 * callback and to an overlay on the current renderer. Animate only lays out; Render calls
 * BuildFrame, which refills the entries, advances fades and writes meshes, and then delivers the
 * list. Cull changes are gathered during the walk and announced after it.
 */
#include "engine/gui/GuiSystem.h"

#include <cmath>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UIMeshWriter.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/ui/UIAtlas.h"
#include "engine/render/ui/UIRenderer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
UIClipRect ToScissor(const UIGraphicEntry& e) {
    if (!e.clipped) return {};
    // Rounds outward so partly covered edge pixels stay visible: x from 10.4 to 20.2 gives x0 =
    // 10, x1 = 21 and width 11.
    int x0 = static_cast<int>(std::floor(e.clip.XMin())), y0 = static_cast<int>(std::floor(e.clip.YMin()));
    int x1 = static_cast<int>(std::ceil(e.clip.XMax())), y1 = static_cast<int>(std::ceil(e.clip.YMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

GuiSystem::GuiSystem() {
    RegisterAutomation();
}
GuiSystem::~GuiSystem() {
    // The pointer is only followed while it is still the current renderer.
    if (m_attachedTo && Renderer::Current() == m_attachedTo) m_attachedTo->RemoveOverlay(m_uiRenderer.get());
}

void GuiSystem::Animate() {
    CanvasUpdater::LayoutAll();
}

void GuiSystem::BuildFrame(bool meshes) {
    CanvasUpdater::Collect(m_entries);
    float dt = Time::UnscaledDeltaTime();
    m_drawList.Clear();
    Vector2 screen = Input::ScreenSize();
    m_drawList.SetScreenSize(screen.x, screen.y);
    UIMeshWriter writer(m_drawList);
    for (const UIGraphicEntry& e : m_entries) {
        Graphic* g = e.graphic;
        // Runs before the cull and alpha checks, so fades keep advancing on graphics that are not
        // drawn.
        g->AdvanceFade(dt);
        RectTransform* rt = g->GetRectTransform();
        if (!rt) continue;
        bool culled = e.clipped && !e.clip.Overlaps(e.screenRect);
        if (culled != g->IsCulled()) m_cullChanges.push_back({Ref<Graphic>(g), culled});
        if (culled || e.alpha <= 0 || !meshes) continue;
        writer.Begin(g->GetNode()->LocalToWorld(), e.canvas->GetScreenSize().y, e.alpha, ToScissor(e),
                     e.canvas->GetScaleFactor());
        g->PopulateMesh(writer, rt->GetRect());
    }
    // Told after the walk: listeners may change or destroy UI freely.
    std::vector<std::pair<Ref<Graphic>, bool>> changes;
    // Empties the member before any listener runs, so a nested BuildFrame starts with its own
    // list.
    changes.swap(m_cullChanges);
    // The Ref yields null for a graphic that an earlier listener destroyed, and that entry is
    // skipped.
    for (auto& [ref, culled] : changes)
        if (Graphic* g = ref.Get()) g->SetCulled(culled);
}

void GuiSystem::Render(float) {
    Renderer* renderer = Renderer::Current();
    BuildFrame(renderer || m_draw);
    if (m_draw) m_draw(m_drawList);
    // Attaches once per renderer. Losing the renderer resets m_attachedTo to null, so the next one
    // gets the overlay again.
    if (renderer != m_attachedTo) {
        if (!m_uiRenderer) m_uiRenderer = std::make_unique<UIRenderer>(UIAtlas::Shared());
        if (renderer) renderer->AddOverlay(m_uiRenderer.get());
        m_attachedTo = renderer;
    }
    if (m_uiRenderer && renderer) m_uiRenderer->Submit(&m_drawList);
}

void GuiSystem::RegisterAutomation() {
    // The lambda captures nothing, so it does not depend on any GuiSystem's lifetime.
    AutomationServer::AddNodeDescriber("gui", [](Node& node, AutomationServer::Json& info) {
        if (Text* t = node.GetComponent<Text>()) info["text"] = t->GetText();
        if (Selectable* s = node.GetComponent<Selectable>()) info["interactable"] = s->IsInteractable();
        if (Toggle* t = node.GetComponent<Toggle>()) info["isOn"] = t->IsOn();
        if (Slider* s = node.GetComponent<Slider>()) info["value"] = s->GetValue();
        if (RectTransform* rt = RectTransform::Of(&node)) {
            Rect r = rt->GetScreenRect();
            info["screenRect"] = {r.x, r.y, r.width, r.height};
        }
    });
}

}  // namespace engine
