#pragma once
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/UIEvent.h"

namespace TavrelGame::UI {

// A screen component's button clicks, each sent to one of its member
// functions while the component lives, and all taken back together. A click
// that comes after the component went does nothing.
class ClickBindings {
public:
    ClickBindings() = default;
    ClickBindings(const ClickBindings&) = delete;
    ClickBindings& operator=(const ClickBindings&) = delete;
    ~ClickBindings() { Clear(); }

    template <class T>
    void Bind(const engine::Ref<engine::Button>& ref, T* owner, void (T::*handler)()) {
        engine::Button* button = ref.Get();
        if (!button) return;
        engine::Ref<T> self(owner);
        auto id = button->OnClick().AddListener([self, handler] {
            if (T* target = self.Get()) (target->*handler)();
        });
        m_bound.emplace_back(engine::Ref<engine::Button>(button), id);
    }

    void Clear();

private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::UIEvent<>::ListenerId>> m_bound;
};

}  // namespace TavrelGame::UI
