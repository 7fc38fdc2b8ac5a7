#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "game/ui/UIBaseAnimationType.h"

namespace TavrelGame::UI::InOut {

// What the in/out animation and the animated button share: authored sets of
// four motions, one per UIBaseAnimationType, each with its running tween
// (the member `Running` of an entry).
class AnimationSets {
public:
    // Exactly `count` sets of four entries, each knowing its index and its set. Authored entries stay.
    template <typename Set>
    static void Complete(std::vector<Set>& sets, int count) {
        if (sets.size() != static_cast<size_t>(count)) sets.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Set& set = sets[static_cast<size_t>(i)];
            set.m_type = static_cast<decltype(set.m_type)>(i);
            if (set.m_animations.size() != UI_BASE_ANIMATION_TYPE_COUNT)
                set.m_animations.resize(UI_BASE_ANIMATION_TYPE_COUNT);
            for (int j = 0; j < UI_BASE_ANIMATION_TYPE_COUNT; ++j) {
                auto& entry = set.m_animations[static_cast<size_t>(j)];
                entry.m_baseAnimType = static_cast<UIBaseAnimationType>(j);
                entry.m_animSet = &set;
            }
        }
    }

    template <typename Set>
    static bool AnyEnabled(const Set& set) {
        for (const auto& entry : set.m_animations)
            if (entry.enabled) return true;
        return false;
    }

    template <auto Running, typename Set>
    static bool AnyRunning(const Set& set) {
        for (const auto& entry : set.m_animations)
            if ((entry.*Running).IsActive()) return true;
        return false;
    }

    // Ends every running motion of the set: at its end value with its end handling, or where it stands.
    template <auto Running, typename Set>
    static void Stop(Set& set, bool complete) {
        for (auto& entry : set.m_animations) {
            // A motion that ends may hand over to the next (a punch to its return, a lead-in to its
            // loop): the whole chain ends here.
            for (int link = 0; link < CHAIN_LIMIT && (entry.*Running).IsActive(); ++link) {
                engine::Tween running = entry.*Running;
                if (complete)
                    running.Complete();
                else
                    running.Kill();
            }
            entry.*Running = engine::Tween();
        }
    }

private:
    static constexpr int CHAIN_LIMIT = 4;
};

}  // namespace TavrelGame::UI::InOut
