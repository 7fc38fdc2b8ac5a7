#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/framework/KindName.h"

namespace TavrelGame {

// A single component of kind T that makes itself when first asked for. Once it
// is destroyed or the app quits it is not made again in that run: a reader in
// a destruction path gets none instead of a fresh object.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (IsQuitting()) {
            engine::Log::Warning(
                engine::Str(KindName<T>(),
                            " [Singleton] is already destroyed. Returning null. Please check "
                            "HasInstance first before accessing instance in destructor."));
            return nullptr;
        }
        if (T* cached = s_instance.Get()) return cached;
        engine::Engine* running = engine::Engine::Current();
        if (!running) return nullptr;
        T* found = running->Scenes().FindObjectOfType<T>();
        if (!found) {
            engine::Node* node = engine::Node::Create(KindName<T>());
            found = node->AddComponent<T>();
        }
        s_instance = found;
        return found;
    }
    static bool IsDestroyed() { return !s_instance.Get(); }
    static bool HasInstance() { return !IsDestroyed(); }

protected:
    void OnDestroy() override { MarkQuitting(); }
    void OnApplicationQuit() override { MarkQuitting(); }

private:
    static void MarkQuitting() {
        s_instance.Reset();
        engine::Engine* running = engine::Engine::Current();
        s_quitRun = running ? running->RunId() : 0;
    }
    // The flag belongs to the run in which it was set; a new engine starts afresh.
    static bool IsQuitting() {
        engine::Engine* running = engine::Engine::Current();
        return s_quitRun != 0 && running && running->RunId() == s_quitRun;
    }

    static inline engine::Ref<T> s_instance;
    static inline uint64_t s_quitRun = 0;
};

}  // namespace TavrelGame
