/*
 * Keeps clips in a map and hands out pointers into it, which stay valid as other names are added.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

SkeletonData& SkeletonData::Add(std::string name, AnimationClip clip) {
    // Adding an existing name replaces its clip in place.
    m_animations.insert_or_assign(std::move(name), std::move(clip));
    return *this;
}

const AnimationClip* SkeletonData::Find(std::string_view name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : &it->second;
}

const std::string* SkeletonData::FindName(std::string_view name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : &it->first;
}

}  // namespace engine
