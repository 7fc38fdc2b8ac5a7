#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The named animations of one skeleton: each a clip with its duration, its
// loop flag (the default when played), keyed tracks of the parts (child nodes)
// and named events. Built once and shared by the skeletons that use it.
class SkeletonData {
public:
    SkeletonData& Add(std::string name, AnimationClip clip);
    const AnimationClip* Find(std::string_view name) const;
    // The stored name of an animation (lives as long as this data), or null.
    const std::string* FindName(std::string_view name) const;
    size_t Count() const { return m_animations.size(); }

private:
    std::map<std::string, AnimationClip, std::less<>> m_animations;
};

}  // namespace engine
