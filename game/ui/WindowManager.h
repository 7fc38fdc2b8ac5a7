#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"
#include "game/ui/TemplateCache.h"
#include "game/ui/UIWindow.h"

namespace TavrelGame::UI {

// Makes full-screen windows on demand from the templates at
// "Prefabs/Windows/" + the window's class name and shows them under its
// container. It tells when the first window opens and when the last closes.
class WindowManager : public engine::Component {
public:
    static constexpr const char* TEMPLATE_FOLDER = "Prefabs/Windows/";

    // Made through it and not yet hidden, in creation order.
    std::vector<engine::Ref<UIWindow>> m_windows;
    // Where windows are shown (set with the scene).
    engine::Ref<engine::Node> m_windowContainerTr;
    Event<> m_onHasWindowOpenEvent;
    Event<> m_onAllWindowClosedEvent;

    // A copy of T's template, active and counted as open but not shown yet; none when it is missing.
    template <typename T>
    T* CreateWindow() {
        T* window = m_templates.Make<T>();
        if (window) Adopt(window);
        return window;
    }
    template <typename T>
    T* ShowWindow() {
        T* window = CreateWindow<T>();
        if (window) ShowWindow(window);
        return window;
    }
    UIWindow* ShowWindow(UIWindow* window);
    void HideWindow(UIWindow* window);

private:
    void Adopt(UIWindow* window);

    TemplateCache m_templates{TEMPLATE_FOLDER};
};

}  // namespace TavrelGame::UI
