#pragma once
#include <functional>
#include <vector>

namespace engine {

// Work that completes over frames (a scene load); a routine can wait for it.
class AsyncOperation {
public:
    bool IsDone() const { return m_done; }
    float Progress() const { return m_done ? 1.0f : m_progress; }
    void OnCompleted(std::function<void()> callback) {
        if (m_done)
            callback();
        else
            m_callbacks.push_back(std::move(callback));
    }
    void SetProgress(float p) { m_progress = p; }
    void Complete() {
        if (m_done) return;
        m_done = true;
        auto callbacks = std::move(m_callbacks);
        for (auto& c : callbacks)
            c();
    }

private:
    bool m_done = false;
    float m_progress = 0;
    std::vector<std::function<void()>> m_callbacks;
};

}  // namespace engine
