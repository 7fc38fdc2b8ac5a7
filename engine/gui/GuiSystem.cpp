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
#include "engine/time/Time.h"

namespace engine {

namespace {
UIClipRect ToScissor(const UIGraphicEntry& e) {
    if (!e.clipped) return {};
    int x0 = static_cast<int>(std::floor(e.clip.XMin())), y0 = static_cast<int>(std::floor(e.clip.YMin()));
    int x1 = static_cast<int>(std::ceil(e.clip.XMax())), y1 = static_cast<int>(std::ceil(e.clip.YMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

GuiSystem::GuiSystem() {
    RegisterAutomation();
}
GuiSystem::~GuiSystem() = default;

void GuiSystem::Animate() {
    CanvasUpdater::LayoutAll();
}

void GuiSystem::BuildFrame() {
    CanvasUpdater::Collect(m_entries);
    float dt = Time::UnscaledDeltaTime();
    m_drawList.Clear();
    UIMeshWriter writer(m_drawList);
    for (const UIGraphicEntry& e : m_entries) {
        Graphic* g = e.graphic;
        g->AdvanceFade(dt);
        RectTransform* rt = g->GetRectTransform();
        if (!rt) continue;
        bool culled = false;
        if (e.clipped) culled = !e.clip.Overlaps(rt->GetScreenRect());
        Ref<Graphic> alive(g);
        g->SetCulled(culled);  // listeners may change the UI; the list is rebuilt next frame
        if (!alive || culled || e.alpha <= 0) continue;
        writer.Begin(g->GetNode()->LocalToWorld(), e.canvas->GetScreenSize().y, e.alpha, ToScissor(e),
                     e.canvas->GetScaleFactor());
        g->PopulateMesh(writer, rt->GetRect());
    }
}

void GuiSystem::Render(float) {
    BuildFrame();
    if (m_draw) m_draw(m_drawList);
}

void GuiSystem::RegisterAutomation() {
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
