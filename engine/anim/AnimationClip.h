#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/tween/Easing.h"

namespace engine {

class Node;

// A value at a time; `ease` shapes the way from this key to the next.
struct Keyframe {
    float time = 0;
    Vector4 value;
    Ease ease = Ease::Linear;
};

// Keys of one property (see AnimationProperty) of the node at `path` below the
// animated node ("Panel/Icon"; empty for the animated node itself).
struct AnimationTrack {
    std::string path;
    std::string property;
    std::vector<Keyframe> keys;  // in time order

    // With `discrete` each key holds until the next one.
    Vector4 Sample(float time, bool discrete = false) const;
};

// A named moment of a clip, reported to listeners as the clip passes it.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

// A piece of animation: a duration, keyed property tracks of nodes below the
// animated node, named events, and optionally a timeline written in code that
// is called with the time into the clip. Clips are authored once and shared.
class AnimationClip {
public:
    using Timeline = std::function<void(Node& root, float time)>;

    AnimationClip() = default;
    explicit AnimationClip(float duration, bool loop = false) : m_duration(duration), m_loop(loop) {}

    float Duration() const { return m_duration; }
    bool IsLooping() const { return m_loop; }
    AnimationClip& SetDuration(float duration) {
        m_duration = duration;
        return *this;
    }
    AnimationClip& SetLooping(bool loop) {
        m_loop = loop;
        return *this;
    }
    // Keys of a property of the node at `path`; sorted by time here.
    AnimationClip& AddTrack(std::string path, std::string property, std::vector<Keyframe> keys);
    AnimationClip& AddEvent(float time, std::string name);
    AnimationClip& SetTimeline(Timeline timeline) {
        m_timeline = std::move(timeline);
        return *this;
    }

    const std::vector<AnimationTrack>& Tracks() const { return m_tracks; }
    // In time order (events at the same time keep the order they were added in).
    const std::vector<AnimationEvent>& Events() const { return m_events; }
    const Timeline& GetTimeline() const { return m_timeline; }

private:
    float m_duration = 0;
    bool m_loop = false;
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
    Timeline m_timeline;
};

}  // namespace engine
