#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners raised by a widget (a click, a new value). Listeners
// may add or remove listeners, or destroy the widget, while it is raised:
// the list is copied before the calls, a listener removed meanwhile is not
// called, and once the event itself is gone the remaining calls are dropped.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;
    ~UIEvent() {
        if (m_alive) *m_alive = false;
    }

    ListenerId AddListener(Listener listener) {
        if (!m_alive) m_alive = std::make_shared<bool>(true);
        m_listeners.push_back({++m_nextId, std::move(listener)});
        return m_nextId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        if (m_listeners.empty()) return;
        std::shared_ptr<bool> alive = m_alive;
        std::vector<Entry> copy = m_listeners;
        for (const Entry& e : copy) {
            if (!*alive) return;  // a listener destroyed the event's owner
            if (IsListening(e.id)) e.listener(args...);
        }
    }

private:
    bool IsListening(ListenerId id) const {
        for (const Entry& e : m_listeners)
            if (e.id == id) return true;
        return false;
    }
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    std::shared_ptr<bool> m_alive;
    ListenerId m_nextId = 0;
};

}  // namespace engine
