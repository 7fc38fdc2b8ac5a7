/*
 * Builds clips from keyed tracks and events, and reads a track's value at a given time. Adding
 * keeps keys and events in time order, and sampling relies on that order for its binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 AnimationTrack::Sample(float time, bool discrete) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time now lies strictly between the first and last key, so the search ends on a key that
    // has one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (discrete) return a.value;
    float span = b.time - a.time;
    // The earlier key's ease shapes the blend. With linear keys at 1 and 3 seconds, time 1.5 gives
    // e = 0.25.
    float e = span > 0 ? Easing::Evaluate(a.ease, (time - a.time) / span) : 1.0f;
    return {a.value.x + (b.value.x - a.value.x) * e, a.value.y + (b.value.y - a.value.y) * e,
            a.value.z + (b.value.z - a.value.z) * e, a.value.w + (b.value.w - a.value.w) * e};
}

AnimationClip& AnimationClip::AddTrack(std::string path, std::string property, std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_tracks.push_back({std::move(path), std::move(property), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    // Searching for the first later event places a new one behind those of equal time.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, {time, std::move(name)});
    return *this;
}

}  // namespace engine
