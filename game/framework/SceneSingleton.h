#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/framework/KindName.h"

namespace TavrelGame {

// The cached scene lookup of one kind: a scene search the first time (and
// again while nothing is found or the cached object has been destroyed), one
// check afterwards.
template <typename T>
class SceneSingleton {
public:
    static T* Instance() {
        if (T* cached = s_cached.Get()) return cached;
        engine::Engine* running = engine::Engine::Current();
        if (!running) return nullptr;
        std::vector<T*> found = running->Scenes().FindObjectsOfType<T>();
        s_cached = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening "
                "the scene might fix it.");
            return s_cached.Get();
        }
        if (found.empty()) return nullptr;
        engine::Log::Info(engine::Str("[Singleton] Using instance already created: ", KindName<T>()));
        return s_cached.Get();
    }

private:
    static inline engine::Ref<T> s_cached;
};

}  // namespace TavrelGame
